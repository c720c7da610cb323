// The boss link and the boss window: opened by a click on the link over the disabled main
// window, filled at every load, and left through its return label (or a platform close).
#include "platform/forms/forms.h"
#include "platform/sound.h"
#include "shell/frmmain.h"
#include "shell/module1.h"
#include "windows/frmaboutboss.h"

#include <QtTest>

using namespace forms;

#include "guidetest.h"

using namespace guidetest;

namespace {

FrmMain &main() { return FrmMain::instance(); }
QWindow *mainWin() { return main().window()->windowHandle(); }
QWindow *bossWin() { return FrmAboutboss::instance().window()->windowHandle(); }
QPoint outside(QWidget *w) { return w->mapTo(w->window(), QPoint(-30, -30)); }


void clickLink() { QTest::mouseClick(mainWin(), Qt::LeftButton, Qt::NoModifier, centreOf(main().lblAboutBoss)); }

} // namespace

class tst_boss : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(startOnChapterOne());
    }
    void init() { sound::clearRequests(); }
    void cleanup()
    {
        if (FrmAboutboss::exists())
            FrmAboutboss::instance().Unload();
        main().Enabled(true);
        main().lblAboutBoss->ForeColor(colors::Blue);
        Module1::CurrentChapter = 1;
        settle();
    }

    void clickOpensTheFilledSheetOverTheDisabledMainWindow()
    {
        clickLink();
        QVERIFY(FrmAboutboss::exists() && FrmAboutboss::instance().Loaded());
        FrmAboutboss &boss = FrmAboutboss::instance();
        QVERIFY(boss.window()->isVisible());
        QVERIFY(!main().Enabled());
        QCOMPARE(sound::requests().size(), size_t(1));
        QCOMPARE(main().lblAboutBoss->ForeColor(), colors::Blue);

        QCOMPARE(boss.window()->windowTitle(), QString("Boss Faqs"));
        QCOMPARE(boss.FrameInfo->Caption(), QString("Infomation"));
        QVERIFY(boss.PicPyrrak->Visible());
        QCOMPARE(boss.lblStatus->Caption(),
                 QString("Name: Pyrrak\r\nHP = 2000\r\nWeak: Water and Earth\r\nImmune: Fire\r\nStrong: Wind"));
        QCOMPARE(boss.lblInfo->Caption(),
                 QString("This creature has the worse temper. It relies on pure strength but not on magic. The best "
                         "tactic against this monster is to attack with everything you got. But be sure to raise "
                         "your level up to 9 otherwise you'll be his meal.  :(\r\n"
                         "Special: Hell Fire\r\n"
                         "This devestating magic spell will in gulp everything in its path. Luckily, Tavric won't "
                         "take the heat (he he, get it?) 'cause he's nat. element is fire. But our friend Corv Might "
                         "have some problem... :("));
        QCOMPARE(boss.Left(), 9600.0f - boss.Width() / 2);
        QCOMPARE(boss.Top(), 7200.0f - boss.Height() / 2);
        QVERIFY(!(boss.window()->windowFlags() & Qt::WindowCloseButtonHint));
        // The return label's own background is the colour of the frame behind it, so the
        // first-view picture cannot tell it from a transparent one.
        QCOMPARE(boss.lblReturn->BackStyle(), int(BackOpaque));
    }

    void pressOnTheLinkReleasedElsewhereLeavesItRed_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("left") << int(Qt::LeftButton);
        QTest::newRow("right") << int(Qt::RightButton);
        QTest::newRow("middle") << int(Qt::MiddleButton);
    }
    void pressOnTheLinkReleasedElsewhereLeavesItRed()
    {
        QFETCH(int, button);
        Label *link = main().lblAboutBoss;
        QTest::mousePress(mainWin(), Qt::MouseButton(button), Qt::NoModifier, centreOf(link));
        QCOMPARE(link->ForeColor(), colors::Red);
        QTest::mouseRelease(mainWin(), Qt::MouseButton(button), Qt::NoModifier, outside(link));
        QCOMPARE(link->ForeColor(), colors::Red);
        QVERIFY(!FrmAboutboss::exists());
        QVERIFY(sound::requests().empty());
        // Showing chapter 1 again keeps the colour the link has.
        QTest::mouseClick(mainWin(), Qt::LeftButton, Qt::NoModifier, centreOf(main().Label3));
        QCOMPARE(link->ForeColor(), colors::Red);
        // The next click turns it blue first, then opens the sheet.
        clickLink();
        QCOMPARE(link->ForeColor(), colors::Blue);
        QVERIFY(FrmAboutboss::exists());
    }

    void returnLabel()
    {
        clickLink();
        FrmAboutboss *first = &FrmAboutboss::instance();
        Label *back = first->lblReturn;
        // The return unloads the window, and its objects may be gone by the time we look.
        const QPointer<QWidget> firstWindow = first->window();
        sound::clearRequests();

        // Released away from the label: red, no return.
        QTest::mousePress(bossWin(), Qt::RightButton, Qt::NoModifier, centreOf(back));
        QTest::mouseRelease(bossWin(), Qt::RightButton, Qt::NoModifier, outside(back));
        QCOMPARE(back->ForeColor(), colors::Red);
        QVERIFY(first->Loaded());
        QVERIFY(!main().Enabled());
        QVERIFY(sound::requests().empty());

        // A click returns: one sound, the main window enabled, the sheet gone.
        QTest::mouseClick(bossWin(), Qt::LeftButton, Qt::NoModifier, centreOf(back));
        QCOMPARE(sound::requests().size(), size_t(1));
        QVERIFY(main().Enabled());
        QVERIFY(!FrmAboutboss::exists());
        QVERIFY(!firstWindow || !firstWindow->isVisible());
        settle();

        // Opened again, it is built anew from its design and loaded again.
        clickLink();
        QCOMPARE(FrmAboutboss::instance().lblReturn->ForeColor(), colors::Blue);
        QCOMPARE(FrmAboutboss::instance().lblStatus->Caption(), FrmAboutboss::StatusText);
    }

    void mainWindowTakesNoInputWhileTheSheetIsOpen()
    {
        clickLink();
        sound::clearRequests();
        QTest::mouseClick(mainWin(), Qt::LeftButton, Qt::NoModifier, centreOf(main().Label5));
        QTest::keyClick(mainWin(), Qt::Key_M, Qt::AltModifier);
        QTest::keyClick(mainWin(), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(main().ShownChapter, std::int16_t(1));
        QVERIFY(sound::requests().empty());
        main().window()->close(); // the close box of a disabled window does nothing
        QVERIFY(main().Loaded());
    }

    void platformCloseReturnsLikeTheLabel()
    {
        clickLink();
        sound::clearRequests();
        FrmAboutboss::instance().window()->close();
        QVERIFY(!FrmAboutboss::exists());
        QVERIFY(main().Enabled());
        QCOMPARE(sound::requests().size(), size_t(1));
    }

    void anotherChapterLeavesTheSheetAsDesigned()
    {
        Module1::CurrentChapter = 2;
        FrmAboutboss::instance().Show();
        FrmAboutboss &boss = FrmAboutboss::instance();
        QVERIFY(!boss.PicPyrrak->Visible());
        QCOMPARE(boss.lblStatus->Caption(), QString());
        QCOMPARE(boss.lblInfo->Caption(), QString());
        QCOMPARE(boss.Left(), 9600.0f - boss.Width() / 2);
    }

    void hiddenLinkCannotBeClicked()
    {
        const QPoint where = centreOf(main().lblAboutBoss);
        QTest::mouseClick(mainWin(), Qt::LeftButton, Qt::NoModifier, centreOf(main().Label4));
        sound::clearRequests();
        QTest::mouseClick(mainWin(), Qt::LeftButton, Qt::NoModifier, where);
        QVERIFY(!FrmAboutboss::exists());
        QVERIFY(sound::requests().empty());
        QTest::mouseClick(mainWin(), Qt::LeftButton, Qt::NoModifier, centreOf(main().Label3));
    }
};

QTEST_MAIN(tst_boss)
#include "tst_boss.moc"
