// The two profile windows, FrmStatTav and FrmStatCorvane, and their openers in the main window.
// Everything is driven the way a person does it: mouse events through QTest's QWindow
// overloads at the pixel positions of the real controls (so Qt's hit-testing and its implicit
// grab decide who gets them), keys through the menu bar, and the portrait timer through the
// manual clock. Every test starts on a freshly loaded main window, as at the start of a run,
// so PortraitDelay is the 1000 its load sets.
#include "platform/forms/forms.h"
#include "platform/sound.h"
#include "shell/frmmain.h"
#include "shell/module1.h"
#include "windows/frmstat.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

using namespace forms;

#include "guidetest.h"

using namespace guidetest;

namespace {

// Runs one set of checks over two sibling windows: a Which value picks the window, profile()
// flattens its controls into a View, and data-driven slots feed the same test body for both. A
// test usually calls open() to act on the main window, confirms the result with exists(), takes
// the View, acts on it through clickBack() or raw mouse events, and compares control state, the
// recorded sound requests and App::forms(). The order matters: exists() has to be asked before
// profile(), because profile() makes the window when there is none and would hide a failed
// opening. The portrait timer is driven by ManualClock::advance(), and portraitTiming() interprets
// scripts of Step values against it. init() and cleanup() bracket each test with a shown main
// window, an empty sound record and the unloading of whatever is still there.
enum Which { Tav, Corvane };
// Used for the names of data rows, so a failing row tells which of the two windows it ran on.
const char *nameOf(Which w) { return w == Tav ? "FrmStatTav" : "FrmStatCorvane"; }

// A profile window's controls, whichever of the two it is.
struct View {
    // These are plain pointers into a live window, so a View is good only while that window's
    // objects exist. Tests that look at controls after an unload use QPointer or KeepAlive
    // instead.
    Form *form = nullptr;
    Frame *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr;
    Label *lblLoading = nullptr, *lblGeneral = nullptr, *lblBack = nullptr;
    Image *PicTavric = nullptr;
    Line *Line1 = nullptr, *Line2 = nullptr;
    // Held by position on screen, not by control name; ratingLabels() relies on this order when it
    // compares each label with its right-hand neighbour.
    Label *ratings[5] = {}; // left to right: Strength, Magic, Defense, Vitality, Special
    // Indexed by the shape's own Index, which differs from the left-to-right order: ShpStat[2]
    // stands second, under Magic, and ShpStat[1] third, under Defense.
    std::vector<Shape *> ShpStat;
    Timer *TimeLoad = nullptr;
};

// Copies by member name, so W needs nothing but members called the same as these; the two window
// classes need no common base for it. A control renamed in one of them stops this from compiling.
template <class W>
View viewOf(W &w)
{
    View v;
    v.form = &w;
    v.Frame1 = w.Frame1;
    v.Frame2 = w.Frame2;
    v.Frame3 = w.Frame3;
    v.lblLoading = w.lblLoading;
    v.lblGeneral = w.lblGeneral;
    v.lblBack = w.lblBack;
    v.PicTavric = w.PicTavric;
    v.Line1 = w.Line1;
    v.Line2 = w.Line2;
    // The order of this array is what gives ratings its left-to-right meaning. The Label1 and
    // Label2 here belong to the profile window and are not the main window's name labels of the
    // same names that nameLabel() returns.
    Label *const r[] = {w.lblStrength, w.Label1, w.Label2, w.Label3, w.Label4};
    std::copy(std::begin(r), std::end(r), v.ratings);
    v.ShpStat = w.ShpStat;
    v.TimeLoad = w.TimeLoad;
    return v;
}

// Asks without making anything, which is why cleanup() and the negative checks use it rather than
// profile().
bool exists(Which w) { return w == Tav ? FrmStatTav::exists() : FrmStatCorvane::exists(); }
// The window's single instance; made (not loaded) if there is none.
View profile(Which w) { return w == Tav ? viewOf(FrmStatTav::instance()) : viewOf(FrmStatCorvane::instance()); }

FrmMain &frm() { return FrmMain::instance(); }
// A widget has no window handle until its native window is created, so this is for use after
// init() has shown the main window.
QWindow *mainWin() { return frm().window()->windowHandle(); }
// Relative to the top-left corner of whichever window an event is sent to, so it lies up and to
// the left of it, over no control. It serves both as a resting place for the pointer and as a
// release point beyond the window.
const QPoint Outside(-30, -30);


// Ways to open a window from the main window.
enum class How {
    // The first six values act on the name label and differ in button, modifier keys or release
    // point; the last two go through the menu. opening() tries them all, while other tests pick
    // one as a means to an end.
    LabelLeft,
    LabelRight,
    LabelMiddle,
    LabelWithKeys,
    LabelDraggedOff,
    LabelReleasedOutside,
    MenuByMouse,
    MenuByKeyboard
};

// Tav's name stands on the main window's Label1 and Corvane's on its Label2; entry() makes the
// same choice among the menu entries.
Label *nameLabel(Which w) { return w == Tav ? frm().Label1 : frm().Label2; }
Menu *entry(Which w) { return w == Tav ? frm().mnuCharTav : frm().mnuCharCorv; }

// Both points are in the coordinates of win. The press goes to the control under the first point,
// and Qt's implicit grab then sends the release to that same control even when the second point
// lies over another one.
void pressAndRelease(QWindow *win, QPoint press, QPoint release, Qt::MouseButton b, Qt::KeyboardModifiers keys = {})
{
    // The pointer is moved to each place before the button changes there, as a real mouse would
    // be, so the controls see the moves as well as the press and release.
    QTest::mouseMove(win, press);
    QTest::mousePress(win, b, keys, press);
    QTest::mouseMove(win, release);
    QTest::mouseRelease(win, b, keys, release);
}

// Only clicks; it does not wait for the popup. open() waits for itself, and
// mainWindowIsDeadWhileOpen() uses the same click to show that no popup comes.
void openMenuByMouse(Menu *m)
{
    QMenuBar *bar = frm().menuBar();
    // actionGeometry() is in menu bar coordinates, while the click is sent to the whole window,
    // hence the mapping.
    QTest::mouseClick(mainWin(), Qt::LeftButton, Qt::NoModifier,
                      bar->mapTo(frm().window(), bar->actionGeometry(m->action()).center()));
}

// Opens the window as a person would; returns false when a press alone already opened it.
bool open(Which w, How how)
{
    // A false result also covers a menu popup that did not appear in time. A true result means
    // just that the gesture was carried out, so callers still check exists() afterwards.
    Label *label = nameLabel(w);
    switch (how) {
    case How::LabelLeft:
        pressAndRelease(mainWin(), centreOf(label), centreOf(label), Qt::LeftButton);
        break;
    case How::LabelRight:
        pressAndRelease(mainWin(), centreOf(label), centreOf(label), Qt::RightButton);
        break;
    case How::LabelMiddle:
        pressAndRelease(mainWin(), centreOf(label), centreOf(label), Qt::MiddleButton);
        break;
    case How::LabelWithKeys:
        // Two pixels in from the label's top-left corner, so this way tests the edge of the
        // label's area together with the modifier keys.
        pressAndRelease(mainWin(), label->mapTo(frm().window(), QPoint(2, 2)), label->mapTo(frm().window(), QPoint(2, 2)),
                        Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
        break;
    case How::LabelDraggedOff:
    case How::LabelReleasedOutside: {
        // The press alone opens nothing; the release, off the label, does.
        const QPoint off = how == How::LabelReleasedOutside ? Outside : centreOf(frm().FrMaps);
        // The gesture is spelled out here instead of going through pressAndRelease(), because the
        // state has to be examined between the press and the release.
        QTest::mouseMove(mainWin(), centreOf(label));
        QTest::mousePress(mainWin(), Qt::LeftButton, {}, centreOf(label));
        QTest::mouseMove(mainWin(), off);
        // The sound record must be empty when open() is entered in one of these two ways, since an
        // earlier request would look like an opening that came too early. init() leaves it empty.
        if (exists(w) || !sound::requests().empty())
            return false;
        QTest::mouseRelease(mainWin(), Qt::LeftButton, {}, off);
        break;
    }
    case How::MenuByMouse: {
        openMenuByMouse(frm().mnuCharIn);
        QMenu *popup = frm().mnuCharIn->submenu();
        // The popup is shown through the event loop, so its geometry and window handle are used
        // only once it is visible.
        if (!QTest::qWaitFor([popup] { return popup->isVisible(); }))
            return false;
        // The popup is a window of its own, so the click goes to its handle and the entry's
        // rectangle is already in the right coordinates.
        QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {}, popup->actionGeometry(entry(w)->action()).center());
        break;
    }
    case How::MenuByKeyboard: {
        // Alt+C is sent to the main window and opens the Character Info menu; the following letter
        // is sent to the popup, where C means Corvane's entry and no longer the menu itself.
        QTest::keyClick(mainWin(), Qt::Key_C, Qt::AltModifier);
        QMenu *popup = frm().mnuCharIn->submenu();
        if (!QTest::qWaitFor([popup] { return popup->isVisible(); }))
            return false;
        // The access keys of "&Tavric Ulmark" and "&Corvane Harkell".
        QTest::keyClick(popup->windowHandle(), w == Tav ? Qt::Key_T : Qt::Key_C);
        break;
    }
    }
    return true;
}

// Like mainWin(), this needs a window that has been shown; a profile window that was made but not
// loaded may have no handle yet.
QWindow *winOf(const View &v) { return v.form->window()->windowHandle(); }

void clickBack(const View &v, Qt::MouseButton b = Qt::LeftButton)
{
    // The whole gesture may unload the window, so after this call the View passed in should be
    // treated as out of date unless its form is held by a KeepAlive.
    pressAndRelease(winOf(v), centreOf(v.lblBack), centreOf(v.lblBack), b);
}

// What a window's hiding saw of the rest of the program: the window hides inside its unload,
// after the return steps before it have run.
class HideWatch : public QObject {
public:
    // Watches the top-level widget itself, so the filter sees its hide event while the unload is
    // still running, and the fields below are a snapshot of that moment rather than of the end
    // state.
    explicit HideWatch(QWidget *w) { w->installEventFilter(this); }
    // Counted rather than flagged, so that a window hidden twice on its way out is noticed;
    // fullClickReturns() expects exactly 1.
    int hides = 0;
    bool mainEnabled = false;
    // The number of requests recorded so far at the hide. With the record cleared before the
    // return, 1 means that the click sound came before the window went, and 0 that it had not been
    // requested yet.
    size_t sounds = 0;
    bool stillLoaded = false;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The isWidgetType() test has to come before the static_cast, which does no checking of
        // its own. The isWindow() test leaves out hide events of widgets that are not top-level.
        if (e->type() == QEvent::Hide && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow()) {
            ++hides;
            mainEnabled = frm().Enabled();
            sounds = sound::requests().size();
            // Two forms are the main window and the profile window; the count drops to 1 once the
            // unload has taken the profile window off the list.
            stillLoaded = App::forms().size() == 2;
        }
        // False lets the event go on to the window, so watching does not change how it hides.
        return false;
    }
};

