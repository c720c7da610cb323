// The side-characters window and the five Character Info entries that open it, driven as a
// person would: the menu by mouse and by access keys, the chooser's list opened and an item
// chosen by mouse or keyboard, text typed into the chooser, the return label pressed and
// released with real mouse events through QTest's QWindow overloads.
#include "platform/forms/forms.h"
#include "platform/sound.h"
#include "shell/frmmain.h"
#include "shell/module1.h"
#include "windows/frmotherstat.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

using namespace forms;

#include "guidetest.h"

using namespace guidetest;

namespace {

// Lives in the unnamed namespace and takes no arguments, so it does not clash with the program's
// entry point that QTEST_MAIN defines at global scope.
FrmMain &main() { return FrmMain::instance(); }
// windowHandle() is null until the widget has a native window, so this helper and otherWin() are
// for windows that have already been shown.
QWindow *mainWin() { return main().window()->windowHandle(); }
FrmOtherStat &other() { return FrmOtherStat::instance(); }
// exists() is asked first, so a window that has gone is reported without calling instance(), which
// the tests below also use to obtain a window when none is open.
bool otherOpen() { return FrmOtherStat::exists() && other().Loaded() && other().window()->isVisible(); }
QWindow *otherWin() { return other().window()->windowHandle(); }
// QWindow mouse events take positions relative to the whole window, so the centre is mapped from
// the widget's own coordinates to those of its window.
QPoint centreIn(QWidget *w) { return w->mapTo(w->window(), w->rect().center()); }

const QString DesignText = QStringLiteral("Select Character to view info");
// Rows of the chooser's list count from 0 while character indices count from 1, so character 4 is
// Items[3]. Portraits, Captions and Sheets keep this same order, and a change to one has to be
// made in all of them.
const QStringList Items = {"Nyrelle Vantells", "Vorstag", "Wendric Ruddane", "Lord Veskar", "Queen Ilvara"};
// Object names for findChild(). A name that matches no child gives a null pointer, which
// visiblePortraits() dereferences unchecked, so these must follow the design's control names.
const char *const Portraits[] = {"PicNyrelle", "PicVorstag", "PicWendric", "PicVeskar", "PicIlvara"};

// Written out in full rather than built from Items, because the fifth caption has no possessive
// and would not come out of a common pattern.
const QString Captions[] = {"Nyrelle Vantells's info", "Vorstag's info", "Wendric Ruddane's info",
                            "Lord Veskar's info", "Queen Ilvara info"};

// The five sheets, written out as the window must show them.
const QString Sheets[] = {
    "--Personal Information--\r\nName: Nyrelle Vantell\r\nAge: 24\r\nTraining: N/A\r\n"
    "Birth place: Souther cont.\r\n\r\n--Bio--\r\n"
    "She's a very good friend of Corvane. In the chapter 2 of the game, she will escourt Tavric around the "
    "city to please his curiosity. Later you'll learn that Nyrelle is little attractive to a vistor from a far "
    "country... Tavric.",

    "--Personal Information--\r\nName: Vorstag\r\nAge: 35\r\nTraining: Orlath defense fighting\r\n"
    "Birth place: Holy land of M'rell\r\n\r\n--Bio--\r\n"
    "In Chapter 1, Vorstag seems to be the royal guard of Queen Ilvara. As you can tell, he has high respect "
    "of his royal Queen. But for now, that's all we know of him.",

    "--Personal Information--\r\nName: Wendric Ruddane\r\nAge: 27\r\nTraining: Hacking lvl 9\r\n"
    "Birth place: Scarrowby Octavel\r\n\r\n--Bio--\r\n"
    "Hmm... I cannot tell you much about him for now. But I can tell you that he's a perfessional hacker  for "
    "hire. Meeting him in Chapter 2 in the game is one of the reason why Corvane and Tavric chrono crossing into "
    "the future.",

    "--Personal Information--\r\nName: Veskar\r\nAge: Unknown\r\nTraining: Ra'vosh'tel Dark Magic\r\n"
    "Birth place: Unknown\r\n\r\n--Bio--\r\n"
    "Lord Veskar, who is this powerful Lord we've seen in Chapter 1 movie? Whoever he his, he seemed to have an "
    "important task he must complete. But Tavric and Corvane, the Chosens, are in a way of his devilish plan.",

    "--Personal Information--\r\nName: Ilvara\r\nAge: Unknown\r\nTraining: Unknown\r\n"
    "Birth place: Unknown\r\n\r\n--Bio--\r\n"
    "At this stage, we know very little about her. She pose high authority to \r\n"
    "many man and seems to have powerful influence to many key characters in the game.",
};

// Takes the 1-based character index. Nothing checks the range, so values outside 1 to 5 would read
// past the array.
Menu *entryFor(int index)
{
    Menu *const entries[] = {main().mnuNyrelle, main().mnuVorstag, main().mnuWendric, main().mnuVeskar,
                             main().mnuIlvara};
    return entries[index - 1];
}

// The access key of a menu entry, as its caption marks it.
Qt::Key accessKeyOf(Menu *entry)
{
    const QString t = entry->Caption();
    // Qt's key codes for letters equal the upper-case character codes, so a caption such as
    // "&Vorstag" gives Qt::Key_V. Without an ampersand, indexOf() returns -1 and the first
    // character is taken instead.
    return Qt::Key(t.at(t.indexOf('&') + 1).toUpper().unicode());
}

// The main window becomes active again when an information window goes, as a window manager
// would see to; window shortcuts and access keys work only in the active window.
void activateMain()
{
    main().window()->activateWindow();
    // By default a failed QVERIFY returns from the enclosing function only. In these helpers the
    // calling test therefore carries on, and its own later checks run against whatever state was
    // reached.
    QVERIFY(QTest::qWaitForWindowActive(main().window()));
}

// Opens the Character Info menu and chooses an entry, by mouse or by Alt+C and its access key.
void chooseCharacterEntry(Menu *entry, bool byKeyboard)
{
    QMenu *popup = main().mnuCharIn->submenu();
    // The two keys go to different windows: Alt+C to the main window, which opens the menu, and
    // the access key to the popup. The popup must be visible in between, since its native window
    // may not exist before it is first shown.
    if (byKeyboard) {
        QTest::keyClick(mainWin(), Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(popup->isVisible());
        QTest::keyClick(popup->windowHandle(), accessKeyOf(entry));
    } else {
        QMenuBar *bar = main().menuBar();
        // actionGeometry() answers in the menu bar's coordinates, so the centre is mapped to the
        // main window that receives the click.
        QTest::mouseClick(mainWin(), Qt::LeftButton, Qt::NoModifier,
                          bar->mapTo(main().window(), bar->actionGeometry(main().mnuCharIn->action()).center()));
        QTRY_VERIFY(popup->isVisible());
        // Read after the popup is visible, when its entries are laid out. The popup is a window of
        // its own, so this position needs no mapping.
        const QPoint at = popup->actionGeometry(entry->action()).center();
        QTest::mouseMove(popup->windowHandle(), at);
        QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    }
}

// The main window is made active first because the access keys depend on it. Two waits follow: one
// until the form is loaded and visible, one until the window system has exposed it, so that the
// mouse and key events sent next reach a window that is really there.
void openFromMenu(int index, bool byKeyboard)
{
    activateMain();
    chooseCharacterEntry(entryFor(index), byKeyboard);
    QTRY_VERIFY(otherOpen());
    QVERIFY(QTest::qWaitForWindowExposed(other().window()));
}

// Opens the chooser's list and chooses the item in the given row: by mouse on the arrow and
// the item, or by Alt+Down, the arrow keys and Enter.
void chooseFromList(int row, bool byKeyboard)
{
    // The row counts from 0, unlike the character index of the other helpers, so callers pass
    // index - 1.
    QComboBox *box = other().CmCharacters->box();
    QAbstractItemView *view = box->view();
    if (byKeyboard) {
        QTest::keyClick(otherWin(), Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(view->isVisible());
        QWindow *popup = view->window()->windowHandle();
        // With no item selected, the list starts above its first item.
        const int from = view->currentIndex().isValid() ? view->currentIndex().row() : -1;
        // At most one of the two loops runs. With nothing selected, from is -1 and row 2 takes
        // three Downs; from row 4 to row 2 the second loop sends two Ups. When the row is already
        // current no arrow key is sent, and Enter chooses the same item again.
        for (int r = from; r < row; ++r)
            QTest::keyClick(popup, Qt::Key_Down);
        for (int r = from; r > row; --r)
            QTest::keyClick(popup, Qt::Key_Up);
        QTest::keyClick(popup, Qt::Key_Return);
    } else {
        // Six pixels in from the right edge is on the drop-down arrow. A click further left would
        // land in the editable text and open no list.
        const QPoint arrow = box->mapTo(other().window(), QPoint(box->width() - 6, box->height() / 2));
        QTest::mouseClick(otherWin(), Qt::LeftButton, Qt::NoModifier, arrow);
        QTRY_VERIFY(view->isVisible());
        QWidget *popupWidget = view->window();
        const QRect item = view->visualRect(view->model()->index(row, 0));
        // visualRect() is relative to the view's viewport, while the click goes to the popup
        // window around it, hence the mapping.
        const QPoint at = view->viewport()->mapTo(popupWidget, item.center());
        QTest::mouseMove(popupWidget->windowHandle(), at);
        QTest::mouseClick(popupWidget->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // The list must be gone before the helper ends, or the caller's next key or click would meet
    // the open popup instead of the form.
    QTRY_VERIFY(!view->isVisible());
}

// Types text into the chooser's box as keys, one by one, after clearing what it holds.
void typeIntoChooser(const QString &text)
{
    // The keys go to the window, which hands them to the widget with the focus, so the chooser
    // must hold the keyboard here. An empty text stops after the Backspace and leaves the box
    // cleared.
    QTest::keyClick(otherWin(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(otherWin(), Qt::Key_Backspace);
    for (QChar c : text)
        QTest::keyClick(otherWin(), c.toLatin1());
}

// Counting all five portraits catches one left visible from the character shown before, which a
// look at the expected portrait alone would miss.
int visiblePortraits()
{
    int n = 0;
    for (const char *name : Portraits)
        n += other().window()->findChild<Image *>(name)->Visible() ? 1 : 0;
    return n;
}

// What the window shows of a character: caption, the one visible portrait, the sheet.
void verifyShows(int index)
{
    QCOMPARE(other().Caption(), Captions[index - 1]);
    // The form's caption and the title of the real window are checked separately, so a caption
    // that is stored but not passed on fails here.
    QCOMPARE(other().window()->windowTitle(), Captions[index - 1]);
    QCOMPARE(visiblePortraits(), 1);
    auto *portrait = other().window()->findChild<Image *>(Portraits[index - 1]);
    QVERIFY(portrait->Visible());
    // Visible() is the control's own property, while Qt's isVisible() also needs every ancestor to
    // be shown. Both must hold for the picture to be on screen.
    QVERIFY(portrait->isVisible());
    QCOMPARE(other().lblInfo->Caption(), Sheets[index - 1]);
}

// Counts the requests recorded since init() cleared them. A request with another name or other
// flags makes the result the largest size_t, which matches no expected count, so each comparison
// with a number also asserts that no different sound was asked for.
size_t clickSounds()
{
    size_t n = 0;
    for (const sound::Request &r : sound::requests()) {
        if (QString::fromStdString(r.name) != Module1::ClickSoundPath || r.flags != 0x20001u)
            return size_t(-1); // a sound that is not the click sound
        ++n;
    }
    return n;
}

// What the return had done at the moment the window went away (its unload hides it): the
// label must be blue, the main window enabled and the click sound requested by then.
class UnloadWatch : public QObject {
public:
    // Create this after the window is open and before the action that closes it. A filter
    // installed later would miss the Hide event, and seen would stay false.
    UnloadWatch() : label_(other().lblReturn) { other().window()->installEventFilter(this); }
    bool seen = false;
    OleColor labelColour = 0;
    bool mainEnabled = false;
    size_t sounds = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Only the first Hide is recorded, so a later one during destruction cannot overwrite the
        // values.
        if (e->type() == QEvent::Hide && !seen) {
            seen = true;
            labelColour = label_->ForeColor();
            mainEnabled = main().Enabled();
            sounds = clickSounds();
        }
        // False lets the event go on to the window, so watching does not alter the unload.
        return false;
    }

private:
    // Kept from construction so that the filter need not ask the form's instance() while that form
    // is going away.
    Label *label_;
};

// Presses a button on the return label and releases it at a named place.
void pressAndReleaseReturn(Qt::MouseButton button, Qt::KeyboardModifiers keys, const QString &where)
{
    QWindow *w = otherWin();
    Label *label = other().lblReturn;
    const size_t sounds = clickSounds();
    QTest::mousePress(w, button, keys, centreIn(label));
    // The press may do no more than turn the label red: the window stays open, no sound is added
    // and the main window stays disabled. Everything else belongs to the release.
    QCOMPARE(label->ForeColor(), colors::Red);
    QVERIFY(otherOpen());
    QCOMPARE(clickSounds(), sounds);
    QVERIFY(!main().Enabled());
    QPoint at;
    // The label is 217 by 25 pixels with its centre at (108, 12), so the offset leads to (128,
    // 15), still inside it. Any name not listed, such as "far beyond", takes the last branch: for
    // the 448 by 320 window that is (748, 520), past the lower right corner.
    if (where == "label")
        at = centreIn(label) + QPoint(20, 3);
    else if (where == "sheet")
        at = centreIn(other().lblInfo);
    else if (where == "outside")
        at = QPoint(-50, -50);
    else
        at = QPoint(other().window()->width() + 300, other().window()->height() + 200);
    // Qt keeps sending the mouse to the widget that was pressed until the button is released, so
    // the label gets the release even at positions outside it. Nothing of the form is read after
    // the release, because the return may already have unloaded it; callers check the outcome.
    QTest::mouseMove(w, at);
    QTest::mouseRelease(w, button, keys, at);
}

void returnToMain()
{
    pressAndReleaseReturn(Qt::LeftButton, Qt::NoModifier, "label");
    QTRY_VERIFY(!FrmOtherStat::exists());
}

} // namespace

// The main window and Module1::OtherCharacterIndex outlive the single tests, and nothing resets
// the index between them. Tests that depend on the index therefore write it first, directly or
// through a menu entry. init() and cleanup() run around every data row, so sound counts start from
// zero in each.
class tst_sidecharacters : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The main window opened here serves the whole run. If this fails, Qt Test runs none of
        // the test functions.
        QVERIFY(startOnChapterOne());
    }

    void init() { sound::clearRequests(); }

    void cleanup()
    {
        // Also puts things right after a test that stopped halfway, or that ends with the window
        // open. Popups go first, one per pass until none is active, then the form, and then the
        // main window is enabled again for the next test's menu.
        while (QWidget *p = QApplication::activePopupWidget())
            p->close();
        if (FrmOtherStat::exists())
            other().Unload();
        main().Enabled(true);
        // Objects given to deleteLater() are destroyed now, so no widget of the old window lingers
        // into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- opening from the Character Info menu

    void menuEntryOpensItsCharacter_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("byKeyboard");
        // Queen Ilvara is the fifth character, Vorstag the second: the value follows the entry,
        // not its place among the menu's nine.
        for (int index : {5, 2, 1, 3, 4})
            for (bool byKeyboard : {false, true})
                QTest::addRow("%s by %s", qPrintable(Items[index - 1]), byKeyboard ? "access key" : "mouse")
                    << index << byKeyboard;
    }
    void menuEntryOpensItsCharacter()
    {
        QFETCH(int, index);
        QFETCH(bool, byKeyboard);
        // The starting value differs from the expected one in each row: 4 when entry 1 is tested,
        // 1 for the others. The comparison below can then pass only if the entry wrote the index.
        Module1::OtherCharacterIndex = std::int16_t(index == 1 ? 4 : 1); // some other value first
        openFromMenu(index, byKeyboard);

        QCOMPARE(Module1::OtherCharacterIndex, std::int16_t(index));
        verifyShows(index);
        QCOMPARE(other().CmCharacters->Text(), DesignText);
        QCOMPARE(other().CmCharacters->ListIndex(), -1);
        QCOMPARE(other().CmCharacters->List(), Items);
        QCOMPARE(clickSounds(), size_t(0)); // no click sound on opening
        QVERIFY(!main().Enabled());
        QVERIFY(main().Loaded());
        // The main window and this one. After a return the count is 1 again.
        QCOMPARE(App::forms().size(), size_t(2));
        // The chooser, the window's only control that takes the keyboard, has it from the start.
        QTRY_COMPARE(QApplication::activeWindow(), other().window());
        QWidget *focus = QApplication::focusWidget();
        // An editable combo box takes keys through its inner line edit, so the focus widget may be
        // that child and not the box itself.
        QVERIFY(focus == other().CmCharacters->box() || other().CmCharacters->box()->isAncestorOf(focus));
        // Centred at load by its outer size, fractions kept.
        QCOMPARE(other().Left(), 9600.0f - other().Width() / 2);
        QCOMPARE(other().Top(), 7200.0f - other().Height() / 2);
        // The literal pins the half: an outer height of 5175 halves to 2587.5, and 7200 less that
        // is 4612.5. Whole-number arithmetic would lose the fraction.
        QCOMPARE(other().Top(), 4612.5f);

        returnToMain();
    }

    void greyedEntriesDoNothing_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("byKeyboard");
        for (const char *e : {"mnuRovina", "mnuMorvik"})
            for (bool byKeyboard : {false, true})
                QTest::addRow("%s by %s", e, byKeyboard ? "access key" : "mouse") << QString(e) << byKeyboard;
    }
    void greyedEntriesDoNothing()
    {
        QFETCH(QString, entry);
        QFETCH(bool, byKeyboard);
        Menu *m = entry == "mnuRovina" ? main().mnuRovina : main().mnuMorvik;
        QVERIFY(!m->Enabled());
        // No greyed entry stands for 3, and the value must still be 3 afterwards, which shows that
        // the click or key wrote nothing.
        Module1::OtherCharacterIndex = 3;
        activateMain();
        chooseCharacterEntry(m, byKeyboard);
        // There is no event to wait for when nothing should happen, so a short fixed time gives a
        // late opening the chance to show itself. A menu left open by the disabled entry is closed
        // in cleanup().
        QTest::qWait(50);
        QVERIFY(!FrmOtherStat::exists());
        QCOMPARE(App::forms().size(), size_t(1));
        QCOMPARE(Module1::OtherCharacterIndex, std::int16_t(3));
        QVERIFY(main().Enabled());
        QCOMPARE(clickSounds(), size_t(0));
    }

    // ---- the sheets

    void sheetsHaveTheirLayout_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 1; i <= 5; ++i)
            QTest::addRow("%s", qPrintable(Items[i - 1])) << i;
    }
    void sheetsHaveTheirLayout()
    {
        QFETCH(int, index);
        // The index is written before opening because the window takes its character from it at
        // load. Opening directly leaves the menu out of these tests.
        Module1::OtherCharacterIndex = std::int16_t(index);
        Module1::OpenInformationWindow(other(), Module1::Opening::Silent);
        const QString sheet = other().lblInfo->Caption();
        QCOMPARE(sheet, Sheets[index - 1]);
        QVERIFY(!sheet.endsWith("\r\n"));
        // Every line break is CR LF: no CR or LF stands alone.
        QCOMPARE(sheet.count('\r'), sheet.count("\r\n"));
        QCOMPARE(sheet.count('\n'), sheet.count("\r\n"));
        const QStringList lines = sheet.split("\r\n");
        // Heading, four fields, a blank line, the second heading and the text make eight lines.
        // The fifth sheet has one line break inside its text, which makes nine.
        QCOMPARE(lines.size(), index == 5 ? 9 : 8);
        QCOMPARE(lines.count(QString()), 1);
        QCOMPARE(lines[5], QString());
        QCOMPARE(lines[0], QString("--Personal Information--"));
        QCOMPARE(lines[6], QString("--Bio--"));
        QVERIFY(lines[1].startsWith("Name: ") && lines[2].startsWith("Age: ") &&
                lines[3].startsWith("Training: ") && lines[4].startsWith("Birth place: "));
        // The two blanks after "hacker" belong to the sheet, so neither collapsing them nor adding
        // a third is accepted.
        if (index == 3)
            QVERIFY(lines[7].contains("hacker  for hire") && !lines[7].contains("hacker   for"));
        if (index == 5) {
            // The break in the fifth sheet comes after a trailing blank, which must survive too.
            QVERIFY(lines[7].endsWith(" to "));
            QVERIFY(lines[8].startsWith("many man"));
        }
        // Wrapped within the label's width, the whole sheet fits inside the label.
        Label *info = other().lblInfo;
        // The height of 10000 is only room to grow, so that the width alone decides the wrapping.
        // The measured height is then compared with the label's real one.
        const QRect need = QFontMetrics(info->font())
                               .boundingRect(QRect(0, 0, info->width(), 10000), Qt::TextWordWrap, displayText(sheet));
        QVERIFY2(need.height() <= info->height(),
                 qPrintable(QString("%1 px of text in %2 px").arg(need.height()).arg(info->height())));
    }

