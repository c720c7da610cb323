// The main window's hover highlight, driven by mouse events at the pixel positions of the
// labels and of the surfaces around them, through QTest's QWindow overloads: the path a real
// pointer takes, with Qt's own hit-testing and its implicit grab while a button is held.
//
// Each row is a path of pointer steps on a freshly loaded main window and the highlight it
// leaves: which of the seven labels are yellow and what HoverLabel names.
#include "shell/frmmain.h"
#include "shell/module1.h"
#include "windows/frmstat.h"

#include <QApplication>
#include <QMenuBar>
#include <QtTest>

using namespace forms;

#include "guidetest.h"

using namespace guidetest;

namespace {

struct Step {
    enum Kind { Move, Press, Release, Click, Disable, Enable, Wait } kind = Move;
    QString place;
    Qt::MouseButton button = Qt::NoButton;
    Qt::KeyboardModifiers keys = Qt::NoModifier;
};
using Path = QList<Step>;

Step move(const char *place, Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    return {Step::Move, QString::fromLatin1(place), Qt::NoButton, keys};
}
Step press(const char *place, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    return {Step::Press, QString::fromLatin1(place), b, keys};
}
Step release(const char *place, Qt::MouseButton b = Qt::LeftButton)
{
    return {Step::Release, QString::fromLatin1(place), b, Qt::NoModifier};
}
Step click(const char *place) { return {Step::Click, QString::fromLatin1(place), Qt::LeftButton, Qt::NoModifier}; }
Step step(Step::Kind k) { return {k, QString(), Qt::NoButton, Qt::NoModifier}; }

} // namespace

Q_DECLARE_METATYPE(Path)

