// The main window: what its load leaves, its design against the drawings (menus, fonts,
// sizes), and chapter selection driven by clicks on the labels and by the Map menu.
#include "platform/forms/forms.h"
#include "platform/sound.h"
#include "shell/frmmain.h"
#include "shell/module1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

using namespace forms;

#include "guidetest.h"

using namespace guidetest;

namespace {

// All tests share this one form, so whatever a test leaves selected is what the next one starts
// from. Qt Test runs the slots in the order they are declared, which makes that order part of the
// test.
FrmMain &main() { return FrmMain::instance(); }
// The native window, to which the simulated clicks and keys are sent, so that Qt finds the widget
// under the point just as it does for a real mouse. windowHandle() is null until the widget has a
// native window, so this is for use after initTestCase.
QWindow *win() { return main().window()->windowHandle(); }

// The menu tree as the user sees it, depth first, with a marker for each level.
QStringList menuTree(const QList<QAction *> &actions, const QString &indent = QString())
{
    // Each entry gives one line: indent, text, then shortcut, check mark and disabled state,
    // always in that order. The expected list must follow the same order, as in "  M&usic is on
    // [Ctrl+M] (disabled)".
    QStringList out;
    for (QAction *a : actions) {
        if (a->isSeparator()) {
            out << indent + "----";
            continue;
        }
        // text() keeps the ampersand, so a moved access key fails the comparison as surely as a
        // changed word.
        QString line = indent + a->text();
        if (!a->shortcut().isEmpty())
            line += " [" + a->shortcut().toString() + "]";
        if (a->isChecked())
            line += " (checked)";
        if (!a->isEnabled())
            line += " (disabled)";
        out << line;
        // A submenu's lines come straight after its owner, two spaces deeper: "  QLX Cheat" is
        // followed by "    Q&uick Gain Level (disabled)".
        if (a->menu())
            out << menuTree(a->menu()->actions(), indent + "  ");
    }
    return out;
}

} // namespace