    // ---- the chooser

    void choosingAnItemShowsThatCharacter_data()
    {
        QTest::addColumn<int>("opened");
        QTest::addColumn<QList<int>>("chosen");
        QTest::addColumn<bool>("byKeyboard");
        for (bool byKeyboard : {false, true}) {
            const char *how = byKeyboard ? "keyboard" : "mouse";
            QTest::addRow("each item in turn by %s", how) << 2 << QList<int>{1, 2, 3, 4, 5} << byKeyboard;
            QTest::addRow("backwards by %s", how) << 1 << QList<int>{5, 3, 1} << byKeyboard;
            // Character 4 is on view at first but no list item is selected, so by keyboard the
            // first choice takes four Downs from -1. The second starts on row 3 and is Enter
            // alone.
            QTest::addRow("the one on view, twice, by %s", how) << 4 << QList<int>{4, 4} << byKeyboard;
        }
    }
    void choosingAnItemShowsThatCharacter()
    {
        QFETCH(int, opened);
        QFETCH(QList<int>, chosen);
        QFETCH(bool, byKeyboard);
        openFromMenu(opened, false);
        for (int index : chosen) {
            chooseFromList(index - 1, byKeyboard);
            QCOMPARE(other().CmCharacters->Text(), Items[index - 1]);
            verifyShows(index);
            // A choice changes only what the window shows. The shared index keeps the value
            // written by the menu entry.
            QCOMPARE(Module1::OtherCharacterIndex, std::int16_t(opened));
        }
        QCOMPARE(clickSounds(), size_t(0));
        QVERIFY(!main().Enabled());
        returnToMain();
    }