namespace {

FrmMain &frm() { return FrmMain::instance(); }
QWindow *win() { return frm().window()->windowHandle(); }

// The seven labels in the order of their ids 1 to 7.
const char *const HoverLabels[] = {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label8"};

Label *label(const char *name) { return frm().window()->findChild<Label *>(QString::fromLatin1(name)); }

// The highlight as the rows write it: one character per id, Y for yellow, . for button face,
// anything else (another colour) as ?.
QString highlight()
{
    QString s;
    for (const char *name : HoverLabels) {
        const OleColor c = label(name)->BackColor();
        s += c == colors::Yellow ? QLatin1Char('Y') : c == sys::ButtonFace ? QLatin1Char('.') : QLatin1Char('?');
    }
    return s;
}

// Places the rows name. A control's name alone is the middle of that control; where the middle
// of a surface is covered by its controls, the table names a free point of it, in pixels from
// the control's top-left. "Outside" is beyond the window's top-left corner.
struct FreePoint {
    const char *place;
    const char *control;
    int dx, dy;
};
const FreePoint FreePoints[] = {
    {"FrCharacter", "FrCharacter", 60, 54},         // between the two names
    {"FrCharacter caption", "FrCharacter", 30, 3},  // on the caption text
    {"FrMaps", "FrMaps", 60, 48},                   // the strip between Label3 and Label4
    {"FrMaps caption", "FrMaps", 30, 3},
    {"FrMaps left border", "FrMaps", 0, 100},
    {"FrMap", "FrMap", 196, 100},                   // between the map box and the walkthrough
    {"FrMap caption", "FrMap", 15, 3},
    {"Shape1", "Shape1", 82, 86},                   // inside the legend box, off its captions
    {"Shape1 border", "Shape1", 150, 0},      // its top edge, right of Label9
    {"Shape2", "Shape2", 3, 40},                    // inside the red box, left of Label7
    {"PicMap border", "PicMap", 0, 80},             // the box's edge, which the map image leaves
    {"PictureTav", "PictureTav", 10, 20},
    {"PictureCorv", "PictureCorv", 10, 20},
    {"lbltxt", "lbltxt", 100, 200},                 // below the walkthrough text's last line
};

QPoint placeAt(const QString &place)
{
    QWidget *const top = frm().window();
    if (place == QLatin1String("Outside"))
        return QPoint(-20, -20);
    if (place == QLatin1String("menu bar")) {
        // Right of the last menu: the bar itself, which is not part of the client area.
        QMenuBar *bar = frm().menuBar();
        return bar->mapTo(top, QPoint(bar->width() - 10, bar->height() / 2));
    }
    const QWidget *const client = frm().surface();
    auto within = [&](const char *name) { return top->findChild<QWidget *>(QString::fromLatin1(name))->geometry(); };
    if (place == QLatin1String("Form")) // the strip between the character panel and the map panel
        return client->mapTo(top, QPoint((within("FrCharacter").right() + 1 + within("FrMap").left()) / 2, 50));
    if (place == QLatin1String("Form bottom")) // the strip between the chapter list and the title line
        return client->mapTo(top, QPoint(50, (within("FrMaps").bottom() + 1 + within("Label10").top()) / 2));
    if (place == QLatin1String("Form right")) // right of the map panel
        return client->mapTo(top, QPoint((within("FrMap").right() + 1 + client->width()) / 2, 100));

    // "Name@dx,dy" is a point of a control given in pixels from its top-left.
    QString name = place;
    QPoint offset(-1, -1);
    if (const qsizetype at = place.indexOf(QLatin1Char('@')); at >= 0) {
        name = place.left(at);
        const QStringList xy = place.mid(at + 1).split(QLatin1Char(','));
        offset = QPoint(xy.value(0).toInt(), xy.value(1).toInt());
    }
    for (const FreePoint &f : FreePoints)
        if (offset == QPoint(-1, -1) && name == QLatin1String(f.place)) {
            name = QString::fromLatin1(f.control);
            offset = QPoint(f.dx, f.dy);
        }
    QWidget *const w = top->findChild<QWidget *>(name);
    if (!w)
        qFatal("no control named %s", qPrintable(name));
    if (offset == QPoint(-1, -1))
        offset = w->rect().center();
    if (!w->rect().contains(offset))
        qFatal("%s lies outside %s", qPrintable(place), qPrintable(name));
    const QPoint p = w->mapTo(top, offset);
    // The point must really lie on what the row names, whatever the fonts make of the labels'
    // sizes: on the control itself (or a picture box's inside), on a shape's container, since a
    // shape is no target; a hidden control is the one place where something else is expected.
    if (w->isVisible()) {
        const QWidget *hit = top->childAt(p);
        const QWidget *expected = qobject_cast<Shape *>(w) ? w->parentWidget() : w;
        const bool inside = hit && hit->objectName().isEmpty() && hit->parentWidget() == expected;
        if (hit != expected && !inside)
            QTest::qFail(qPrintable(QStringLiteral("%1 is covered by %2").arg(place, hit ? hit->objectName() : "nothing")),
                         __FILE__, __LINE__);
    }
    return p;
}

// Buttons a row left held down; released before the window goes, so the next row starts
// with none.
Qt::MouseButtons held;

void run(const Step &s)
{
    switch (s.kind) {
    case Step::Move:
        QTest::mouseEvent(QTest::MouseMove, win(), Qt::NoButton, s.keys, placeAt(s.place));
        break;
    case Step::Press:
        // The pointer gets there first, as a hand on a mouse brings it.
        QTest::mouseEvent(QTest::MouseMove, win(), Qt::NoButton, s.keys, placeAt(s.place));
        QTest::mousePress(win(), s.button, s.keys, placeAt(s.place));
        held |= s.button;
        break;
    case Step::Release:
        QTest::mouseMove(win(), placeAt(s.place));
        QTest::mouseRelease(win(), s.button, s.keys, placeAt(s.place));
        held &= ~s.button;
        break;
    case Step::Click:
        QTest::mouseMove(win(), placeAt(s.place));
        QTest::mouseClick(win(), s.button, s.keys, placeAt(s.place));
        break;
    case Step::Disable:
        frm().Enabled(false);
        break;
    case Step::Enable:
        frm().Enabled(true);
        break;
    case Step::Wait:
        // Long enough for several sprite ticks.
        ManualClock::advance(1000);
        break;
    }
}


// The places where a move touches nothing of the highlight in chapter 1: controls without
// mouse-move handling, the window's menu bar, and the world outside the window.
const char *const Inert[] = {
    "PictureTav", "PictureCorv", "PicMap border", "lblAboutBoss", "Label9", "Label7", "Label10",
    "lblLegend(0)", "lblLegend(1)", "lblLegend(2)", "lblLegend(3)", "PicShop", "PicTresure",
    "PicEnterance", "PicExit", "menu bar", "Outside",
};

// The places where a move takes the highlight away in chapter 1: the window's own client
// area, the three frames (caption and border included), the shapes that let the moves through
// to their frame, and the walkthrough text; the chapter-1 map image has a row of its own.
const char *const Resetting[] = {
    "Form", "Form bottom", "Form right", "FrCharacter", "FrCharacter caption", "FrMaps", "FrMaps caption",
    "FrMaps left border", "FrMap", "FrMap caption", "Shape1", "Shape1 border", "Shape2", "lbltxt",
};

} // namespace

class tst_hover : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ManualClock::install();
        App::setQuitHandler([] {});
    }

    // Every row starts on a main window just created and loaded, as the program shows it.
    void init()
    {
        Module1::CurrentChapter = 1;
        frm().Show();
        QVERIFY(QTest::qWaitForWindowExposed(win()));
        // Park the pointer off the window, so the row's first move is a move to a new place.
        QTest::mouseMove(win(), QPoint(-40, -40));
    }
    void cleanup()
    {
        for (const Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (held & b)
                QTest::mouseRelease(win(), b, Qt::NoModifier, QPoint(-40, -40));
        held = Qt::NoButton;
        if (FrmStatTav::exists())
            FrmStatTav::instance().Unload();
        if (FrmMain::exists())
            frm().Unload();
        settle();
    }

    void paths_data()
    {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<Path>("path");
        QTest::addColumn<QString>("yellow"); // ids 1..7: Label1 Label2 Label3 Label4 Label5 Label6 Label8
        QTest::addColumn<int>("hoverLabel");

        QTest::newRow("at start") << 1 << Path{} << "......." << 0;
        QTest::newRow("frames and form at start change nothing")
            << 1 << Path{move("FrMaps"), move("FrCharacter"), move("Form"), move("FrMap")} << "......." << 0;

        // Each label writes its own id; Label8 is number 7.
        for (int id = 1; id <= 7; ++id) {
            const char *name = HoverLabels[id - 1];
            QString yellow(7, QLatin1Char('.'));
            yellow[id - 1] = QLatin1Char('Y');
            QTest::addRow("frame to %s", name) << 1 << Path{move(id <= 2 ? "FrCharacter" : "FrMaps"), move(name)}
                                              << yellow << id;
            QTest::addRow("frame to %s and back", name)
                << 1 << Path{move(id <= 2 ? "FrCharacter" : "FrMaps"), move(name), move(id <= 2 ? "FrCharacter" : "FrMaps")}
                << "......." << 0;
        }
        QTest::newRow("moves within the label keep it")
            << 1 << Path{move("FrMaps"), move("Label4"), move("Label4@1,1"), move("Label4@20,8")} << "...Y..." << 4;

        // Straight from one label to another: the first keeps its yellow, unnamed.
        QTest::newRow("jump Label3 to Label4") << 1 << Path{move("Label3"), move("Label4")} << "..YY..." << 4;
        QTest::newRow("jump, then the frame restores the last only")
            << 1 << Path{move("Label3"), move("Label4"), move("FrMaps")} << "..Y...." << 0;
        QTest::newRow("jump, then over the first label and off it again")
            << 1 << Path{move("Label3"), move("Label4"), move("FrMaps"), move("Label3"), move("FrMaps")} << "......." << 0;
        QTest::newRow("jump across panels, Label1 to Label8")
            << 1 << Path{move("Label1"), move("Label8")} << "Y.....Y" << 7;
        QTest::newRow("jump across panels, then the window restores Label8")
            << 1 << Path{move("Label1"), move("Label8"), move("Form")} << "Y......" << 0;
        QTest::newRow("jump through all seven")
            << 1
            << Path{move("Label1"), move("Label2"), move("Label3"), move("Label4"), move("Label5"), move("Label6"),
                    move("Label8"), move("lbltxt")}
            << "YYYYYY." << 0;

        for (const char *place : Inert)
            QTest::addRow("Label3 to %s keeps it", place) << 1 << Path{move("Label3"), move(place)} << "..Y...." << 3;
        QTest::newRow("Label1 to PictureTav keeps it") << 1 << Path{move("Label1"), move("PictureTav")} << "Y......" << 1;
        for (const char *place : Resetting)
            QTest::addRow("Label3 to %s resets", place) << 1 << Path{move("Label3"), move(place)} << "......." << 0;

        // The map: in chapter 1 the image covers the placeholder and resets; in chapters 2 to 5
        // the image is hidden, and the placeholder beneath it has no mouse-move handling.
        QTest::newRow("chapter 1 map image resets") << 1 << Path{move("Label3"), move("PicChap1Map")} << "......." << 0;
        for (int chapter = 2; chapter <= 5; ++chapter)
            QTest::addRow("chapter %d placeholder keeps it", chapter)
                << chapter << Path{move("Label3"), move("PicMap")} << "..Y...." << 3;
        // The boss link is hidden in chapters 2 to 5: the move falls through to the map panel.
        QTest::newRow("chapter 2 hidden boss link passes to FrMap")
            << 2 << Path{move("Label3"), move("lblAboutBoss")} << "......." << 0;
        QTest::newRow("chapter 2 walkthrough text resets") << 2 << Path{move("Label3"), move("lbltxt")} << "......." << 0;

        // Modifier keys change nothing.
        QTest::newRow("Shift on the label") << 1 << Path{move("FrMaps"), move("Label4", Qt::ShiftModifier)} << "...Y..." << 4;
        QTest::newRow("Ctrl on the frame")
            << 1 << Path{move("Label4"), move("FrMaps", Qt::ControlModifier)} << "......." << 0;
        QTest::newRow("Alt on the label and the window")
            << 1 << Path{move("Label5", Qt::AltModifier), move("Form", Qt::AltModifier)} << "......." << 0;
        QTest::newRow("Shift+Ctrl+Alt jump")
            << 1
            << Path{move("Label3", Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier),
                    move("Label4", Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)}
            << "..YY..." << 4;

        // A held button: the moves go to the control that got the press, wherever the pointer is.
        for (const Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            const char *bn = b == Qt::LeftButton ? "left" : b == Qt::RightButton ? "right" : "middle";
            QTest::addRow("%s press on Label5, dragged off: stays yellow", bn)
                << 1 << Path{press("Label5", b), move("FrMaps"), move("Form"), move("lbltxt")} << "....Y.." << 5;
            QTest::addRow("%s press on Label5, dragged onto Label4: no highlight there", bn)
                << 1 << Path{press("Label5", b), move("Label4"), move("FrMaps")} << "....Y.." << 5;
            QTest::addRow("%s press on FrMaps, dragged over Label4: no highlight", bn)
                << 1 << Path{press("FrMaps", b), move("Label4"), move("Label4@3,3")} << "......." << 0;
        }
        QTest::newRow("press on Label5, released off it: still yellow")
            << 1 << Path{press("Label5"), move("FrMaps"), release("FrMaps")} << "....Y.." << 5;
        QTest::newRow("press on Label5, released off it, then the next move resets")
            << 1 << Path{press("Label5"), move("FrMaps"), release("FrMaps"), move("FrMaps@60,50")} << "......." << 0;
        QTest::newRow("press on Label5, released outside the window, then the frame resets")
            << 1 << Path{press("Label5"), move("Outside"), release("Outside"), move("FrMaps")} << "......." << 0;
        QTest::newRow("press on a yellow Label3 with Shift, dragged off with Shift")
            << 1 << Path{press("Label3", Qt::LeftButton, Qt::ShiftModifier), move("FrMaps", Qt::ShiftModifier)}
            << "..Y...." << 3;
        QTest::newRow("press on FrMaps, released over Label4, then a move highlights")
            << 1 << Path{press("FrMaps"), move("Label4"), release("Label4"), move("Label4@4,4")} << "...Y..." << 4;
        QTest::newRow("press on the placeholder in chapter 3, dragged over Label1")
            << 3 << Path{move("Label3"), press("PicMap"), move("Label1"), move("FrCharacter")} << "..Y...." << 3;

        // Nothing but moves touches the highlight: not a click, not the disabled window, not time.
        QTest::newRow("click on Label4 selects chapter 2 and leaves it yellow")
            << 1 << Path{move("Label4"), click("Label4"), move("PicMap")} << "...Y..." << 4;
        QTest::newRow("disabled window takes no moves")
            << 1 << Path{move("Label3"), step(Step::Disable), move("FrMaps"), move("Label4")} << "..Y...." << 3;
        QTest::newRow("enabled again, the next move resets")
            << 1 << Path{move("Label3"), step(Step::Disable), move("FrMaps"), step(Step::Enable), move("FrMaps@50,50")}
            << "......." << 0;
        QTest::newRow("sprite ticks leave it") << 1 << Path{move("Label2"), step(Step::Wait)} << ".Y....." << 2;
    }
    void paths()
    {
        QFETCH(int, chapter);
        QFETCH(Path, path);
        QFETCH(QString, yellow);
        QFETCH(int, hoverLabel);
        if (chapter != 1) {
            // Choosing the chapter is not what this test is about: the Map entry does it.
            frm().findChild<Menu *>(QStringLiteral("mnuCh%1").arg(chapter))->action()->trigger();
            QCOMPARE(frm().ShownChapter, chapter);
        }
        QCOMPARE(highlight(), QStringLiteral("......."));
        for (const Step &s : path)
            run(s);
        QCOMPARE(highlight(), yellow);
        QCOMPARE(int(frm().HoverLabel), hoverLabel);
    }

    // A press and release on Label1 opens the first main character's window over the disabled
    // main window: Label1 stays yellow while that window is open and after the return, until
    // the pointer next moves over a surface of the main window.
    void profileWindowLeavesTheHighlight()
    {
        run(move("Label1"));
        run(click("Label1"));
        QVERIFY(FrmStatTav::exists());
        FrmStatTav &profile = FrmStatTav::instance();
        QVERIFY(QTest::qWaitForWindowExposed(profile.window()));
        QVERIFY(!frm().Enabled());
        run(move("FrCharacter"));
        run(move("Label2"));
        QCOMPARE(highlight(), QStringLiteral("Y......"));

        QWindow *const profileWindow = profile.window()->windowHandle();
        const QPoint back = profile.lblBack->mapTo(profile.window(), profile.lblBack->rect().center());
        QTest::mouseMove(profileWindow, back);
        QTest::mouseClick(profileWindow, Qt::LeftButton, Qt::NoModifier, back);
        settle();
        QVERIFY(!FrmStatTav::exists());
        QVERIFY(frm().Enabled());
        QCOMPARE(highlight(), QStringLiteral("Y......"));
        QCOMPARE(int(frm().HoverLabel), 1);

        run(move("FrCharacter@60,60"));
        QCOMPARE(highlight(), QStringLiteral("......."));
        QCOMPARE(int(frm().HoverLabel), 0);
    }

    // What the user sees: the yellow fills the label's rectangle, and at rest the label shows
    // no box of its own against its frame.
    void highlightAsPainted()
    {
        Label *const l = label("Label4");
        // The bottom-right corner lies below the baseline after the last letter: background only.
        const QPoint corner = l->mapTo(frm().window(), QPoint(l->width() - 1, l->height() - 1));
        const QPoint beside = corner + QPoint(3, 0);
        QCOMPARE(frm().window()->childAt(beside), frm().FrMaps);
        auto pixel = [](const QPoint &p) { return frm().window()->grab().toImage().pixelColor(p); };

        run(move("Label4"));
        QCOMPARE(pixel(corner), QColor(255, 255, 0));
        run(move("FrMaps"));
        QCOMPARE(pixel(corner), pixel(beside));
        QCOMPARE(pixel(corner), resolve(sys::ButtonFace));
    }

    // HoverLabel holding something that names no label: the reset leaves it alone.
    void resetIgnoresValuesOutsideTheIds_data()
    {
        QTest::addColumn<int>("value");
        QTest::newRow("-1") << -1;
        QTest::newRow("8") << 8;
        QTest::newRow("largest") << 32767;
        QTest::newRow("smallest") << -32768;
    }
    void resetIgnoresValuesOutsideTheIds()
    {
        QFETCH(int, value);
        run(move("Label3"));
        frm().HoverLabel = std::int16_t(value);
        run(move("FrMaps"));
        QCOMPARE(int(frm().HoverLabel), value);
        QCOMPARE(highlight(), QStringLiteral("..Y...."));
        // A label's move names it again, and the reset works from there.
        run(move("Label3"));
        run(move("FrMaps"));
        QCOMPARE(int(frm().HoverLabel), 0);
        QCOMPARE(highlight(), QStringLiteral("......."));
    }
};

QTEST_MAIN(tst_hover)
#include "tst_hover.moc"
