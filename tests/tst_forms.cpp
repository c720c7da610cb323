// The forms layer's own rules, on a small window of the test's own: hit-testing through the
// stacking order, mouse capture, event order, disabled windows, the load/unload lifecycle,
// centring, and which widgets repaint when a property changes. Input goes through QTest's
// QWindow overloads, the path a real mouse takes.
#include "platform/forms/forms.h"
#include "platform/gdi.h"
#include "shell/module1.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QtTest>

using namespace forms;

namespace {

// The shared log: TestForm's handlers and the quit handler append to it, and tests compare it with
// exact lists, so an unexpected event fails a test just as a missing one does.
QStringList events;

FormDesign testDesign()
{
    // Sizes are in twips, 15 to a pixel: the client area of 6000 x 4500 is 400 x 300 pixels.
    // centring_data() counts on these two numbers.
    FormDesign d;
    d.caption = "Test form";
    d.clientWidth = 6000;
    d.clientHeight = 4500;
    // lblUnder spans 300 to 2700 both ways and so lies beneath lblTransparent, lblHidden and
    // Shape1, which hitTesting() needs. lblOpaque starts at 3300, outside the frame, so a drag
    // from it to lblTransparent crosses into another parent.
    d.controls = {
        {"Frame1", -1, Kind::Frame, "", 0, 0, 3000, 3000, {.caption = "Frame"}},
        {"Timer1", -1, Kind::Timer, "", 0, 0, 0, 0, {.interval = 100}},
        {"lblOpaque", -1, Kind::Label, "", 3300, 300, 1500, 300, {.caption = "Opaque"}},
        // Inside the frame, topmost first: a transparent label over a shape over a label.
        {"lblTransparent", -1, Kind::Label, "Frame1", 300, 300, 1500, 600, {.caption = "T", .transparent = true}},
        {"lblHidden", -1, Kind::Label, "Frame1", 300, 1200, 1500, 600, {.caption = "Hidden", .visible = false}},
        {"Shape1", -1, Kind::Shape, "Frame1", 300, 2100, 1500, 600, {}},
        {"lblUnder", -1, Kind::Label, "Frame1", 300, 300, 2400, 2400, {.caption = "Under"}},
    };
    d.menus = {
        {"mnuFile", "", "&File"},
        {"mnuGo", "mnuFile", "&Go", "Ctrl+G"},
        {"mnuOff", "mnuFile", "&Off", "", false, false},
    };
    return d;
}

// The first instance() after an Unload() makes a fresh object with its counters reset; the
// constructor sets the handlers, and Form_Load runs later, at Show(). Tests of the lifecycle lean
// on that gap between made and loaded.
class TestForm : public FormOf<TestForm> {
public:
    TestForm() : FormOf(testDesign())
    {
        for (const char *name : {"Frame1", "lblOpaque", "lblTransparent", "lblHidden", "lblUnder"}) {
            Control *c = control<Control>(name);
            // Held by value in each handler, since the handlers run long after this loop has
            // ended.
            const QString n = QString::fromLatin1(name);
            c->MouseDown = [n](int b, int, float, float) { events << QStringLiteral("%1.MouseDown(%2)").arg(n).arg(b); };
            c->MouseUp = [n](int b, int, float, float) { events << QStringLiteral("%1.MouseUp(%2)").arg(n).arg(b); };
            // The two numbers are the buttons held and the shift state, in that order: (1,0) is a
            // drag with the left button and no keys.
            c->MouseMove = [n](int b, int s, float, float) { events << QStringLiteral("%1.MouseMove(%2,%3)").arg(n).arg(b).arg(s); };
            c->Click = [n] { events << QStringLiteral("%1.Click").arg(n); };
        }
        surface()->MouseMove = [](int, int, float, float) { events << QStringLiteral("Form.MouseMove"); };
        timer("Timer1")->OnTimer = [] { events << QStringLiteral("Timer1.Timer"); };
        menu("mnuGo")->Click = [] { events << QStringLiteral("mnuGo.Click"); };
        // The handler of the disabled entry is there to leave a trace: should mnuOff ever fire,
        // the exact comparison in the keyboard test fails.
        menu("mnuOff")->Click = [] { events << QStringLiteral("mnuOff.Click"); };
    }
    template <class T>
    T *get(const char *name) const
    {
        return control<T>(name);
    }
    Timer *Timer1() const { return timer("Timer1"); }