// Holds an unloaded form's objects past their deferred deletion, so that a tick still arriving
// after the unload would show on them.
class KeepAlive : public QObject {
public:
    ~KeepAlive() override
    {
        // The entries are QPointers and turn null if an object is destroyed by some other route,
        // so the destructor touches only those still alive.
        for (const QPointer<QObject> &o : std::as_const(kept))
            if (o) {
                // The filter has to go first. The earlier deferred deletion was swallowed and is
                // not sent again, so a new deleteLater() is posted, and with the filter still on
                // the object that one could be swallowed too.
                o->removeEventFilter(this);
                o->deleteLater();
            }
    }
    void keep(QObject *o)
    {
        // Must be called before the unload, as portraitTiming() does, because the filter has to be
        // in place by the time the deferred deletion is delivered.
        kept << o;
        o->installEventFilter(this);
    }

protected:
    // Returning true stops an event from reaching the object, so the deletion does not take place;
    // other events return false and pass through as usual.
    bool eventFilter(QObject *, QEvent *e) override { return e->type() == QEvent::DeferredDelete; }

private:
    QList<QPointer<QObject>> kept;
};

// The loading state and the revealed state of an open window.
bool waiting(const View &v)
{
    // Visible() is the control's own setting, which design() finds true even on a window not yet
    // loaded, while isVisible() also needs every parent to be on screen. The portrait is tested by
    // its setting, since a hidden parent alone would make isVisible() false.
    return v.lblLoading->Visible() && v.lblLoading->isVisible() && !v.PicTavric->Visible() && v.TimeLoad->Enabled();
}
bool revealed(const View &v)
{
    // Needs the timer to be off as well, so a reveal whose timer kept on running would not count
    // as revealed.
    return !v.lblLoading->Visible() && v.PicTavric->Visible() && v.PicTavric->isVisible() && !v.TimeLoad->Enabled();
}

// The sheets are joined with this pair between lines and none after the last, so 17 lines carry 16
// breaks. sheet() checks that no lone CR or LF slips in.
const QString CrLf = QStringLiteral("\r\n");

// The sheets as a reader sees them, line by line.
const QStringList TavSheet = {
    "--Personal Information--",
    "Name: Tavric Yorvadan Ulmark",
    "Age: 35",
    "Training: Wizardry under Velm Principle",
    "Master: Yorv Yorvadin",
    "",
    "--Legendary Knight/Chosen--",
    "Discovery: 10 years ago",
    "Trigger: Murder of his family and friends",
    "Chosen level: 1",
    "Element: Fire",
    "",
    "Bio:",
    "Hoping to forget his painful past, he chose to become a simple farmer and became a husban to Mireth. But his "
    "past once again stirred trouble among his love ones.",
    "",
    "--History--",
    "Though he was well trained to be a powerful Wizard, Tavric forgave his passion to fight years ago. But meeting "
    "with Corvane forced him to re-live his battling days. Tavric has changed alot since the battle with Morvik. Now "
    "he is more like an easy-going, funny, and nice kind of guy. Maybe Mireth was responsible for this...",
};
const QStringList CorvaneSheet = {
    "--Personal Information--",
    "Name: Corvane II Dremond Harkell",
    "Age: 540",
    "Training: Court Magic under K'rav principle",
    "Master: Corvane Falquin Harkell (Sr.)",
    "",
    "--Legendary Knight/Chosen--",
    "Discovery: 520 years ago",
    "Trigger: Attack of the demons",
    "Chosen level: 5",
    "Element: Wind",
    "",
    "Bio:",
    "He Claimed to be a time traverler from far into the past. Corvane scoured throught space and time to find young "
    "Tavric to seek out revenge. Later he was convinced that Tavric was innocent of his accusation.",
    "",
    "--History--",
    "Corvane was raised by a royal family 500 years ago. He was trained by his father, a master swordsman at the "
    "time. Though he has been trained well, he tends to be narrow minded and often self-fish.",
};

// The screen the tests centre on: 1280 x 1024 pixels.
constexpr float ScreenW = 19200, ScreenH = 15360;