    // As in a drop-down combo of the platform, the arrow keys in the closed box choose the
    // next or the previous item of the list; past either end nothing is chosen.
    void arrowKeysInTheClosedChooserChooseItems()
    {
        openFromMenu(3, true);
        // The window opens on character 3, yet the first Down shows 1 and not 4, because the list
        // starts with no item selected. The second Down shows 2, the first Up 1, and the last Up
        // stays at 1, the top of the list.
        const std::pair<Qt::Key, int> steps[] = {
            {Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1}, {Qt::Key_Up, 1}};
        for (const auto &[key, shown] : steps) {
            QTest::keyClick(otherWin(), key);
            QCOMPARE(other().CmCharacters->Text(), Items[shown - 1]);
            verifyShows(shown);
        }
        QTest::keyClick(otherWin(), Qt::Key_End);
        verifyShows(1); // End moves the text cursor only
        QCOMPARE(Module1::OtherCharacterIndex, std::int16_t(3));
        QCOMPARE(clickSounds(), size_t(0));
    }

    void typingChangesOnlyTheText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("then");
        // Even a name typed exactly as in the list must select nothing. The rows after these try
        // near matches: a bare beginning, which completion would lengthen, another case, and
        // blanks at either end.
        for (const QString &name : Items)
            QTest::addRow("%s, Enter", qPrintable(name)) << name << "Enter";
        QTest::addRow("Queen Ilvara, focus leaves") << "Queen Ilvara" << "focus leaves";
        QTest::addRow("Vorstag, arrow keys left and right") << "Vorstag" << "Left Right";
        QTest::addRow("first letters only") << "Vor" << "Enter";
        QTest::addRow("wrong case") << "vorstag" << "Enter";
        QTest::addRow("leading blank") << " Vorstag" << "Enter";
        QTest::addRow("trailing blank") << "Lord Veskar " << "Enter";
        QTest::addRow("box cleared") << "" << "Enter";
    }
    void typingChangesOnlyTheText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, then);
        openFromMenu(2, true);
        typeIntoChooser(typed);
        if (then == "Enter") {
            QTest::keyClick(otherWin(), Qt::Key_Return);
        } else if (then == "focus leaves") {
            // A click on the disabled main window: the window manager activates it, the layer
            // hands the activation back; the chooser loses and regains the keyboard meanwhile.
            main().window()->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), other().window());
        } else {
            QTest::keyClick(otherWin(), Qt::Key_Left);
            QTest::keyClick(otherWin(), Qt::Key_Right);
        }
        // Lets any queued reaction to the keys arrive before the checks that nothing but the text
        // has changed.
        QTest::qWait(20);
        QCOMPARE(other().CmCharacters->Text(), typed);
        QCOMPARE(other().CmCharacters->ListIndex(), -1);
        verifyShows(2);
        QCOMPARE(Module1::OtherCharacterIndex, std::int16_t(2));
        QCOMPARE(clickSounds(), size_t(0));
        QVERIFY(otherOpen());
    }

    // ---- the return label

    void returnLabelReturnsOnTheRelease_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("keys");
        QTest::addColumn<QString>("where");
        const std::pair<Qt::MouseButton, const char *> buttons[] = {
            {Qt::LeftButton, "left"}, {Qt::RightButton, "right"}, {Qt::MiddleButton, "middle"}};
        // Three buttons at four places give twelve rows, all with the same expected result:
        // neither the button nor the place of release matters once the label was pressed.
        for (const auto &[b, name] : buttons)
            for (const char *where : {"label", "sheet", "outside", "far beyond"})
                QTest::addRow("%s, released on %s", name, where) << b << Qt::KeyboardModifiers() << QString(where);
        QTest::addRow("left with Shift+Ctrl") << Qt::LeftButton << (Qt::ShiftModifier | Qt::ControlModifier)
                                              << "label";
        QTest::addRow("right with Alt, outside") << Qt::RightButton << Qt::KeyboardModifiers(Qt::AltModifier)
                                                 << "outside";
    }
    void returnLabelReturnsOnTheRelease()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, keys);
        QFETCH(QString, where);
        openFromMenu(3, false);
        chooseFromList(0, true); // a choice made before the return changes nothing of it
        // A QPointer turns null when its object is destroyed, so it can be asked about the label
        // after the window has gone. The form stops existing at once, while the destruction of its
        // controls may follow from the event loop, hence the wait further down.
        QPointer<Label> label = other().lblReturn;
        UnloadWatch watch;
        pressAndReleaseReturn(button, keys, where);
        QVERIFY(watch.seen);
        // One request by the time the window hides, and still one at the end: the sound comes
        // before the unload and is not repeated after it.
        QCOMPARE(watch.sounds, size_t(1));
        QCOMPARE(watch.labelColour, colors::Blue);
        QVERIFY(watch.mainEnabled);
        QVERIFY(main().Enabled());
        QCOMPARE(clickSounds(), size_t(1));
        QVERIFY(!FrmOtherStat::exists());
        QCOMPARE(App::forms().size(), size_t(1));
        QTRY_VERIFY(!label); // the window and its controls are destroyed
        QCOMPARE(Module1::OtherCharacterIndex, std::int16_t(3));
    }

    void afterAReturnTheNextEntryOpensOnItsOwnCharacter_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("next");
        QTest::newRow("another entry") << 5 << 2 << 4;
        QTest::newRow("the same entry again") << 1 << 3 << 1;
        // Opened on 2 and switched to 4 in the chooser, then opened by entry 4. The character
        // matches the last choice, yet the chooser must be back at its design text with nothing
        // selected.
        QTest::newRow("the entry of the character last chosen") << 2 << 4 << 4;
    }
    void afterAReturnTheNextEntryOpensOnItsOwnCharacter()
    {
        QFETCH(int, first);
        QFETCH(int, chosen);
        QFETCH(int, next);
        openFromMenu(first, true);
        chooseFromList(chosen - 1, false);
        verifyShows(chosen);
        returnToMain();
        openFromMenu(next, true);
        verifyShows(next);
        // A window built anew from its design.
        QCOMPARE(other().CmCharacters->Text(), DesignText);
        QCOMPARE(other().CmCharacters->ListIndex(), -1);
        QCOMPARE(other().lblReturn->ForeColor(), colors::Blue);
        QCOMPARE(Module1::OtherCharacterIndex, std::int16_t(next));
        returnToMain();
        // One click sound for each of the two returns, and none for the openings or the choice in
        // the list.
        QCOMPARE(clickSounds(), size_t(2));
    }

    void mainWindowMenusDoNothingWhileOpen()
    {
        openFromMenu(4, false);
        // Taken before the stray input, so the comparisons below do not depend on what earlier
        // tests left in the main window.
        const QString spriteCaption = main().mnuSpriteStat->Caption();
        const std::int16_t chapter = main().ShownChapter;
        // Access keys, a mouse click on the menu bar, a shortcut and a click on a chapter label.
        QTest::keyClick(mainWin(), Qt::Key_C, Qt::AltModifier);
        QTest::keyClick(mainWin(), Qt::Key_Q);
        QMenuBar *bar = main().menuBar();
        QTest::mouseClick(mainWin(), Qt::LeftButton, Qt::NoModifier,
                          bar->mapTo(main().window(), bar->actionGeometry(main().mnuCharIn->action()).center()));
        QTest::keyClick(mainWin(), Qt::Key_S, Qt::ControlModifier);
        QTest::mouseClick(mainWin(), Qt::LeftButton, Qt::NoModifier, centreIn(main().Label4));
        QTest::qWait(50);
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(!main().mnuCharIn->submenu()->isVisible());
        QCOMPARE(main().mnuSpriteStat->Caption(), spriteCaption);
        QCOMPARE(main().ShownChapter, chapter);
        QCOMPARE(Module1::OtherCharacterIndex, std::int16_t(4));
        verifyShows(4);
        QCOMPARE(App::forms().size(), size_t(2));
        QCOMPARE(clickSounds(), size_t(0));
        QVERIFY(!main().Enabled());
    }

    void platformCloseReturns()
    {
        openFromMenu(5, true);
        // The button held on the label (red) while the window manager closes the window, as
        // Alt+F4 would: the close returns, and the late release does nothing more.
        QTest::mousePress(otherWin(), Qt::LeftButton, Qt::NoModifier, centreIn(other().lblReturn));
        QCOMPARE(other().lblReturn->ForeColor(), colors::Red);
        // Worked out before the close, since the label cannot be asked for its position
        // afterwards.
        const QPoint labelAt = centreIn(other().lblReturn);
        // Closing may destroy the native window, and the pointer then turns null. The late release
        // goes to the main window in that case instead of through a dangling pointer.
        QPointer<QWindow> pressedIn = otherWin();
        UnloadWatch watch;
        pressedIn->close();
        // Checked without waiting: the whole return has to happen within the call to close().
        QVERIFY(watch.seen);
        QCOMPARE(watch.sounds, size_t(1));
        QCOMPARE(watch.labelColour, colors::Blue);
        QVERIFY(watch.mainEnabled);
        QVERIFY(main().Enabled());
        QVERIFY(!FrmOtherStat::exists());
        QTest::mouseRelease(pressedIn ? pressedIn.data() : mainWin(), Qt::LeftButton, Qt::NoModifier, labelAt);
        QCOMPARE(clickSounds(), size_t(1));
        QVERIFY(main().Enabled());
    }

    // ---- ShowCharacter on indices no menu entry writes

    void loadWithNoCharacterKeepsTheDesign()
    {
        // With index 0 the load fills in nothing, so the caption, the portraits and the
        // information label stay as designed.
        Module1::OtherCharacterIndex = 0;
        Module1::OpenInformationWindow(other(), Module1::Opening::Silent);
        QCOMPARE(other().Caption(), QString());
        QCOMPARE(visiblePortraits(), 0);
        QCOMPARE(other().lblInfo->Caption(), QString("Error: unloaded"));
        QCOMPARE(Module1::OtherCharacterIndex, std::int16_t(0));
    }

    void indexOutsideOneToFiveOnlyHidesThePortraits_data()
    {
        QTest::addColumn<int>("index");
        // Both neighbours of the valid range, a few values beyond, and the two ends of a 16-bit
        // integer.
        for (int i : {0, 6, 7, -1, 32767, -32768})
            QTest::addRow("%d", i) << i;
    }
    void indexOutsideOneToFiveOnlyHidesThePortraits()
    {
        Module1::OtherCharacterIndex = 3;
        Module1::OpenInformationWindow(other(), Module1::Opening::Silent);
        QFETCH(int, index);
        // A named variable rather than a temporary, so that the check after the call can see
        // whether ShowCharacter() wrote to its argument.
        std::int16_t i = std::int16_t(index);
        other().ShowCharacter(i);
        QCOMPARE(i, std::int16_t(index));
        QCOMPARE(visiblePortraits(), 0);
        // The caption and the sheet are still those of character 3, on which the window was
        // opened. Only the portraits have gone.
        QCOMPARE(other().Caption(), Captions[2]);
        QCOMPARE(other().lblInfo->Caption(), Sheets[2]);
        QCOMPARE(Module1::OtherCharacterIndex, std::int16_t(3));
    }

    // ---- the design

    void designPlacesEveryControl_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QRect>("pixels");
        // An empty container stands for the form's own surface. Positions are relative to the
        // container, so lblInfo at (8, 16) in Frame2, itself at (240, 0), lies at (248, 16) on the
        // form.
        QTest::newRow("Frame1") << "Frame1" << "" << QRect(0, 0, 233, 201);
        QTest::newRow("Frame2") << "Frame2" << "" << QRect(240, 0, 201, 313);
        QTest::newRow("Frame3") << "Frame3" << "" << QRect(0, 208, 233, 65);
        QTest::newRow("lblReturn") << "lblReturn" << "" << QRect(8, 288, 217, 25);
        // Each portrait is its picture and a two-pixel border all round.
        QTest::newRow("PicNyrelle") << "PicNyrelle" << "Frame1" << QRect(56, 40, 119 + 4, 134 + 4);
        QTest::newRow("PicVeskar") << "PicVeskar" << "Frame1" << QRect(56, 24, 128 + 4, 162 + 4);
        QTest::newRow("PicVorstag") << "PicVorstag" << "Frame1" << QRect(32, 32, 176 + 4, 148 + 4);
        QTest::newRow("PicWendric") << "PicWendric" << "Frame1" << QRect(64, 32, 115 + 4, 142 + 4);
        QTest::newRow("PicIlvara") << "PicIlvara" << "Frame1" << QRect(48, 40, 141 + 4, 120 + 4);
        QTest::newRow("lblInfo") << "lblInfo" << "Frame2" << QRect(8, 16, 185, 289);
        QTest::newRow("CmCharacters") << "CmCharacters" << "Frame3" << QRect(24, 24, 185, 21);
    }
    void designPlacesEveryControl()
    {
        QFETCH(QString, name);
        QFETCH(QString, container);
        QFETCH(QRect, pixels);
        Module1::OtherCharacterIndex = 1;
        Module1::OpenInformationWindow(other(), Module1::Opening::Silent);
        auto *c = other().window()->findChild<Control *>(name);
        QVERIFY(c);
        QCOMPARE(c->geometry(), pixels);
        QWidget *parent = container.isEmpty() ? other().surface() : other().window()->findChild<QWidget *>(container);
        QCOMPARE(c->parentWidget(), parent);
        if (auto *image = qobject_cast<Image *>(c)) {
            QCOMPARE(image->BorderStyle(), 1);
            // The control's size less two pixels of border on each side must equal the picture:
            // 123 by 138 for PicNyrelle leaves 119 by 134. The picture is then shown without
            // scaling or cropping.
            if (!image->Picture().isNull()) // the pictures are drawn separately
                QCOMPARE(image->Picture().size(), pixels.size() - QSize(4, 4));
        }
    }

    void designSettings()
    {
        Module1::OtherCharacterIndex = 2;
        Module1::OpenInformationWindow(other(), Module1::Opening::Silent);
        FrmOtherStat &f = other();
        QWidget *w = f.window();
        QCOMPARE(f.ScaleWidth(), 6720);
        QCOMPARE(f.ScaleHeight(), 4800);
        // Equal minimum and maximum sizes keep the window from being resized. Against the scale of
        // 6720 by 4800 this is 15 units to a pixel: 6720 / 15 = 448 and 4800 / 15 = 320.
        QCOMPARE(w->minimumSize(), QSize(448, 320));
        QCOMPARE(w->maximumSize(), QSize(448, 320));
        QVERIFY(!f.menuBar());
        const Qt::WindowFlags flags = w->windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window); // a window of its own, in the taskbar
        QVERIFY(flags & Qt::WindowTitleHint);
        // With no close button or system menu in the title bar, the return label is the visible
        // way out, and a close by the platform is covered by platformCloseReturns().
        QVERIFY(!(flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowMaximizeButtonHint | Qt::FramelessWindowHint)));
        QVERIFY(!w->testAttribute(Qt::WA_SetWindowIcon));
        // The design leaves the caption empty, so a title on the open window must come from the
        // character shown.
        QCOMPARE(frmOtherStatDesign().caption, QString());

        QCOMPARE(f.Frame1->Caption(), QString("Visual profile"));
        QCOMPARE(f.Frame2->Caption(), QString("In-dept info"));
        QCOMPARE(f.Frame3->Caption(), QString("Select character info"));

        QCOMPARE(f.lblInfo->AutoSize(), false);
        QCOMPARE(f.lblInfo->Alignment(), Align::Left);
        QCOMPARE(f.lblInfo->Font().size, 8.0);

        Label *r = f.lblReturn;
        QCOMPARE(r->Caption(), QString("Click here to return"));
        QCOMPARE(r->ForeColor(), colors::Blue);
        QCOMPARE(r->Alignment(), Align::Center);
        QCOMPARE(r->BackStyle(), int(BackTransparent));
        QCOMPARE(r->AutoSize(), false);
        QCOMPARE(r->Font().name, QString("MS Sans Serif"));
        QCOMPARE(r->Font().size, 13.5);
        QVERIFY(!r->Font().bold && !r->Font().italic && !r->Font().underline);

        // The portraits stack in the design's order, PicNyrelle on top.
        QStringList stacking;
        // Qt keeps children bottom to top, later ones drawn over earlier ones. Prepending turns
        // that round, so the list starts with the topmost portrait. Children that are not controls
        // are skipped.
        for (QObject *o : f.Frame1->children())
            if (auto *c = qobject_cast<Control *>(o))
                stacking.prepend(c->Name);
        QCOMPARE(stacking, QStringList({"PicNyrelle", "PicVeskar", "PicVorstag", "PicWendric", "PicIlvara"}));

        // The chooser takes the keyboard; no other control does.
        QComboBox *box = f.CmCharacters->box();
        QVERIFY(box->isEditable());
        QCOMPARE(box->insertPolicy(), QComboBox::NoInsert);
        // Climbs the chain of parents, so the inner line edit and the widgets of the drop-down
        // list count as parts of the chooser. A widget with no such ancestor ends at a null parent
        // and gives false.
        auto inChooser = [box](QWidget *c) {
            for (; c; c = c->parentWidget())
                if (c == box)
                    return true;
            return false;
        };
        // A control elsewhere that accepted focus could take the keyboard from the chooser, and
        // keys sent to the window would then no longer reach it.
        for (QWidget *child : w->findChildren<QWidget *>())
            if (child->focusPolicy() != Qt::NoFocus)
                QVERIFY2(inChooser(child), child->metaObject()->className());
    }
};

// The generated moc code is included after this line because the class with Q_OBJECT is defined in
// this source file and not in a header.
QTEST_MAIN(tst_sidecharacters)
#include "tst_sidecharacters.moc"