    // Starts as true so that the test of the load order also fails when Form_Load never ran.
    bool visibleAtLoad = true;
    int loads = 0;

private:
    void Form_Load() override
    {
        ++loads;
        visibleAtLoad = window()->isVisible();
        events << QStringLiteral("Form_Load");
    }
};

// windowHandle() is null until the widget has a native window, so the form must have been shown
// first, as init() does. After an Unload() this would make a new form that is not shown.
QWindow *win() { return TestForm::instance().window()->windowHandle(); }

// A point of a control, in its window's coordinates.
QPoint at(const char *name, int dx = 5, int dy = 5)
{
    // Mapping through the parents takes in the frame's offset and whatever lies above the client
    // area, so callers give offsets within the control, in pixels rather than twips.
    QWidget *w = TestForm::instance().get<QWidget>(name);
    return w->mapTo(w->window(), QPoint(dx, dy));
}

// What happened from the first press on: a press at a new place is preceded by the move there.
QStringList fromPress()
{
    // Works on a copy and leaves the log as it is. Without any press the result is empty, so a
    // comparison with an expected list fails instead of passing by chance.
    QStringList l = events;
    while (!l.isEmpty() && !l.first().contains("MouseDown"))
        l.removeFirst();
    return l;
}

// Deferred deletions are sent by name because processEvents() alone does not carry out those
// posted outside a running event loop. The queued end of the program after the last unload also
// reaches the log here.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Paints done, including those a shown widget posts for itself.
void settlePaints()
{
    // One round can post paints that the next must deliver, hence several rounds before a log is
    // started or read.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The paint events the widgets of a window get, by name; a picture box's drawing surface is
// "<box> inside".
class PaintLog : public QObject {
public:
    // The filter goes on the widgets that exist now; children made later are not logged. Make the
    // log after the window has settled, or its opening paints are counted too.
    explicit PaintLog(QWidget *window)
    {
        window->installEventFilter(this);
        for (QWidget *w : window->findChildren<QWidget *>())
            w->installEventFilter(this);
    }
    QStringList painted;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            // The cast holds because the constructor puts this filter on widgets and nothing else.
            const auto *w = static_cast<QWidget *>(o);
            // The drawing surface has no name of its own and is reported through its parent: for
            // plainBox the entry is "plainBox inside". A widget under test therefore needs an
            // object name to be told apart.
            painted << (w->objectName().isEmpty() && w->parentWidget()
                            ? w->parentWidget()->objectName() + QStringLiteral(" inside")
                            : w->objectName());
        }
        // False lets the paint go on to the widget: the log watches and changes nothing.
        return false;
    }
};

// A window of plain widgets holding what the repaint tests change: a frame with a label, an
// auto-size label, an image and two picture boxes in it, and a hidden box to blit from.
struct Panel {
    // Must stay the first member: the initialisers below use it as parent, and they run in the
    // order of declaration. It also owns the controls, directly or through the frame, so the plain
    // pointers are never deleted by hand.
    QWidget window;
    Frame *frame = new Frame(&window);
    Label *label = new Label(frame);
    Label *autoLabel = new Label(frame);
    Label *hiddenLabel = new Label(frame);
    Image *image = new Image(frame);
    PictureBox *plainBox = new PictureBox(frame);
    PictureBox *borderedBox = new PictureBox(frame);
    PictureBox *source = new PictureBox(&window);

    Panel()
    {
        window.resize(300, 200);
        // The window is sized in pixels, the controls in twips: 4500 / 15 = 300 and 3000 / 15 =
        // 200, so the frame covers the whole window.
        frame->Move(0, 0, 4500, 3000);
        frame->Caption(QStringLiteral("Frame"));
        label->Move(300, 300, 1500, 300);
        label->Caption(QStringLiteral("Label"));
        autoLabel->Move(300, 750, 1500, 300);
        autoLabel->AutoSize(true);
        autoLabel->Caption(QStringLiteral("Auto"));
        hiddenLabel->Move(300, 1200, 1500, 300);
        // Hidden from the start, so that the "label hidden" row can set a value the control
        // already holds.
        hiddenLabel->Visible(false);
        QImage picture(10, 8, QImage::Format_RGB32);
        picture.fill(qRgb(10, 200, 30));
        // No size is given: an image takes it from its picture, here 10 x 8 pixels.
        image->Move(300, 1650, 0, 0);
        image->Picture(picture);
        // Two boxes of 375 x 615 twips, 25 x 41 pixels, alike but for the border and the place, so
        // that each drawing can be tried with and without a border.
        for (PictureBox *b : {plainBox, borderedBox}) {
            b->BorderStyle(b == plainBox ? BorderNone : BorderFixedSingle);
            b->Move(b == plainBox ? 2400 : 3300, 300, 375, 615);
        }
        source->Move(0, 0, 300, 300);
        source->Picture(picture);
        // Being hidden, it covers nothing and gets no paint events, while its drawing context can
        // still be blitted from.
        source->Visible(false);
        // These names are what PaintLog reports and what the tests compare with; renaming one here
        // means changing the expected lists.
        const std::pair<QWidget *, const char *> names[] = {
            {&window, "window"},       {frame, "frame"},        {label, "label"},
            {autoLabel, "autoLabel"},  {hiddenLabel, "hidden"}, {image, "image"},
            {plainBox, "plainBox"},    {borderedBox, "borderedBox"}};
        for (const auto &[w, name] : names)
            w->setObjectName(QString::fromLatin1(name));
    }
};

} // namespace