// Steps of the portrait-timing scripts.
struct Step {
    // The first four kinds do something and the last four only check. portraitTiming() handles
    // each one in its switch, so a new kind needs a case there.
    enum Kind { Open, Wait, Back, Close, Waiting, Revealed, Delay, OldUntouched } kind;
    int value = 0; // the window for Open, milliseconds for Wait, the value for Delay
};
using Script = QList<Step>;
// Which travels through the int value and is cast back when the step runs, so one plain struct
// serves all kinds of step.
Step openT() { return {Step::Open, Tav}; }
Step openC() { return {Step::Open, Corvane}; }
Step wait(int ms) { return {Step::Wait, ms}; }
Step delay(int v) { return {Step::Delay, v}; }
// For the kinds that need no value, which covers the actions Back and Close as well as the checks.
Step is(Step::Kind k) { return {k, 0}; }

} // namespace

// Lets QTest store these types in data columns and fetch them again with QFETCH. The macro
// specialises a template of Qt's, so it has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Which)
Q_DECLARE_METATYPE(How)
Q_DECLARE_METATYPE(Script)
Q_DECLARE_METATYPE(Qt::MouseButton)

class tst_profiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // These are settings of the whole process and are made once, before any window exists. The
        // manual clock makes a wait of 999 ms exact and immediate, and the empty quit handler
        // takes the place of a real quit.
        sound::recordRequests(true);
        ManualClock::install();
        App::setQuitHandler([] {});
        // A fixed size in twips keeps the expected centred positions independent of the machine's
        // real screen.
        Screen::setSizeForTesting(ScreenW, ScreenH);
    }

    void init()
    {
        // Set ahead of Show() because this value is shared and survives from one test to the next;
        // opening() later checks that it is still 1.
        Module1::CurrentChapter = 1;
        frm().Show();
        QVERIFY(QTest::qWaitForWindowExposed(mainWin()));
        // A precondition of the whole suite: expected waits such as 999 + 1 ms count on this
        // value, which an earlier test may have turned to 1 by revealing Corvane's portrait.
        QCOMPARE(Module1::PortraitDelay, std::int16_t(1000));
        // Takes the pointer off the controls, so a position left by the previous test has no
        // influence on this one.
        QTest::mouseMove(mainWin(), Outside);
        // Comes last, so that each test counts its sound requests from zero whatever the showing
        // of the main window did.
        sound::clearRequests();
    }

    void cleanup()
    {
        // Runs after failed tests too, when a profile window may still be open. The exists() check
        // keeps profile() from making a window merely to unload it.
        for (Which w : {Tav, Corvane})
            if (exists(w))
                profile(w).form->Unload();
        if (FrmMain::exists())
            frm().Unload();
        // Lets the pending deletions finish before the next init(); fullClickReturns() relies on
        // the same call to see its window really destroyed.
        settle();
    }

    // ---- opening

    void opening_data()
    {
        QTest::addColumn<Which>("which");
        QTest::addColumn<How>("how");
        // Eight ways for each of two windows give 16 rows.
        const std::pair<How, const char *> ways[] = {
            {How::LabelLeft, "left release on the name"},
            {How::LabelRight, "right release on the name"},
            {How::LabelMiddle, "middle release on the name"},
            {How::LabelWithKeys, "release with Shift+Ctrl at the name's corner"},
            {How::LabelDraggedOff, "press on the name, released over the chapter list"},
            {How::LabelReleasedOutside, "press on the name, released outside the window"},
            {How::MenuByMouse, "Character Info entry by mouse"},
            {How::MenuByKeyboard, "Character Info entry by keyboard"},
        };
        for (Which w : {Tav, Corvane})
            for (const auto &[how, text] : ways)
                QTest::addRow("%s: %s", nameOf(w), text) << w << how;
    }
    void opening()
    {
        QFETCH(Which, which);
        QFETCH(How, how);
        QVERIFY2(open(which, how), "the window opened too early, or the menu did not open");
        // Must precede profile(), which would otherwise make the missing window and let the test
        // go on with one that nobody opened.
        QVERIFY(exists(which));
        const View v = profile(which);
        QVERIFY(QTest::qWaitForWindowExposed(winOf(v)));

        // Exactly one request: a press and a release that each asked for the sound would give 2.
        QCOMPARE(sound::requests().size(), size_t(1));
        QCOMPARE(QString::fromStdString(sound::requests()[0].name), Module1::ClickSoundPath);
        // Compared for equality, so an extra flag fails as surely as a missing one.
        QCOMPARE(sound::requests()[0].flags, std::uint32_t(SND_FILENAME | SND_ASYNC));
        QVERIFY(!frm().Enabled());
        // Guards against the two openers being crossed or both firing: the sibling window must not
        // even have been made.
        QVERIFY(!exists(which == Tav ? Corvane : Tav));
        QVERIFY(v.form->Loaded());
        QVERIFY(v.form->window()->isVisible());

        // Its load ran: the timer runs with the shared delay, the label is blue, the sheet is set.
        QVERIFY(waiting(v));
        QCOMPARE(v.TimeLoad->Interval(), 1000);
        QCOMPARE(v.lblBack->ForeColor(), colors::Blue);
        // A comparison of the whole text. sheet() looks at its line structure separately.
        QCOMPARE(v.lblGeneral->Caption(), (which == Tav ? TavSheet : CorvaneSheet).join(CrLf));
        QCOMPARE(v.form->Caption(), QString(which == Tav ? "Tavric info" : "Corvane info"));
        QCOMPARE(v.form->window()->windowTitle(), v.form->Caption());

        // Centred by its outer size on the 19200 x 15360 twip screen, fraction kept.
        const float left = which == Tav ? 5910.0f : 5865.0f, top = which == Tav ? 4740.0f : 4747.5f;
        // The outer size adds 90 twips to the width and 375 to the height of the client area. For
        // Tav that gives (19200 - 7380) / 2 = 5910 and (15360 - 5880) / 2 = 4740; for Corvane
        // (15360 - 5865) / 2 = 4747.5, whose half is what integer arithmetic would lose.
        QCOMPARE(v.form->Left(), left);
        QCOMPARE(v.form->Top(), top);
        // At 15 twips to the pixel, Tav's window lands on 394, 316. Corvane's top is 316.5 pixels,
        // so px() decides the rounding, and the test uses the same function for it.
        QCOMPARE(v.form->window()->pos(), QPoint(px(left), px(top)));
        // The openers leave the shared state alone.
        QCOMPARE(Module1::PortraitDelay, std::int16_t(1000));
        QCOMPARE(Module1::CurrentChapter, std::int16_t(1));
    }

    // A release on the name that ends a press begun elsewhere belongs to where the press began.
    void releaseOnTheNameAfterAPressElsewhereOpensNothing_data()
    {
        QTest::addColumn<Which>("which");
        QTest::addColumn<Qt::MouseButton>("button");
        for (Which w : {Tav, Corvane})
            for (const auto &[b, bn] : {std::pair{Qt::LeftButton, "left"}, std::pair{Qt::RightButton, "right"}})
                QTest::addRow("%s, %s", nameOf(w), bn) << w << b;
    }
    void releaseOnTheNameAfterAPressElsewhereOpensNothing()
    {
        QFETCH(Which, which);
        QFETCH(Qt::MouseButton, button);
        // The character panel between the two names.
        const QPoint panel = frm().FrCharacter->mapTo(frm().window(), QPoint(60, 54));
        // Makes sure the point hits the bare panel. If the layout moved a label there, the press
        // would begin on another control and the test would show something else.
        QCOMPARE(frm().window()->childAt(panel), frm().FrCharacter);
        pressAndRelease(mainWin(), panel, centreOf(nameLabel(which)), button);
        QVERIFY(!exists(which));
        QVERIFY(frm().Enabled());
        // The sound is checked as well as the window, so a handler that ran halfway without
        // opening anything is also caught.
        QVERIFY(sound::requests().empty());
        // The next release that ends a press on the name opens the window.
        QVERIFY(open(which, How::LabelLeft));
        QVERIFY(exists(which));
    }

    // While a profile window is open, the main window answers nothing: not the name labels, not
    // the chapter labels, not the menu bar by mouse or keyboard, not its shortcuts.
    void mainWindowIsDeadWhileOpen_data()
    {
        QTest::addColumn<Which>("which");
        QTest::addColumn<QString>("target");
        for (Which w : {Tav, Corvane})
            for (const char *t : {"Label1", "Label2", "Label4", "Character Info by mouse", "Alt+C", "Alt+C then T",
                                  "Ctrl+Q"})
                QTest::addRow("%s open: %s", nameOf(w), t) << w << QString(t);
    }
    void mainWindowIsDeadWhileOpen()
    {
        QFETCH(Which, which);
        QFETCH(QString, target);
        // The handler from initTestCase() would swallow a quit without a trace, so this test puts
        // in one that records it for the Ctrl+Q row.
        bool quit = false;
        App::setQuitHandler([&quit] { quit = true; });
        QVERIFY(open(which, How::LabelLeft));
        const View v = profile(which);
        // Drops the request made by the opening itself; from here on the record must stay empty.
        sound::clearRequests();

        if (target.startsWith("Label")) {
            // Finds the control by its object name, which for these rows is the target string
            // itself. Label1 and Label2 are the names that open the profiles, Label4 a chapter
            // label.
            auto *l = frm().window()->findChild<Label *>(target);
            for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
                pressAndRelease(mainWin(), centreOf(l), centreOf(l), b);
        } else if (target == "Character Info by mouse") {
            openMenuByMouse(frm().mnuCharIn);
        } else if (target == "Ctrl+Q") {
            QTest::keyClick(mainWin(), Qt::Key_Q, Qt::ControlModifier);
        } else {
            // The T is sent to the main window and not to a popup, because no popup is expected;
            // it would matter only if Alt+C had put the menu into keyboard mode.
            QTest::keyClick(mainWin(), Qt::Key_C, Qt::AltModifier);
            if (target.endsWith("T"))
                QTest::keyClick(mainWin(), Qt::Key_T);
        }
        // Nothing is expected to happen, so there is no condition to wait for. The pause gives a
        // popup or a queued action time to show up before the checks below.
        QTest::qWait(50);
        App::setQuitHandler([] {});

        QVERIFY(!frm().mnuCharIn->submenu()->isVisible());
        QVERIFY(sound::requests().empty());
        QVERIFY(!frm().Enabled());
        QVERIFY(!quit);
        QCOMPARE(App::forms().size(), size_t(2));
        QVERIFY(!exists(which == Tav ? Corvane : Tav));
        // The same object as before, so the window was neither replaced nor opened a second time.
        QCOMPARE(profile(which).form, v.form);
        // The chapter set up by init() is still the one shown, which is how a working chapter
        // label would give itself away.
        QCOMPARE(frm().ShownChapter, std::int16_t(1));
        QVERIFY(waiting(v));
    }

    // ---- the design

    void design_data()
    {
        QTest::addColumn<Which>("which");
        QTest::newRow("FrmStatTav") << Tav;
        QTest::newRow("FrmStatCorvane") << Corvane;
    }
    void design()
    {
        QFETCH(Which, which);
        const bool t = which == Tav;
        // The window as its design leaves it, before any load.
        const View v = profile(which);
        QWidget *win = v.form->window();
        QCOMPARE(v.form->Caption(), QString(t ? "Tavric info" : "Corvane info"));
        QCOMPARE(v.form->ScaleWidth(), t ? 7290 : 7380);
        QCOMPARE(v.form->ScaleHeight(), t ? 5505 : 5490);
        // The client size at 15 twips to the pixel: 7290 / 15 = 486 and 5505 / 15 = 367 for Tav,
        // 7380 / 15 = 492 and 5490 / 15 = 366 for Corvane.
        QCOMPARE(win->size(), t ? QSize(486, 367) : QSize(492, 366));
        // Equal minimum, maximum and current sizes are what make the window impossible to resize.
        QCOMPARE(win->minimumSize(), win->size());
        QCOMPARE(win->maximumSize(), win->size());
        const Qt::WindowFlags flags = win->windowFlags();
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(!(flags & Qt::FramelessWindowHint));
        // The title bar carries no button and no system menu, so the return label is the visible
        // way out. A close can still come from the platform, which fullClickReturns() covers.
        for (Qt::WindowType no : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                  Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint})
            QVERIFY2(!(flags & no), qPrintable(QString::number(no, 16)));
        QVERIFY(win->windowIcon().isNull());
        // The timer is off in the design and switched on by the load; otherwise its time could run
        // while the window was merely made.
        QVERIFY(!v.TimeLoad->Enabled());
        QCOMPARE(v.TimeLoad->Interval(), 1000);
        QCOMPARE(v.lblGeneral->Caption(), QString());
        QVERIFY(v.lblLoading->Visible());
        QVERIFY(!v.PicTavric->Visible());

        // Packs four twip values into a QRect for comparison only; this is not a pixel rectangle
        // like the one geometry() returns.
        auto place = [](Control *c) { return QRect(c->Left(), c->Top(), c->Width(), c->Height()); };
        QCOMPARE(place(v.Frame1), t ? QRect(120, 0, 3255, 2895) : QRect(360, 0, 2895, 2775));
        QCOMPARE(v.Frame1->Caption(), QString("Profile picture"));
        QCOMPARE(v.Frame1->BackColor(), t ? sys::ButtonFace : sys::ActiveBorder);
        QCOMPARE(place(v.Frame2), t ? QRect(3600, 0, 3615, 5415) : QRect(3720, 0, 3615, 5415));
        QCOMPARE(v.Frame2->Caption(), QString("Personal Information"));
        QCOMPARE(place(v.Frame3), t ? QRect(0, 3000, 3495, 1935) : QRect(0, 2880, 3615, 1935));
        QCOMPARE(v.Frame3->Caption(), QString("Learning Curve"));

        // The loading caption: centred in a fixed box, or fitted and starting at the frame's edge.
        Label *ld = v.lblLoading;
        QCOMPARE(ld->parentWidget(), v.Frame1);
        QCOMPARE(ld->Caption(), QString(t ? "Loading image..." : "Loading Image..."));
        QCOMPARE(ld->Font().size, 18.0);
        QCOMPARE(ld->BackStyle(), int(BackTransparent));
        QCOMPARE(ld->ForeColor(), sys::ButtonText);
        QCOMPARE(ld->Alignment(), t ? Align::Center : Align::Left);
        QCOMPARE(ld->AutoSize(), !t);
        if (t) {
            QCOMPARE(place(ld), QRect(120, 1200, 3255, 495));
        } else {
            QCOMPARE(ld->Left(), 0);
            QCOMPARE(ld->Top(), 1080);
            // The only auto-size caption at 18 pt: it fixes the layer's pixel size for 18 pt.
            QVERIFY2(std::abs(ld->Width() - 2670) <= 8 * TwipsPerPixel, qPrintable(QString::number(ld->Width())));
            QVERIFY(ld->geometry().right() < v.Frame1->width());
        }
        // Over the portrait, which waits hidden beneath it.
        QCOMPARE(v.PicTavric->parentWidget(), v.Frame1);
        // Qt paints later siblings on top of earlier ones, so the caption's higher place among the
        // frame's children is what puts it above the portrait.
        QVERIFY(v.Frame1->children().indexOf(ld) > v.Frame1->children().indexOf(v.PicTavric));
        QCOMPARE(place(v.PicTavric), t ? QRect(480, 360, 2400, 2235) : QRect(360, 360, 2100, 2070));
        QCOMPARE(v.PicTavric->BorderStyle(), t ? 1 : 0);
        // Tav's control measures 160 x 149 pixels and its border takes 4 off each direction,
        // leaving the 156 x 145 picture. Corvane's has no border, and 2100 / 15 by 2070 / 15 is
        // exactly the 140 x 138 of its picture.
        QCOMPARE(v.PicTavric->Picture().size(), t ? QSize(156, 145) : QSize(140, 138));

        Label *g = v.lblGeneral;
        QCOMPARE(g->parentWidget(), v.Frame2);
        QCOMPARE(place(g), QRect(120, 240, 3375, 5055));
        QVERIFY(!g->AutoSize());
        QCOMPARE(g->Alignment(), Align::Left);
        QCOMPARE(g->BackStyle(), int(BackOpaque));
        QCOMPARE(g->BackColor(), sys::ButtonFace);
        QCOMPARE(g->Font().size, 8.0);

        Label *b = v.lblBack;
        QCOMPARE(b->parentWidget(), v.form->surface());
        // The label is a direct child of the form's surface, below Frame3, and is far wider than
        // its caption; labelTakesItsWholeRectangle() depends on that spare width.
        QCOMPARE(place(b), QRect(0, 5040, t ? 3435 : 3555, 240));
        QCOMPARE(b->Caption(), QString("Click here to return"));
        QCOMPARE(b->ForeColor(), colors::Blue);
        QCOMPARE(b->Alignment(), Align::Center);
        QCOMPARE(b->BackStyle(), int(BackTransparent));
        QVERIFY(!b->AutoSize());
        QCOMPARE(b->Font().size, 9.75);
        QVERIFY(!b->Font().bold);

        // The axes, 2 pixels wide in the default line colour.
        QCOMPARE(QList<int>({v.Line1->X1(), v.Line1->Y1(), v.Line1->X2(), v.Line1->Y2()}), QList<int>({120, 240, 120, 1680}));
        QCOMPARE(QList<int>({v.Line2->X1(), v.Line2->Y1(), v.Line2->X2(), v.Line2->Y2()}), QList<int>({120, 1680, 3360, 1680}));
        for (Line *l : {v.Line1, v.Line2}) {
            QCOMPARE(l->parentWidget(), v.Frame3);
            QCOMPARE(l->BorderWidth, 2);
            QCOMPARE(l->BorderColor, sys::WindowText);
        }

        // No control takes the keyboard focus.
        for (QWidget *w : win->findChildren<QWidget *>())
            QVERIFY2(w->focusPolicy() == Qt::NoFocus, qPrintable(w->objectName()));
    }

    void ratingLabels_data()
    {
        QTest::addColumn<Which>("which");
        QTest::addColumn<int>("position"); // left to right
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("designWidth");
        // The row's place in this table is also the position fetched by the test, so the rows must
        // stay in left-to-right order. Both windows share one table because their labels are laid
        // out alike.
        const struct {
            const char *caption;
            int left, width;
        } rows[] = {{"Strength", 120, 600}, {"Magic", 840, 435}, {"Defense", 1320, 600}, {"Vitality", 2040, 450},
                    {"Special", 2640, 525}};
        for (Which w : {Tav, Corvane})
            for (int i = 0; i < 5; ++i)
                QTest::addRow("%s %s", nameOf(w), rows[i].caption)
                    << w << i << QString(rows[i].caption) << rows[i].left << rows[i].width;
    }
    void ratingLabels()
    {
        QFETCH(Which, which);
        QFETCH(int, position);
        QFETCH(QString, caption);
        QFETCH(int, left);
        QFETCH(int, designWidth);
        const View v = profile(which);
        Label *l = v.ratings[position];
        QCOMPARE(l->parentWidget(), v.Frame3);
        QCOMPARE(l->Caption(), caption);
        QCOMPARE(l->Left(), left);
        // The same value as the horizontal axis, so the names hang directly beneath it.
        QCOMPARE(l->Top(), 1680);
        QVERIFY(l->AutoSize());
        QCOMPARE(l->BackStyle(), int(BackTransparent));
        QCOMPARE(l->Font().size, 8.0);
        // The width follows the font, hence 120 twips of tolerance: Strength, designed at 600, may
        // measure from 480 to 720. The checks below make sure that such a difference does not lead
        // to clipping or overlap.
        QVERIFY2(std::abs(l->Width() - designWidth) <= 8 * TwipsPerPixel, qPrintable(QString::number(l->Width())));
        QVERIFY(l->geometry().bottom() < v.Frame3->height());
        // QRect::right() is the last pixel inside the rectangle, so being less than the frame's
        // width means that the label ends within it.
        QVERIFY(l->geometry().right() < v.Frame3->width());
        // The labels stand side by side without overlapping.
        if (position < 4)
            QVERIFY(l->geometry().right() < v.ratings[position + 1]->geometry().left());
    }

    void bars_data()
    {
        QTest::addColumn<Which>("which");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("height");
        QTest::addColumn<OleColor>("colour");
        // rating, index, left, Tav height and colour, Corvane height and colour
        const struct {
            // Only a part of the row's name; the test finds the bar by index. The rows run from
            // left to right while the index column reads 0, 2, 1, 3, 4.
            const char *rating;
            int index, left, tavHeight;
            OleColor tavColour;
            int corvHeight;
            OleColor corvColour;
        } rows[] = {
            {"Strength", 0, 240, 615, 0x000000FF, 615, 0x000000FF},
            {"Magic", 2, 840, 1455, 0x00FF0000, 255, 0x000000FF},
            {"Defense", 1, 1440, 855, 0x000000FF, 1455, 0x00FF0000},
            {"Vitality", 3, 2040, 975, 0x000000FF, 735, 0x000000FF},
            {"Special", 4, 2640, 255, 0x000000FF, 735, 0x000000FF},
        };
        for (const auto &r : rows) {
            QTest::addRow("FrmStatTav %s ShpStat(%d)", r.rating, r.index) << Tav << r.index << r.left << r.tavHeight << r.tavColour;
            QTest::addRow("FrmStatCorvane %s ShpStat(%d)", r.rating, r.index)
                << Corvane << r.index << r.left << r.corvHeight << r.corvColour;
        }
    }
    void bars()
    {
        QFETCH(Which, which);
        QFETCH(int, index);
        QFETCH(int, left);
        QFETCH(int, height);
        QFETCH(OleColor, colour);
        // The graph is fixed design: the same at the first opening and after a return.
        for (int opening = 1; opening <= 2; ++opening) {
            QVERIFY(open(which, How::MenuByKeyboard));
            const View v = profile(which);
            QCOMPARE(int(v.ShpStat.size()), 5);
            Shape *s = v.ShpStat[index];
            // The vector holds pointers, so the element is checked for null before its properties
            // are read.
            QVERIFY(s);
            QCOMPARE(s->Index, index);
            QCOMPARE(s->parentWidget(), v.Frame3);
            QCOMPARE(s->Left(), left);
            QCOMPARE(s->Width(), 375);
            QCOMPARE(s->Height(), height);
            // All bars stand on one base line at 1695, one pixel below the axis at 1680, and grow
            // upwards: a height of 615 gives a top of 1080, and 1455 gives 240.
            QCOMPARE(s->Top(), 1695 - height);
            QCOMPARE(s->BackStyle, int(BackOpaque));
            QCOMPARE(s->BackColor, colour);
            QCOMPARE(s->FillStyle, int(FillDownwardDiagonal));
            QCOMPARE(s->FillColor, OleColor(0x00404040));
            QCOMPARE(s->BorderColor, OleColor(0x00404040));
            QCOMPARE(s->BorderStyle, 1);
            QCOMPARE(s->BorderWidth, 1);
            // One blue bar per window, the tallest, reaching the top of the vertical axis.
            int blue = 0;
            // Goes over all five bars in every row, whichever one the row is about, so a second
            // blue bar is found even if that bar's own row is not run.
            for (Shape *b : v.ShpStat)
                if (b->BackColor == colors::Blue) {
                    ++blue;
                    QCOMPARE(b->Height(), 1455);
                    QCOMPARE(b->Top(), v.Line1->Y1());
                }
            QCOMPARE(blue, 1);
            clickBack(v);
            // The window has to be gone before the next pass, or the menu of the disabled main
            // window would not open it again.
            QVERIFY(!exists(which));
        }
    }

    // What a person sees of a bar: its colour hatched with dark grey lines running down from
    // left to right, inside a dark grey border.
    void barsPaintHatchedOverTheirColour_data()
    {
        QTest::addColumn<Which>("which");
        QTest::addColumn<int>("index");
        for (Which w : {Tav, Corvane})
            for (int i = 0; i < 5; ++i)
                QTest::addRow("%s ShpStat(%d)", nameOf(w), i) << w << i;
    }
    void barsPaintHatchedOverTheirColour()
    {
        QFETCH(Which, which);
        QFETCH(int, index);
        QVERIFY(open(which, How::LabelLeft));
        const View v = profile(which);
        Shape *s = v.ShpStat[index];
        // The frame is painted into an image, so the bar is seen with whatever is drawn over it.
        // RGB32 gives opaque pixels, which compare directly with the values from qRgb() and
        // QColor::rgb().
        const QImage img = v.Frame3->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect r = s->geometry();
        const QRgb grey = qRgb(0x40, 0x40, 0x40), back = resolve(s->BackColor).rgb();
        for (int x = r.left(); x <= r.right(); ++x)
            QCOMPARE(img.pixel(x, r.top()), grey);
        // Stops short of the bottom because the horizontal axis, 2 pixels wide, crosses the foot
        // of the bar there and would be mistaken for part of it.
        for (int y = r.top(); y < r.bottom() - 3; ++y) {
            QCOMPARE(img.pixel(r.left(), y), grey);
            QCOMPARE(img.pixel(r.right(), y), grey);
        }
        // Inside, above the horizontal axis: only the two colours, and a hatch line runs down to
        // the right (a grey pixel's lower-right neighbour is grey too).
        int greys = 0, backs = 0, diagonal = 0;
        // The right limit leaves out one more column than the border needs, so that the
        // lower-right neighbour read below is still an inner pixel. On the border it would be grey
        // anyway and pass for a hatch line.
        for (int y = r.top() + 1; y < r.bottom() - 3; ++y)
            for (int x = r.left() + 1; x < r.right() - 1; ++x) {
                const QRgb p = img.pixel(x, y);
                QVERIFY2(p == grey || p == back, qPrintable(QString("pixel %1,%2 is %3").arg(x).arg(y).arg(p, 0, 16)));
                if (p == grey) {
                    ++greys;
                    // Adds 1 when the neighbour is grey. If the lines ran down to the left
                    // instead, grey pixels would lack such neighbours and the sum would fall
                    // behind greys.
                    diagonal += img.pixel(x + 1, y + 1) == grey;
                } else {
                    ++backs;
                }
            }
        // Shows that there is a hatch at all and that the bar's own colour still prevails; without
        // it, a bar with no grey inside would pass the next check as 0 equals 0.
        QVERIFY(greys > 0 && backs > greys);
        QCOMPARE(diagonal, greys);
    }

    // ---- the sheets

    void sheet_data()
    {
        QTest::addColumn<Which>("which");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("FrmStatTav") << Tav << TavSheet;
        QTest::newRow("FrmStatCorvane") << Corvane << CorvaneSheet;
    }
    void sheet()
    {
        QFETCH(Which, which);
        QFETCH(QStringList, lines);
        QVERIFY(open(which, How::LabelLeft));
        const QString s = profile(which).lblGeneral->Caption();
        QCOMPARE(s, lines.join(CrLf));
        // The following checks look at the form of the text on its own terms: 17 lines need 16
        // breaks, and with no break at the end the last line is not followed by an empty one.
        QCOMPARE(s.count(CrLf), 16);
        QVERIFY(!s.endsWith(CrLf));
        QString bare = s;
        // With every CR LF pair taken out, a CR or LF still present must have stood alone.
        bare.remove(CrLf);
        QVERIFY2(!bare.contains('\r') && !bare.contains('\n'), "a line break that is not CR LF");
        const QStringList got = s.split(CrLf);
        QCOMPARE(got.size(), 17);
        QList<int> empty;
        for (int i = 0; i < got.size(); ++i) {
            // Collected as line numbers counted from 1, so the result reads 6, 12 and 15: the
            // blank lines before the knight section, the bio and the history.
            if (got[i].isEmpty())
                empty << i + 1;
            QVERIFY2(!got[i].contains("  "), qPrintable(QString("two blanks in line %1").arg(i + 1)));
            QVERIFY2(got[i] == got[i].trimmed(), qPrintable(QString("line %1 starts or ends with a blank").arg(i + 1)));
        }
        QCOMPARE(empty, QList<int>({6, 12, 15}));
        // The same sheet at the next opening, built anew.
        clickBack(profile(which));
        // Opened through the menu this time, so both routes have to lead to the same text, and a
        // sheet that was appended to instead of rebuilt would come out twice as long.
        QVERIFY(open(which, How::MenuByMouse));
        QCOMPARE(profile(which).lblGeneral->Caption(), lines.join(CrLf));
    }

    // The sheet label wraps its long lines within its width.
    void sheetWrapsWithinItsLabel()
    {
        QVERIFY(open(Tav, How::LabelLeft));
        Label *g = profile(Tav).lblGeneral;
        const QFontMetrics fm(g->font());
        // The height of 100000 is simply more than the text can need, so only the width restrains
        // the layout and the result tells how tall the wrapped text is.
        const QRect need = fm.boundingRect(QRect(0, 0, g->width(), 100000), Qt::TextWordWrap, displayText(g->Caption()));
        QVERIFY(need.width() <= g->width());
        // The sheet has 17 lines of its own; a height above 17 rows means that long ones were
        // broken over several rows.
        QVERIFY(need.height() > 17 * fm.height());
    }

    // ---- the portrait reveal

    void portraitTiming_data()
    {
        QTest::addColumn<Script>("script");
        // The shortest time after which a timer fires here, however small its Interval. After
        // Corvane's reveal the interval is 1, yet the reveal is expected at S ms and not before,
        // so the scripts wait S - 1 and then 1.
        const int S = ShortestInterval;
        // The pair wait(999), wait(1) pins the reveal to the exact millisecond. The 5000 ms that
        // follow would let a timer left running tick several more times.
        QTest::newRow("Tavric: 1000 ms, not before; once")
            << Script{openT(), wait(999), is(Step::Waiting), wait(1), is(Step::Revealed), delay(1000), wait(5000),
                      is(Step::Revealed), delay(1000)};
        // Tavric's reveal leaves the shared delay alone, so the third opening has to wait just as
        // long as the first.
        QTest::newRow("Tavric again and again: always 1000 ms")
            << Script{openT(), wait(1000), is(Step::Revealed), is(Step::Back), openT(), wait(999), is(Step::Waiting),
                      wait(1), is(Step::Revealed), is(Step::Back), openT(), wait(999), is(Step::Waiting), wait(1),
                      is(Step::Revealed), delay(1000)};
        // The delay is still 1000 at 999 ms and is 1 after the reveal, which shows that the reveal
        // changes it and not the load.
        QTest::newRow("Corvane: 1000 ms, then the delay is 1")
            << Script{openC(), wait(999), is(Step::Waiting), delay(1000), wait(1), is(Step::Revealed), delay(1)};
        QTest::addRow("after Corvane's reveal both reveal at the shortest interval (%d ms)", S)
            << Script{openC(), wait(1000), is(Step::Revealed), is(Step::Back), openT(), wait(S - 1), is(Step::Waiting),
                      wait(1), is(Step::Revealed), is(Step::Back), openC(), wait(S - 1), is(Step::Waiting), wait(1),
                      is(Step::Revealed), is(Step::Back), openT(), wait(S), is(Step::Revealed), delay(1)};
        // The delay changes only with Corvane's reveal, so leaving at 999 ms, one short of it,
        // must keep 1000 for both windows. Only the last opening, which does reveal, ends with 1.
        QTest::newRow("returning from Corvane before its reveal leaves 1000")
            << Script{openC(), wait(999), is(Step::Back), delay(1000), wait(5000), is(Step::OldUntouched), delay(1000),
                      openT(), wait(999), is(Step::Waiting), wait(1), is(Step::Revealed), is(Step::Back), openC(),
                      wait(999), is(Step::Waiting), wait(1), is(Step::Revealed), delay(1)};
        QTest::newRow("Corvane closed by the platform before its reveal leaves 1000")
            << Script{openC(), wait(500), is(Step::Close), wait(5000), is(Step::OldUntouched), delay(1000)};
        // 600 + 400 is the moment the first window's timer would have fired. The second opening
        // starts right then and must still wait its full 1000 ms, with nothing carried over.
        QTest::newRow("returning from Tavric before the reveal: no late tick, the next opening its own")
            << Script{openT(), wait(600), is(Step::Back), wait(400), is(Step::OldUntouched), openT(), wait(999),
                      is(Step::Waiting), wait(1), is(Step::Revealed)};
        QTest::newRow("returning at once: no tick ever")
            << Script{openT(), is(Step::Back), wait(10000), is(Step::OldUntouched), openC(), is(Step::Back),
                      wait(10000), is(Step::OldUntouched), delay(1000)};
    }
    void portraitTiming()
    {
        QFETCH(Script, script);
        // Kept across steps: Open fills it in, and the later steps act on that window until the
        // next Open. Scripts therefore have to start with an Open.
        View v;
        Which which = Tav;
        // What is left of the window the last return unloaded, kept from deletion so that a
        // stray tick would show on it.
        KeepAlive keepAlive;
        QPointer<Label> oldLoading;
        QPointer<Image> oldPortrait;
        int n = 0;
        for (const Step &s : script) {
            // The step's number, counted from 1, goes into the failure messages, because one data
            // row holds many steps of the same kind.
            const QByteArray at = "step " + QByteArray::number(++n);
            switch (s.kind) {
            case Step::Open:
                which = Which(s.value);
                QVERIFY2(open(which, How::LabelLeft), at);
                v = profile(which);
                // Compared with the shared value at the time of opening, so it is 1 after
                // Corvane's reveal, even though the timer then fires no sooner than the shortest
                // interval.
                QCOMPARE(v.TimeLoad->Interval(), int(Module1::PortraitDelay));
                break;
            case Step::Wait:
                ManualClock::advance(s.value);
                break;
            case Step::Back:
            case Step::Close:
                // The pointers are taken and the form handed to keepAlive before the window goes;
                // afterwards the unload would already have set the deletion going.
                oldLoading = v.lblLoading;
                oldPortrait = v.PicTavric;
                keepAlive.keep(v.form);
                if (s.kind == Step::Back)
                    clickBack(v);
                else
                    v.form->window()->close();
                // Checked straight after the gesture with no wait, so the unload has to be
                // complete when the release or the close returns.
                QVERIFY2(!exists(which), at);
                QVERIFY2(frm().Enabled(), at);
                break;
            case Step::Waiting:
                // exists() comes first and cuts the expression short, so the controls in v are not
                // read when the window has gone.
                QVERIFY2(exists(which) && waiting(v), at);
                break;
            case Step::Revealed:
                QVERIFY2(exists(which) && revealed(v), at);
                break;
            case Step::Delay:
                QVERIFY2(Module1::PortraitDelay == s.value, at + ": " + QByteArray::number(Module1::PortraitDelay));
                break;
            case Step::OldUntouched:
                // Proves that the objects were really kept. A label already destroyed could show
                // no late tick, and the check below would have nothing to look at.
                QVERIFY2(oldLoading && oldPortrait, at + ": objects already gone");
                // The unloaded window must stay in its loading state: a tick after the unload
                // would hide the caption and show the portrait.
                QVERIFY2(oldLoading->Visible() && !oldPortrait->Visible(), at);
                break;
            }
        }
    }

    // ---- the return label

    void pressReleasedOffTheLabel_data()
    {
        QTest::addColumn<Which>("which");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QString>("where");
        // Two windows, three buttons and three release points make 18 rows.
        for (Which w : {Tav, Corvane})
            for (const auto &[b, bn] : {std::pair{Qt::LeftButton, "left"}, std::pair{Qt::RightButton, "right"},
                                        std::pair{Qt::MiddleButton, "middle"}})
                for (const char *where : {"the sheet", "the graph", "outside the window"})
                    QTest::addRow("%s, %s, released over %s", nameOf(w), bn, where) << w << b << QString(where);
    }
    void pressReleasedOffTheLabel()
    {
        QFETCH(Which, which);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QString, where);
        QVERIFY(open(which, How::LabelLeft));
        const View v = profile(which);
        sound::clearRequests();
        QWindow *w = winOf(v);
        const QPoint off = where == "the sheet" ? centreOf(v.lblGeneral)
                           : where == "the graph" ? centreOf(v.Frame3)
                                                  : Outside;
        QTest::mouseMove(w, centreOf(v.lblBack));
        QTest::mousePress(w, button, {}, centreOf(v.lblBack));
        // Red means that the button is down on the label. It is tied to the press and not to where
        // the pointer is, so moving off leaves it red and only the release turns it blue.
        QCOMPARE(v.lblBack->ForeColor(), colors::Red);
        QTest::mouseMove(w, off);
        QCOMPARE(v.lblBack->ForeColor(), colors::Red);
        QTest::mouseRelease(w, button, {}, off);
        QCOMPARE(v.lblBack->ForeColor(), colors::Blue);
        // A release off the label has to undo the press completely: no sound, no unload, and the
        // main window still disabled.
        QVERIFY(sound::requests().empty());
        QVERIFY(exists(which));
        QVERIFY(v.form->Loaded() && v.form->window()->isVisible());
        QVERIFY(!frm().Enabled());
        // Still a working return label: a click now returns.
        clickBack(v);
        QVERIFY(!exists(which));
        QVERIFY(frm().Enabled());
    }

    void fullClickReturns_data()
    {
        QTest::addColumn<Which>("which");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("afterReveal");
        QTest::addColumn<bool>("byPlatform"); // closed by the window manager or Alt+F4 instead
        for (Which w : {Tav, Corvane}) {
            QTest::addRow("%s, left click, waiting", nameOf(w)) << w << Qt::LeftButton << false << false;
            QTest::addRow("%s, left click, revealed", nameOf(w)) << w << Qt::LeftButton << true << false;
            QTest::addRow("%s, right click", nameOf(w)) << w << Qt::RightButton << true << false;
            QTest::addRow("%s, middle click", nameOf(w)) << w << Qt::MiddleButton << false << false;
            // NoButton is a filler, as the test does not read the button when byPlatform is set.
            QTest::addRow("%s, platform close, waiting", nameOf(w)) << w << Qt::NoButton << false << true;
            QTest::addRow("%s, platform close, revealed", nameOf(w)) << w << Qt::NoButton << true << true;
        }
    }
    void fullClickReturns()
    {
        QFETCH(Which, which);
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, afterReveal);
        QFETCH(bool, byPlatform);
        QVERIFY(open(which, How::LabelLeft));
        const View v = profile(which);
        if (afterReveal) {
            ManualClock::advance(1000);
            QVERIFY(revealed(v));
        }
        // Read after the optional reveal, since Corvane's reveal has by then set it to 1. What is
        // tested is that the return itself leaves the value as it found it.
        const std::int16_t delayBefore = Module1::PortraitDelay;
        sound::clearRequests();
        // Installed only now, so the opening is not observed, and after the record has been
        // cleared, so that its sound count starts from zero.
        HideWatch watch(v.form->window());
        // Turns null by itself when the window is deleted, which lets the checks after the return
        // tell hidden from destroyed without touching a dead object.
        const QPointer<QWidget> window = v.form->window();

        if (byPlatform) {
            // The window goes through the form's own unload, not through Qt's closing, so close()
            // returns false although the window is on its way out.
            QVERIFY(!window->close()); // the form decides; the close event itself is refused
        } else {
            QTest::mouseMove(winOf(v), centreOf(v.lblBack));
            QTest::mousePress(winOf(v), button, {}, centreOf(v.lblBack));
            QVERIFY(exists(which)); // the press alone does not return
            QTest::mouseRelease(winOf(v), button, {}, centreOf(v.lblBack));
        }

        // The return: one click sound, then the main window enabled, then the window gone.
        QCOMPARE(watch.hides, 1);
        QCOMPARE(watch.sounds, size_t(1));
        // The order matters to the user: if the profile window vanished while the main window was
        // still disabled, the platform could activate some other program's window instead.
        QVERIFY2(watch.mainEnabled, "the main window was still disabled when the window went");
        QVERIFY(watch.stillLoaded);
        QCOMPARE(sound::requests().size(), size_t(1));
        QCOMPARE(QString::fromStdString(sound::requests()[0].name), Module1::ClickSoundPath);
        QCOMPARE(sound::requests()[0].flags, std::uint32_t(SND_FILENAME | SND_ASYNC));
        QVERIFY(frm().Enabled());
        QVERIFY(!exists(which));
        QCOMPARE(App::forms().size(), size_t(1));
        // Deletion is deferred, so at this point the window may still exist; it must only be out
        // of sight. After settle() it has to be gone.
        QVERIFY(!window || !window->isVisible());
        QCOMPARE(Module1::PortraitDelay, delayBefore);
        settle();
        QVERIFY2(!window, "the window outlived its unload");

        // The main window answers again, and the next opening loads the window anew.
        sound::clearRequests();
        QVERIFY(open(which, How::LabelLeft));
        QCOMPARE(sound::requests().size(), size_t(1));
        const View again = profile(which);
        QVERIFY(waiting(again));
        // 1000, except for the Corvane rows that revealed first, where the new window loads with
        // the delay of 1.
        QCOMPARE(again.TimeLoad->Interval(), int(Module1::PortraitDelay));
        QCOMPARE(again.lblBack->ForeColor(), colors::Blue);
        QCOMPARE(again.lblGeneral->Caption(), (which == Tav ? TavSheet : CorvaneSheet).join(CrLf));
        QCOMPARE(again.form->Top(), which == Tav ? 4740.0f : 4747.5f);
    }

    // Between press and release the label stays red wherever the pointer goes, back over the
    // label included, and a release back over it is a click.
    void pressDraggedOffAndBackIsAClick()
    {
        QVERIFY(open(Corvane, How::LabelLeft));
        const View v = profile(Corvane);
        sound::clearRequests();
        QWindow *w = winOf(v);
        QTest::mouseMove(w, centreOf(v.lblBack));
        QTest::mousePress(w, Qt::LeftButton, {}, centreOf(v.lblBack));
        // The pointer goes out of the window, over another control and then back, so the label has
        // to keep its pressed state through both kinds of leaving.
        QTest::mouseMove(w, Outside);
        QTest::mouseMove(w, centreOf(v.Frame1));
        QCOMPARE(v.lblBack->ForeColor(), colors::Red);
        // Released 3 pixels in from the label's corner and not where it was pressed: what makes it
        // a click is being inside the label, not returning to the same point.
        QTest::mouseMove(w, v.lblBack->mapTo(v.form->window(), QPoint(3, 3)));
        QTest::mouseRelease(w, Qt::LeftButton, {}, v.lblBack->mapTo(v.form->window(), QPoint(3, 3)));
        QVERIFY(!exists(Corvane));
        QCOMPARE(sound::requests().size(), size_t(1));
        QVERIFY(frm().Enabled());
    }

    // The label takes the mouse over its whole rectangle, past the ends of its centred caption;
    // the window around it does not return.
    void labelTakesItsWholeRectangle_data()
    {
        QTest::addColumn<Which>("which");
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("returns");
        for (Which w : {Tav, Corvane}) {
            QTest::addRow("%s, left end", nameOf(w)) << w << QString("left end") << true;
            QTest::addRow("%s, right end", nameOf(w)) << w << QString("right end") << true;
            QTest::addRow("%s, just below", nameOf(w)) << w << QString("below") << false;
            QTest::addRow("%s, portrait frame", nameOf(w)) << w << QString("Frame1") << false;
            QTest::addRow("%s, sheet", nameOf(w)) << w << QString("sheet") << false;
            QTest::addRow("%s, a bar", nameOf(w)) << w << QString("bar") << false;
        }
    }
    void labelTakesItsWholeRectangle()
    {
        QFETCH(Which, which);
        QFETCH(QString, where);
        QFETCH(bool, returns);
        QVERIFY(open(which, How::LabelLeft));
        const View v = profile(which);
        QWidget *top = v.form->window();
        const QRect r = v.lblBack->geometry();
        // The two ends lie one pixel inside the label's edges, where the centred caption leaves it
        // blank, and "below" is in the second row of pixels beneath it. The last case falls to
        // ShpStat[2], the Magic bar.
        const QPoint p = where == "left end"    ? v.lblBack->mapTo(top, QPoint(1, r.height() / 2))
                         : where == "right end" ? v.lblBack->mapTo(top, QPoint(r.width() - 2, r.height() / 2))
                         : where == "below"     ? v.lblBack->mapTo(top, QPoint(r.width() / 2, r.height() + 1))
                         : where == "Frame1"    ? centreOf(v.Frame1)
                         : where == "sheet"     ? centreOf(v.lblGeneral)
                                                : centreOf(v.ShpStat[2]);
        // The point must be inside the window; beyond it, the rows that expect no return would
        // pass without having clicked on anything.
        QVERIFY(top->rect().contains(p));
        pressAndRelease(winOf(v), p, p, Qt::LeftButton);
        // Both results follow the one flag: either the window is gone and the main window enabled,
        // or neither has happened.
        QCOMPARE(!exists(which), returns);
        QCOMPARE(frm().Enabled(), returns);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_profiles)
#include "tst_profiles.moc"