class tst_frmmain : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the other slots. If it fails, Qt Test runs none of them, so they can rely
    // on the form being loaded with chapter one showing.
    void initTestCase()
    {
        QVERIFY(startOnChapterOne());
    }

    // Has to stay ahead of the selection tests: the empty list of sound requests and the untouched
    // fields hold only until something is clicked.
    void loadLeavesChapterOne()
    {
        FrmMain &f = main();
        QCOMPARE(Module1::PortraitDelay, std::int16_t(1000));
        QCOMPARE(Module1::OtherCharacterIndex, std::int16_t(0));
        QCOMPARE(Module1::CurrentChapter, std::int16_t(1));
        QCOMPARE(Module1::ClickSoundPath, QCoreApplication::applicationDirPath() + "/wav00.wav");
        QCOMPARE(f.SpriteX, std::int16_t(5));
        QCOMPARE(f.SpriteY, std::int16_t(0));
        QCOMPARE(f.ShownChapter, std::int16_t(1));
        QCOMPARE(f.HoverLabel, std::int16_t(0));
        QCOMPARE(f.mnuSpriteStat->Caption(), QString("S&prite is on"));
        QCOMPARE(f.lbltxt->Caption(),
                 QString("Chapter one: The New beginning\r\n\r\n"
                         "This chapter has it all. To the East, there is a small village. Here, you can restore "
                         "health, buy/sell items, upgrade weapon/armor, or even talk with the local villagers for "
                         "clue about your whereabouts.\r\n\r\n"
                         "Chapter one enemies can be little difficult, but in time it'll become easier.\r\n\r\n"
                         "In the South-East, you'll encounter your first portal. There, you'll fight your first "
                         "boss; Pyrrak."));
        QCOMPARE(f.lblAboutBoss->Caption(), QString("click here to learn about Pyrrak."));
        QVERIFY(f.lblAboutBoss->Visible());
        QVERIFY(f.PicChap1Map->Visible());
        QVERIFY(f.mnuch1->Checked());
        QVERIFY(!f.mnuCh2->Checked() && !f.mnuCh3->Checked() && !f.mnuCh4->Checked() && !f.mnuCh5->Checked());
        QVERIFY(sound::requests().empty()); // no click sound at start-up
        // Centred by its outer size, on the screen of 19200 x 14400 twips.
        QCOMPARE(f.Left(), 9600.0f - f.Width() / 2);
        // Half the screen height less half the form's own: a form 5000 twips high would have its
        // top at 7200 - 2500 = 4700.
        QCOMPARE(f.Top(), 7200.0f - f.Height() / 2);
        QCOMPARE(f.window()->windowTitle(), QString("Quillmere 2"));
        // The design gives 549 x 311 pixels for the area below the menu. The bar's height depends
        // on the style and font in use, so it is read at run time and added.
        QCOMPARE(f.window()->size(), QSize(549, 311 + f.menuBar()->height()));
    }

    void menuBarIsTheDesignedTree()
    {
        // Chapter 1 carries the mark because this is compared while chapter one is selected. No
        // separators are listed, so one added to a menu would show up as an extra "----" line and
        // fail.
        const QStringList expected = {
            "&File", "  E&xit [Ctrl+Q]",
            "&Map", "  Chapter &1 (checked)", "  Chapter &2", "  Chapter &3", "  Chapter &4", "  Chapter &5",
            "&Character Info", "  &Nyrelle Vantells", "  &Rovina Ebbet (disabled)", "  &Corvane Harkell",
            "  &Tavric Ulmark", "  V&orstag", "  &Wendric Ruddane", "  &Lord Veskar", "  &Queen Ilvara",
            "  &Haldo Morvik (disabled)",
            "&Option", "  M&usic is on [Ctrl+M] (disabled)", "  S&prite is on [Ctrl+S]",
            "&Help", "  &About",
            "&Extra", "  QLX Cheat", "    Q&uick Gain Level (disabled)", "    H&ave Magics (disabled)",
            "    L&ot a moola (disabled)", "  W&atch short intro",
        };
        QCOMPARE(menuTree(main().menuBar()->actions()), expected);
    }

    void characterInfoEntriesHaveNineAccessKeys()
    {
        // A set drops duplicates, so two entries sharing a key would bring the count below nine.
        // The nine are n, r, c, t, o, w, l, q and h; "V&orstag" gives o, its second letter.
        QSet<QChar> keys;
        for (QAction *a : main().mnuCharIn->submenu()->actions()) {
            const QString t = a->text();
            // Lower case, because access keys ignore case. In a text without an ampersand indexOf
            // gives -1, so the first letter would be taken.
            keys.insert(t.at(t.indexOf('&') + 1).toLower());
        }
        QCOMPARE(keys.size(), 9);
    }

    void autoSizeLabelsFitTheDesignAndTheirFrames_data()
    {
        QTest::addColumn<QString>("name");
        // Widths are in twips, the unit Width() reports, while the frame check further down works
        // in pixels.
        QTest::addColumn<int>("designWidth");
        QTest::newRow("Label3") << "Label3" << 2280;
        QTest::newRow("Label4") << "Label4" << 1905;
        QTest::newRow("Label5") << "Label5" << 1815;
        QTest::newRow("Label6") << "Label6" << 1695;
        QTest::newRow("Label8") << "Label8" << 2040;
        QTest::newRow("Label1") << "Label1" << 1260;
        QTest::newRow("Label2") << "Label2" << 1635;
        QTest::newRow("Label9") << "Label9" << 1395;
        QTest::newRow("lblLegend(0)") << "lblLegend(0)" << 540;
        QTest::newRow("lblLegend(1)") << "lblLegend(1)" << 990;
        QTest::newRow("lblLegend(2)") << "lblLegend(2)" << 945;
        QTest::newRow("lblLegend(3)") << "lblLegend(3)" << 255;
    }
    void autoSizeLabelsFitTheDesignAndTheirFrames()
    {
        QFETCH(QString, name);
        QFETCH(int, designWidth);
        // Found by object name, which is how the elements of lblLegend are reached too: the index
        // is part of the name, as in "lblLegend(2)".
        auto *l = main().window()->findChild<Label *>(name);
        QVERIFY(l);
        // Within eight pixels of the width the design measured with its own font.
        QVERIFY2(std::abs(l->Width() - designWidth) <= 8 * TwipsPerPixel,
                 qPrintable(QString("%1 twips against %2").arg(l->Width()).arg(designWidth)));
        // geometry() is relative to the parent, so the label's last pixel column can be compared
        // directly with the frame's width. The two pixels taken off keep the text clear of the
        // frame's right edge.
        QWidget *frame = l->parentWidget();
        QVERIFY2(l->geometry().right() < frame->width() - 2, qPrintable(name + " runs past its frame"));
    }

    void fixedLabelsHoldTheirText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("legend note inside its outline") << "Label7";
        QTest::newRow("walkthrough") << "lbltxt";
    }
    void fixedLabelsHoldTheirText()
    {
        QFETCH(QString, name);
        auto *l = main().window()->findChild<Label *>(name);
        // The text is wrapped at the label's real width in a rectangle 10000 pixels high, so the
        // height that comes back is what the text needs and not what the label offers.
        const QRect need = QFontMetrics(l->font()).boundingRect(QRect(0, 0, l->width(), 10000), Qt::TextWordWrap,
                                                                displayText(l->Caption()));
        QVERIFY2(need.height() <= l->height(), qPrintable(QString("%1 px of text in %2 px").arg(need.height()).arg(l->height())));
    }

    void bossLinkStaysUnderTheTextInsideTheFrame()
    {
        // Up to 15 pixels of overhang to the left of the text are accepted; on the right the link
        // must end short of the frame's edge.
        Label *link = main().lblAboutBoss;
        // The link grows about its middle, so the whole caption shows under the walkthrough.
        QVERIFY(link->geometry().left() >= main().lbltxt->geometry().left() - 15);
        QVERIFY(link->geometry().right() < main().FrMap->width() - 2);
    }

    void legendImagesHaveTheirTooltips()
    {
        QCOMPARE(main().PicShop->ToolTipText(), QString("This represents Shops"));
        QCOMPARE(main().PicTresure->ToolTipText(), QString("This represents Treasures"));
        QCOMPARE(main().PicEnterance->ToolTipText(), QString("This represents the starting point in the chapter"));
        QCOMPARE(main().PicExit->ToolTipText(), QString("This represents the Exit of that chapter"));
    }

    // ---- chapter selection

    void selectChapter_data()
    {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<QString>("how");
        // Eight chapters by three ways make 24 rows, run on the same form without a reset. Chapter
        // 3 by label changes the chapter, and the two menu rows after it select 3 again, so
        // reselecting is covered as well as changing. The list leaves chapter one and comes back
        // to it twice, and ends there.
        for (int c : {3, 1, 2, 2, 4, 5, 1, 1})
            for (const char *how : {"label", "menu by mouse", "menu by keyboard"})
                QTest::addRow("chapter %d by %s", c, how) << c << QString(how);
    }
    void selectChapter()
    {
        QFETCH(int, chapter);
        QFETCH(QString, how);
        FrmMain &f = main();
        // Both arrays are indexed by chapter - 1. The label numbers skip one: chapter 5 is Label8,
        // since Label7 is the legend note.
        Label *const labels[] = {f.Label3, f.Label4, f.Label5, f.Label6, f.Label8};
        Menu *const entries[] = {f.mnuch1, f.mnuCh2, f.mnuCh3, f.mnuCh4, f.mnuCh5};
        sound::clearRequests();
        // What the window shows at the moment it asks for the click: the sound comes last.
        QString textAtSound;
        bool linkAtSound = false, mapAtSound = false, checkAtSound = false;
        // Called when the selection requests its sound. It stores the state then, to be compared
        // below with the final state; anything updated after the request would differ.
        sound::setRequestObserver([&](const sound::Request &) {
            textAtSound = f.lbltxt->Caption();
            linkAtSound = f.lblAboutBoss->Visible();
            mapAtSound = f.PicChap1Map->Visible();
            checkAtSound = entries[chapter - 1]->Checked();
        });
        // The observer refers to locals of this function, and a failing QVERIFY or QCOMPARE
        // returns at once. The guard removes the observer on every way out, so a later request
        // can't write to variables that are gone.
        auto stopObserving = qScopeGuard([] { sound::setRequestObserver({}); });

        if (how == "label") {
            QTest::mouseClick(win(), Qt::LeftButton, Qt::NoModifier, centreOf(labels[chapter - 1]));
        } else if (how == "menu by mouse") {
            // actionGeometry is in the bar's own coordinates, so the point is mapped to the window
            // that receives the click.
            QMenuBar *bar = f.menuBar();
            QTest::mouseClick(win(), Qt::LeftButton, Qt::NoModifier,
                              bar->mapTo(f.window(), bar->actionGeometry(f.mnuMap->action()).center()));
            QMenu *popup = f.mnuMap->submenu();
            // The popup is a window of its own and takes a moment to open. Its handle and the
            // positions of its entries are used only once it is visible.
            QTRY_VERIFY(popup->isVisible());
            QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              popup->actionGeometry(entries[chapter - 1]->action()).center());
        } else {
            // Alt+M opens the menu by the access key in "&Map", then the digit picks the entry:
            // for chapter 3, Key_0 + 3 is Key_3, matching "Chapter &3".
            QTest::keyClick(win(), Qt::Key_M, Qt::AltModifier);
            QMenu *popup = f.mnuMap->submenu();
            QTRY_VERIFY(popup->isVisible());
            QTest::keyClick(popup->windowHandle(), Qt::Key(Qt::Key_0 + chapter));
        }
        // Waits for the request, as the click may be handled a little later. The size must be
        // exactly one, so a selection handled twice would normally fail here.
        QTRY_COMPARE(sound::requests().size(), size_t(1));
        QCOMPARE(QString::fromStdString(sound::requests()[0].name), Module1::ClickSoundPath);
        QCOMPARE(sound::requests()[0].flags, std::uint32_t(0x20001));

        for (int i = 0; i < 5; ++i) {
            // The mark is read from the Menu object and from its QAction, so the two can't drift
            // apart. Reselecting the current chapter must leave it marked, although a checkable
            // QAction outside an exclusive group flips when triggered.
            QCOMPARE(entries[i]->Checked(), i + 1 == chapter);
            QCOMPARE(entries[i]->action()->isChecked(), i + 1 == chapter);
        }
        QCOMPARE(Module1::CurrentChapter, std::int16_t(chapter));
        QCOMPARE(f.ShownChapter, std::int16_t(chapter));
        QCOMPARE(f.lbltxt->Caption(), chapter == 1 ? FrmMain::Chapter1Walkthrough : QString("Not Available for demo..."));
        QCOMPARE(f.lblAboutBoss->Visible(), chapter == 1);
        QCOMPARE(f.PicChap1Map->Visible(), chapter == 1);
        if (chapter == 1)
            QCOMPARE(f.lblAboutBoss->Caption(), QString("click here to learn about Pyrrak."));
        // Equal to the final caption, so the text was already in place when the sound was
        // requested. The three checks after it say the same for link, map and menu mark.
        QCOMPARE(textAtSound, f.lbltxt->Caption());
        QCOMPARE(linkAtSound, chapter == 1);
        QCOMPARE(mapAtSound, chapter == 1);
        QVERIFY(checkAtSound);
        // A selection never marks the chapter labels themselves.
        for (Label *l : labels)
            QCOMPARE(l->ForeColor(), sys::ButtonText);
    }

    void outOfRangeChapterOnlyPlaysTheSound()
    {
        FrmMain &f = main();
        // Starts from chapter 2, so that a fall back to chapter one would be noticed.
        f.SelectChapter(2);
        sound::clearRequests();
        // 0 and 6 are the nearest values outside 1 to 5; -1 covers negative input.
        for (std::int16_t bad : {std::int16_t(0), std::int16_t(6), std::int16_t(-1)}) {
            f.SelectChapter(bad);
            QVERIFY(f.mnuCh2->Checked());
            QCOMPARE(Module1::CurrentChapter, std::int16_t(2));
            QCOMPARE(f.ShownChapter, std::int16_t(2));
            QCOMPARE(f.lbltxt->Caption(), QString("Not Available for demo..."));
        }
        // One request for each of the three calls: the sound does not depend on the chapter being
        // valid.
        QCOMPARE(sound::requests().size(), size_t(3));
    }

    void showChapterInfoAloneLeavesTheMapHiddenAndIgnoresBadChapters()
    {
        FrmMain &f = main();
        // Chapter 4 hides both the map and the link, so whatever appears next comes from
        // ShowChapterInfo.
        f.SelectChapter(4);
        // Set by hand, without SelectChapter, to show that ShowChapterInfo takes its chapter from
        // this field.
        f.ShownChapter = 1;
        f.ShowChapterInfo();
        QCOMPARE(f.lbltxt->Caption(), FrmMain::Chapter1Walkthrough);
        QVERIFY(f.lblAboutBoss->Visible());
        QVERIFY(!f.PicChap1Map->Visible()); // only SelectChapter brings the map back

        // No chapter has this number. The marker text shows that the caption isn't rewritten, and
        // the link stays visible from the step before.
        f.ShownChapter = 9;
        f.lbltxt->Caption("unchanged");
        f.ShowChapterInfo();
        QCOMPARE(f.lbltxt->Caption(), QString("unchanged"));
        QVERIFY(f.lblAboutBoss->Visible());
        QVERIFY(!f.PicChap1Map->Visible());
        // Puts the form back on chapter one, since ShownChapter was left at 9 and the caption at
        // the marker text.
        f.SelectChapter(1);
    }
};

// Supplies the program's main with a QApplication. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_frmmain)
#include "tst_frmmain.moc"