// QTest calls init() and cleanup() around each data row, so a row starts with a newly loaded
// TestForm and an empty log. A _data function runs once, before the init() of its first row.
class tst_forms : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Timers now move only with ManualClock::advance(), so tick counts do not depend on how
        // fast the machine runs.
        ManualClock::install();
        // The end of the program becomes one more logged event, so it can be checked, and the run
        // goes on after its only window is unloaded.
        App::setQuitHandler([] { events << QStringLiteral("quit"); });
    }
    void init()
    {
        events.clear();
        TestForm::instance().Show();
        QVERIFY(QTest::qWaitForWindowExposed(win()));
        // Drops Form_Load and whatever showing the window caused, so a test's list begins with its
        // own actions.
        events.clear();
    }
    void cleanup()
    {
        // Asked first because instance() would make a new form just to unload it, after tests that
        // already closed theirs.
        if (TestForm::exists())
            TestForm::instance().Unload();
        // Finishes deletions and a pending "quit" now, before they can turn up in the log of the
        // next test.
        settle();
        // Done here rather than in centring(), because cleanup() also runs when a comparison there
        // fails and returns early.
        Screen::setSizeForTesting(0, 0);
    }

    void hitTesting_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("receiver");
        // A transparent label takes the mouse over its whole rectangle, even where no text is.
        QTest::newRow("transparent label") << "lblTransparent" << "lblTransparent";
        // A hidden control takes nothing: the label beneath it does.
        QTest::newRow("hidden label") << "lblHidden" << "lblUnder";
        // A shape takes nothing either.
        QTest::newRow("shape") << "Shape1" << "lblUnder";
        // The point used is 3 pixels down, while the labels in the frame start at 300 twips, 20
        // pixels down, so nothing but the frame is under it.
        QTest::newRow("frame caption strip") << "Frame1" << "Frame1";
    }
    void hitTesting()
    {
        QFETCH(QString, target);
        QFETCH(QString, receiver);
        const QByteArray name = target.toLatin1();
        // lblTransparent is 100 x 40 pixels, so (80, 30) is inside it but far from its single
        // letter. For a hidden control or a shape the geometry still gives the point, though
        // another control is to receive the click.
        const QPoint p = target == "lblTransparent" ? at(name.constData(), 80, 30) : at(name.constData(), 20, 3);
        QTest::mouseClick(win(), Qt::LeftButton, Qt::NoModifier, p);
        // The whole list is compared, which also shows that no second control got the same click.
        QCOMPARE(fromPress(), (QStringList{receiver + ".MouseDown(1)", receiver + ".MouseUp(1)", receiver + ".Click"}));
    }

    void moveOverControlWithoutHandlerReachesNothingBeneath()
    {
        // Qt passes a mouse event that a widget ignores on to its parent. A control without a
        // handler must still keep it, or the frame beneath would log a move.
        TestForm::instance().get<Control>("lblTransparent")->MouseMove = nullptr;
        QTest::mouseMove(win(), at("lblTransparent", 10, 10));
        QTest::mouseMove(win(), at("lblTransparent", 12, 12));
        QVERIFY2(!events.join(' ').contains("lblUnder") && !events.join(' ').contains("Frame1"), qPrintable(events.join(' ')));
    }

    void captureUntilRelease_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("code");
        // Each button has a bit of its own. The codes equal Qt's values for these three buttons,
        // yet the handlers' numbers are stated apart, since they are what the program's code sees.
        QTest::newRow("left") << int(Qt::LeftButton) << 1;
        QTest::newRow("right") << int(Qt::RightButton) << 2;
        QTest::newRow("middle") << int(Qt::MiddleButton) << 4;
    }
    void captureUntilRelease()
    {
        QFETCH(int, button);
        QFETCH(int, code);
        const auto b = Qt::MouseButton(button);
        QTest::mousePress(win(), b, Qt::NoModifier, at("lblOpaque"));
        // Dragged over another control and then out of the window: the pressed label keeps it.
        QTest::mouseMove(win(), at("lblTransparent", 20, 20));
        // A negative position lies outside the window, where only the capture can still bring the
        // label its events.
        QTest::mouseMove(win(), QPoint(-50, -50));
        QTest::mouseRelease(win(), b, Qt::NoModifier, QPoint(-50, -50));
        const QString down = QStringLiteral("lblOpaque.MouseDown(%1)").arg(code);
        const QString move = QStringLiteral("lblOpaque.MouseMove(%1,0)").arg(code);
        const QString up = QStringLiteral("lblOpaque.MouseUp(%1)").arg(code);
        // Two moves, one over lblTransparent and one outside; the release at the same point adds
        // none. There is no Click, because the button came up away from the label.
        QCOMPARE(fromPress(), (QStringList{down, move, move, up}));
    }

    void clickNeedsReleaseOverTheSameControl()
    {
        QTest::mousePress(win(), Qt::LeftButton, Qt::NoModifier, at("lblOpaque"));
        QTest::mouseRelease(win(), Qt::LeftButton, Qt::NoModifier, at("lblTransparent"));
        // The move in the middle comes from the release being at a new place; it still goes to the
        // pressed label. Neither label gets a Click, and lblTransparent hears nothing at all.
        QCOMPARE(fromPress(), (QStringList{"lblOpaque.MouseDown(1)", "lblOpaque.MouseMove(1,0)", "lblOpaque.MouseUp(1)"}));
    }

    void moveReportsButtonsAndShift()
    {
        QTest::mouseMove(win(), at("lblOpaque"));
        QTest::mouseMove(win(), at("lblOpaque", 7, 7));
        QVERIFY(events.contains("lblOpaque.MouseMove(0,0)"));
        events.clear();
        // The pointer rests at (7, 7) and the press is at (5, 5), so a move with both keys held
        // comes first. Its shift state of 3 is the Shift and Ctrl bits together.
        QTest::mousePress(win(), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, at("lblOpaque"));
        QTest::mouseMove(win(), at("lblOpaque", 9, 9));
        QTest::mouseRelease(win(), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, at("lblOpaque", 9, 9));
        // The move to the press point carries the keys held; the move while pressed, the button.
        QVERIFY2(events.contains("lblOpaque.MouseMove(0,3)"), qPrintable(events.join(' ')));
        // Shift is 0 here although the press had both keys: QTest::mouseMove takes no modifiers.
        QVERIFY2(events.contains("lblOpaque.MouseMove(1,0)"), qPrintable(events.join(' ')));
    }

    void disabledFormTakesNoInputButItsTimerTicks()
    {
        TestForm &f = TestForm::instance();
        f.Enabled(false);
        QTest::mouseClick(win(), Qt::LeftButton, Qt::NoModifier, at("lblOpaque"));
        QTest::mouseMove(win(), at("lblTransparent", 20, 20));
        // The shortcut, then the menu's mnemonic, then the letter that would choose Go if the menu
        // had opened after all.
        QTest::keyClick(win(), Qt::Key_G, Qt::ControlModifier);
        QTest::keyClick(win(), Qt::Key_F, Qt::AltModifier);
        QTest::keyClick(win(), Qt::Key_G);
        QVERIFY(!QApplication::activePopupWidget());
        // At an interval of 100 ms, 250 ms hold two ticks, at 100 and 200. The exact list then
        // shows both that the timer ran and that none of the input got through.
        ManualClock::advance(250);
        QCOMPARE(events, (QStringList{"Timer1.Timer", "Timer1.Timer"}));

        events.clear();
        f.Enabled(true);
        // The same shortcut now works, so the silence above came from the disabled form and not
        // from a key that never arrives.
        QTest::keyClick(win(), Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(events, QStringList{"mnuGo.Click"});
    }

    void menuEntriesByKeyboardAndDisabledEntries()
    {
        QTest::keyClick(win(), Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_O); // disabled
        // Asking for the popup again relies on the disabled entry having left the menu open; if O
        // had closed it, there would be no popup to send G to.
        QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_G);
        QTRY_COMPARE(events, QStringList{"mnuGo.Click"});
    }

    void popupMenuOpenedOftenKeepsNothingBehind()
    {
        // Each opening of a popup used to leave one more focus-tracking connection of Qt's
        // on the popup's window, about 90 bytes for the rest of the run.
        QMenu *popup = TestForm::instance().findChild<Menu *>("mnuFile")->submenu();
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(win(), Qt::Key_F, Qt::AltModifier);
            QTRY_VERIFY(popup->isVisible());
            QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
            QTRY_VERIFY(!popup->isVisible());
            QTest::keyClick(win(), Qt::Key_Escape); // and out of the menu bar
        }
        // Static because a message handler is a plain function pointer, so the lambda may capture
        // nothing.
        static QStringList dumped;
        dumped.clear();
        // dumpObjectInfo() has no return value: it prints the connections through Qt's message
        // log, which is why the handler is swapped just for that call.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) { dumped << m; });
        popup->windowHandle()->dumpObjectInfo();
        qInstallMessageHandler(nullptr);
        // Counts connections by the name of Qt's internal slot in the dumped text. One may remain;
        // a count that grows with the openings, up to 40 here, is what must not happen.
        const auto tracking = std::count_if(dumped.begin(), dumped.end(),
                                            [](const QString &l) { return l.contains("_q_updateFocusObject"); });
        QVERIFY2(tracking <= 1, qPrintable(QStringLiteral("%1 connections after 40 openings").arg(tracking)));
    }

    void checkMarkMovesOnlyWhenTheProgramMovesIt()
    {
        Menu *go = TestForm::instance().findChild<Menu *>("mnuGo");
        QVERIFY(go);
        go->Checked(true);
        // Qt flips a checkable action when it is triggered. Without the layer putting the mark
        // back, this would clear it.
        go->action()->trigger();
        QVERIFY(go->Checked());
        QVERIFY(go->action()->isChecked());
        go->Checked(false);
        go->action()->trigger();
        QVERIFY(!go->action()->isChecked());
        // An unchecked entry is not checkable either, so a trigger has no mark to set.
        QVERIFY(!go->action()->isCheckable());
    }

    void showRunsLoadBeforeTheWindowIsVisible()
    {
        TestForm &f = TestForm::instance();
        // The one load comes from the Show() in init(); its log entry was cleared there, so the
        // counter is used instead.
        QCOMPARE(f.loads, 1);
        QVERIFY(!f.visibleAtLoad);
        f.Show(); // already loaded: no second load
        QCOMPARE(f.loads, 1);
    }

    void designTimersWaitForTheLoad()
    {
        // The form from init() is already loaded, so it is given up to get one that is made but
        // not yet shown.
        TestForm::instance().Unload();
        settle();
        events.clear();
        TestForm &f = TestForm::instance(); // made, not loaded
        ManualClock::advance(500);
        QVERIFY(events.isEmpty());
        f.Show();
        // One tick after 100 ms: the interval counts from the load, and the 500 ms spent before it
        // are not made up.
        ManualClock::advance(100);
        QCOMPARE(events, (QStringList{"Form_Load", "Timer1.Timer"}));
    }

    void unloadStopsPendingTicksAndTheNextShowLoadsAgain()
    {
        TestForm *first = &TestForm::instance();
        ManualClock::advance(90); // a tick is 10 ms away
        first->Unload();
        QVERIFY(!TestForm::exists());
        // The object may still be used here because its deletion is deferred; after settle()
        // below, the pointer must not be touched.
        QVERIFY(!first->window()->isVisible());
        ManualClock::advance(500);
        QVERIFY(!events.contains("Timer1.Timer"));
        QVERIFY(events.contains("quit") == false); // the program ends only once the handler has returned
        settle();
        QCOMPARE(events, QStringList{"quit"}); // no window left: the program ends

        events.clear();
        TestForm::instance().Show();
        // One, not two: the counter belongs to a new object, and the old one went with its unload.
        QCOMPARE(TestForm::instance().loads, 1);
        QCOMPARE(events, QStringList{"Form_Load"});
    }

    void unloadThenShowAnotherInTheSameHandlerKeepsTheProgram()
    {
        // The replaced handler unloads the very form whose timer is calling it, so the old object
        // has to outlive the call. The new form gets the logging handler from its constructor, and
        // the swap does not repeat.
        TestForm::instance().Timer1()->OnTimer = [] {
            TestForm::instance().Unload();
            TestForm::instance().Show();
        };
        ManualClock::advance(100);
        // If the end of the program had been queued without looking again for open windows, it
        // would be logged here.
        settle();
        QVERIFY(!events.contains("quit"));
        QVERIFY(TestForm::instance().Loaded());
    }

    void platformCloseUnloads()
    {
        // QWidget::close() sends the same close event as the window's own close button, so this
        // tests that path rather than a direct Unload().
        TestForm::instance().window()->close();
        QVERIFY(!TestForm::exists());
        settle();
        QVERIFY(events.contains("quit"));
    }

    void disabledFormCannotBeClosed()
    {
        TestForm::instance().Enabled(false);
        TestForm::instance().window()->close();
        QVERIFY(TestForm::exists());
        QVERIFY(TestForm::instance().window()->isVisible());
    }

    // A bordered image or picture box is its picture and a two-pixel sunken ring around it:
    // every pixel of the picture as it is, and the ring on the control's outermost pixels,
    // nothing of the container showing between them.
    void borderSitsWhollyOutsideThePicture_data()
    {
        QTest::addColumn<bool>("pictureBox");
        QTest::newRow("image") << false;
        QTest::newRow("picture box") << true;
    }
    void borderSitsWhollyOutsideThePicture()
    {
        QFETCH(bool, pictureBox);
        QWidget host;
        host.setAutoFillBackground(true);
        QPalette pal = host.palette();
        // A colour found neither in the picture nor in the ring, so any container pixel showing
        // through is caught.
        pal.setColor(QPalette::Window, Qt::magenta);
        host.setPalette(pal);
        host.resize(40, 40);
        // Every pixel of the picture differs from its neighbours and from the ring's colours.
        QImage picture(7, 5, QImage::Format_RGB32);
        // Red runs from 20 to 200 and green from 30 to 190, so a picture moved by even one pixel
        // fails. The fixed blue of 77 occurs in no ring colour.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(20 + 30 * x, 30 + 40 * y, 77));
        Control *c = nullptr;
        if (pictureBox) {
            auto *b = new PictureBox(&host);
            b->BorderStyle(BorderFixedSingle);
            // The box is given its full size, ring included: (7 + 4) * 15 = 165 twips, or 11
            // pixels. The image below gets no size and must work out the same one from picture and
            // border.
            b->Move(150, 150, (7 + 4) * 15, (5 + 4) * 15);
            b->Picture(picture);
            c = b;
        } else {
            auto *i = new Image(&host);
            i->Move(150, 150, 0, 0);
            i->BorderStyle(BorderFixedSingle);
            i->Picture(picture);
            c = i;
        }
        // 150 twips is 10 pixels; 7 and 5 pixels of picture plus 2 of ring on each side make 11 x
        // 9.
        QCOMPARE(c->geometry(), QRect(10, 10, 11, 9));
        const QImage shot = host.grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                QCOMPARE(QColor(shot.pixel(12 + x, 12 + y)), QColor(picture.pixel(x, y)));
        const QColor shadow(128, 128, 128), light(255, 255, 255), dark(0, 0, 0), face(212, 208, 200);
        // Last column 10 + 11 - 1 = 20, last row 10 + 9 - 1 = 18.
        const int l = 10, t = 10, r = 20, b = 18; // the control's outermost columns and rows
        struct Ring { int inset; QColor topLeft, bottomRight; };
        // Inset 0 is the outer line of the ring and 1 the inner one, which touches the picture.
        for (const Ring &ring : {Ring{0, shadow, light}, Ring{1, dark, face}}) {
            const int l2 = l + ring.inset, t2 = t + ring.inset, r2 = r - ring.inset, b2 = b - ring.inset;
            // The top edge stops before the last column and the bottom edge starts after the
            // first. The top-right and bottom-left corners, where the two colours meet, are
            // therefore left out of the comparison.
            for (int x = l2; x < r2; ++x) {
                QCOMPARE(QColor(shot.pixel(x, t2)), ring.topLeft);
                QCOMPARE(QColor(shot.pixel(x + 1, b2)), ring.bottomRight);
            }
            for (int y = t2; y < b2; ++y) {
                QCOMPARE(QColor(shot.pixel(l2, y)), ring.topLeft);
                QCOMPARE(QColor(shot.pixel(r2, y + 1)), ring.bottomRight);
            }
        }
        // Just outside the control: the container, untouched.
        for (int x = l - 1; x <= r + 1; ++x) {
            QCOMPARE(QColor(shot.pixel(x, t - 1)), QColor(Qt::magenta));
            QCOMPARE(QColor(shot.pixel(x, b + 1)), QColor(Qt::magenta));
        }
        for (int y = t; y <= b; ++y) {
            QCOMPARE(QColor(shot.pixel(l - 1, y)), QColor(Qt::magenta));
            QCOMPARE(QColor(shot.pixel(r + 1, y)), QColor(Qt::magenta));
        }
    }

    // Drawing on a picture box repaints its drawing surface alone, not the box, the frame or
    // the window beneath, with or without a border.
    void drawingRepaintsOnlyTheBoxInside_data()
    {
        QTest::addColumn<QString>("drawing");
        QTest::addColumn<bool>("bordered");
        for (const char *drawing : {"blit", "cleared", "back colour", "picture"})
            for (bool bordered : {false, true})
                QTest::addRow("%s, %s", drawing, bordered ? "bordered" : "no border") << QString(drawing) << bordered;
    }
    void drawingRepaintsOnlyTheBoxInside()
    {
        QFETCH(QString, drawing);
        QFETCH(bool, bordered);
        Panel panel;
        panel.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel.window));
        settlePaints();
        PictureBox *box = bordered ? panel.borderedBox : panel.plainBox;
        // Declared after the panel and so destroyed before it; made after settling, so the paints
        // of the opening are not in it.
        PaintLog log(&panel.window);
        if (drawing == "blit")
            QCOMPARE(BitBlt(box->hDC(), 2, 2, 5, 5, panel.source->hDC(), 0, 0, SRCCOPY), 1);
        else if (drawing == "cleared")
            box->Cls();
        else if (drawing == "back colour")
            box->BackColor(colors::Yellow);
        else
            box->Picture(panel.source->Picture());
        settlePaints();
        // A single entry: one widget painted, and painted once.
        QCOMPARE(log.painted, QStringList{box->objectName() + " inside"});
    }

    // Clearing a box that nothing was drawn on since it was last cleared shows nothing new
    // and repaints nothing; blitting from it draws nothing on it.
    void clearingAClearBoxRepaintsNothing_data()
    {
        QTest::addColumn<QString>("since");
        QTest::addColumn<bool>("repaints");
        QTest::newRow("nothing") << "nothing" << false;
        QTest::newRow("blit onto it") << "blit onto it" << true;
        QTest::newRow("blit from it") << "blit from it" << false;
        QTest::newRow("blit onto itself") << "blit onto itself" << true;
    }
    void clearingAClearBoxRepaintsNothing()
    {
        QFETCH(QString, since);
        QFETCH(bool, repaints);
        Panel panel;
        PictureBox *box = panel.plainBox;
        // Cleared before the window shows, so that the "nothing" row really starts from a clear
        // box.
        box->Cls();
        panel.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel.window));
        settlePaints();
        if (since == "blit onto it")
            BitBlt(box->hDC(), 0, 0, 5, 5, panel.source->hDC(), 0, 0, SRCCOPY);
        else if (since == "blit from it")
            BitBlt(panel.borderedBox->hDC(), 0, 0, 5, 5, box->hDC(), 0, 0, SRCCOPY);
        else if (since == "blit onto itself")
            BitBlt(box->hDC(), 3, 3, 5, 5, box->hDC(), 0, 0, SRCCOPY);
        // The blit's own paint is delivered before the log exists, so what is logged next belongs
        // to Cls() alone.
        settlePaints();
        PaintLog log(&panel.window);
        box->Cls();
        settlePaints();
        QCOMPARE(log.painted, repaints ? QStringList{"plainBox inside"} : QStringList());
    }

    // A setter given the value the control already holds repaints nothing at all; given
    // another value, it repaints.
    void settingTheHeldValueRepaintsNothing_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("changed");
        // 16 settings, each once with the held value and once with another, give 32 rows. The
        // changed rows keep a setter that never repaints from passing.
        for (const char *setting :
             {"label back colour", "label fore colour", "label caption", "label font", "label alignment",
              "label back style", "label shown", "label hidden", "auto-size caption", "frame caption",
              "frame back colour", "frame fore colour", "frame font", "image picture", "image picture copy",
              "image border style"})
            for (bool changed : {false, true})
                QTest::addRow("%s, %s", setting, changed ? "changed" : "same") << QString(setting) << changed;
    }
    void settingTheHeldValueRepaintsNothing()
    {
        QFETCH(QString, setting);
        QFETCH(bool, changed);
        Panel panel;
        panel.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel.window));
        settlePaints();
        Label *l = panel.label;
        Frame *f = panel.frame;
        Image *i = panel.image;
        // The same size as the panel's picture, so the two differ in their pixels alone.
        QImage otherPicture(10, 8, QImage::Format_RGB32);
        otherPicture.fill(qRgb(200, 10, 30));
        PaintLog log(&panel.window);
        // The "same" texts and the empty FontSpec must match what Panel set up. The picture copy
        // has equal pixels in separate memory, so that row needs a comparison by content;
        // comparing identity would repaint.
        if (setting == "label back colour")
            l->BackColor(changed ? colors::Yellow : l->BackColor());
        else if (setting == "label fore colour")
            l->ForeColor(changed ? colors::Red : l->ForeColor());
        else if (setting == "label caption")
            l->Caption(changed ? QStringLiteral("Other") : QStringLiteral("Label"));
        else if (setting == "label font")
            l->Font(changed ? FontSpec{.size = 12.0} : FontSpec{});
        else if (setting == "label alignment")
            l->Alignment(changed ? Align::Center : l->Alignment());
        else if (setting == "label back style")
            l->BackStyle(changed ? BackTransparent : l->BackStyle());
        else if (setting == "label shown")
            l->Visible(!changed);
        else if (setting == "label hidden")
            panel.hiddenLabel->Visible(changed);
        else if (setting == "auto-size caption")
            panel.autoLabel->Caption(changed ? QStringLiteral("Auto-size") : QStringLiteral("Auto"));
        else if (setting == "frame caption")
            f->Caption(changed ? QStringLiteral("Other") : QStringLiteral("Frame"));
        else if (setting == "frame back colour")
            f->BackColor(changed ? colors::Yellow : f->BackColor());
        else if (setting == "frame fore colour")
            f->ForeColor(changed ? colors::Red : f->ForeColor());
        else if (setting == "frame font")
            f->Font(changed ? FontSpec{.bold = true} : FontSpec{});
        else if (setting == "image picture")
            i->Picture(changed ? otherPicture : i->Picture());
        else if (setting == "image picture copy")
            i->Picture(changed ? otherPicture : i->Picture().copy());
        else if (setting == "image border style")
            i->BorderStyle(changed ? BorderFixedSingle : i->BorderStyle());
        settlePaints();
        if (changed)
            QVERIFY(!log.painted.isEmpty());
        else
            QCOMPARE(log.painted, QStringList());
    }

    // A label that turns yellow on every move over it, as the main window's hover does: its
    // handler runs for every move, and the label repaints once, when it turns yellow.
    void movesOverAHighlightingLabelRepaintItOnce()
    {
        auto *label = TestForm::instance().get<Label>("lblOpaque");
        // Copied before the handler is replaced, so the new one can still write the log entry that
        // is counted below.
        const MouseHandler logged = label->MouseMove;
        label->MouseMove = [label, logged](int b, int s, float x, float y) {
            logged(b, s, x, y);
            label->BackColor(colors::Yellow);
        };
        QTest::mouseMove(win(), at("Frame1", 2900, 100));
        settlePaints();
        events.clear();
        PaintLog log(TestForm::instance().window());
        for (int k = 0; k < 40; ++k) {
            // x runs from 5 to 24 and starts over, so each step is at a new position and counts as
            // a real move.
            QTest::mouseMove(win(), at("lblOpaque", 5 + k % 20, 10));
            // Painting after each move matters: Qt merges pending updates, and forty needless
            // repaints could otherwise look like one.
            settlePaints();
        }
        QCOMPARE(events.count("lblOpaque.MouseMove(0,0)"), 40);
        QCOMPARE(log.painted.count("lblOpaque"), 1);
    }

    void centring_data()
    {
        QTest::addColumn<float>("screenW");
        QTest::addColumn<float>("screenH");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        // This runs before init(), so the form is made here but not loaded; its outer size must
        // already be known from the design.
        TestForm &f = TestForm::instance();
        const float w = f.Width(), h = f.Height();
        // Outer size: 3-pixel borders, a title bar and the menu bar around the client area.
        QCOMPARE(w, 6000.0f + 90.0f);
        // 19 pixels of title bar make the bound 4500 + 90 + 285 = 4875 twips. The menu bar comes
        // on top, hence a bound rather than an exact height.
        QVERIFY(h > 4500.0f + 90.0f + 19 * 15);
        QTest::newRow("even") << 19200.0f << 14400.0f << (9600.0f - w / 2) << (7200.0f - h / 2);
        // With a width of 6090, left is 9600.5 - 3045 = 6555.5; rounding to whole twips anywhere
        // in the centring would lose the half.
        QTest::newRow("odd screen width keeps .5") << 19201.0f << 14400.0f << (9600.5f - w / 2) << (7200.0f - h / 2);
        // With a height above 4875, top is below 1500 - 2437.5, so it is negative and must not be
        // held at zero.
        QTest::newRow("taller than the screen") << 19200.0f << 3000.0f << (9600.0f - w / 2) << (1500.0f - h / 2);
    }
    void centring()
    {
        QFETCH(float, screenW);
        QFETCH(float, screenH);
        QFETCH(float, left);
        QFETCH(float, top);
        Screen::setSizeForTesting(screenW, screenH);
        Module1::CentreForm(TestForm::instance());
        QCOMPARE(TestForm::instance().Left(), left);
        QCOMPARE(TestForm::instance().Top(), top);
        // These last two checks are on the expected values themselves, so that each row keeps
        // testing the special case it is named for if the form's size changes.
        if (QByteArray(QTest::currentDataTag()) == "odd screen width keeps .5")
            QCOMPARE(left - float(int(left)), 0.5f);
        if (QByteArray(QTest::currentDataTag()) == "taller than the screen")
            QVERIFY(top < 0);
    }
};

// Widgets need a QApplication, which QTEST_MAIN makes. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_forms)
#include "tst_forms.moc"
