// The splash window: its load, the ticks that grow the bar and change the caption, the
// hand-over to the main window, and a platform close before the hand-over. Ticks come from
// the manual clock and the bar grows by fixed draws, so every run takes the same road.
#include "platform/forms/forms.h"
#include "shell/frmloading.h"
#include "shell/frmmain.h"
#include "shell/module1.h"
#include "shell/randomsource.h"

#include <QPointer>
#include <QWindow>
#include <QtTest>
#include <cmath>

using namespace forms;

namespace {

int quits = 0;

// Hands out the draws it was given and notes what the splash window did around each one.
class FixedDraws : public RandomSource {
public:
    explicit FixedDraws(QList<float> d) : draws(std::move(d)) {}
    void Randomize(double seed) override
    {
        seeds << seed;
        trace << QStringLiteral("seed");
    }
    float Rnd() override
    {
        trace << QStringLiteral("draw");
        // The caption is set before the draw, so this is the caption of the tick drawing now.
        captions << (FrmLoading::exists() ? FrmLoading::instance().lblLoading->Caption() : QStringLiteral("<gone>"));
        return taken < draws.size() ? draws[taken++] : 0.0f;
    }
    QList<float> draws;
    int taken = 0;
    QList<double> seeds;
    QStringList trace;
    QStringList captions;
};

FixedDraws *source = nullptr;

void useDraws(const QList<float> &draws)
{
    auto s = std::make_unique<FixedDraws>(draws);
    source = s.get();
    setRandomSource(std::move(s));
}

// A draw that makes the given growth: the middle of its interval, safe from rounding.
QList<float> drawsFor(const QList<int> &growths)
{
    QList<float> d;
    for (int g : growths)
        d << (float(g) + 0.5f) / 500.0f;
    return d;
}

QList<int> times(int n, int growth) { return QList<int>(n, growth); }
QStringList times(int n, const char *caption) { return QStringList(n, QString::fromLatin1(caption)); }

const char *const Art = "Loading Art...";
const char *const Sonomidi = "Loading sonomidi...";
const char *const Text = "Loading text...";
const char *const Midi = "Checking midi system";
const char *const Sprites = "Loading Sprites...";

// The captions of the first n ticks: the load's caption sequence up to Checking midi system.
QStringList firstTen() { return times(3, Art) + times(2, Sonomidi) + times(4, Text) + times(1, Midi); }

void tick() { ManualClock::advance(ShortestInterval); }

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

bool isRed(QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; }
bool isBlue(QRgb p) { return qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60; }

// Notes, when the main window appears, whether the splash window was still there.
class ShowWatcher : public QObject {
public:
    QPointer<QWidget> splash;
    QStringList seen;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && FrmMain::exists() && o == FrmMain::instance().window())
            seen << QStringLiteral("main shown; splash loaded %1, visible %2")
                        .arg(FrmLoading::exists())
                        .arg(splash && splash->isVisible());
        return false;
    }
};

} // namespace

class tst_frmloading : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ManualClock::install();
        App::setQuitHandler([] { ++quits; });
        // An odd width in twips, so the splash's left ends in .5.
        Screen::setSizeForTesting(19215, 14400);
    }

    void init()
    {
        quits = 0;
        Module1::CurrentChapter = 0;
        useDraws({});
    }

    void cleanup()
    {
        if (FrmLoading::exists())
            FrmLoading::instance().Unload();
        if (FrmMain::exists())
            FrmMain::instance().Unload();
        settle();
        setRandomSource(nullptr);
        source = nullptr;
    }

    void load()
    {
        FrmLoading &f = FrmLoading::instance();
        f.Show();
        QCOMPARE(Module1::CurrentChapter, std::int16_t(1));
        QCOMPARE(f.Left(), 7477.5f); // 19215 / 2 - 4260 / 2
        QCOMPARE(f.Top(), 5115.0f);  // 14400 / 2 - 4170 / 2
        QCOMPARE(f.LoadInterval, std::int16_t(1));
        QCOMPARE(f.Timer1->Interval(), 1);
        QVERIFY(f.Timer1->Enabled());
        QCOMPARE(f.LoadStep, std::int16_t(0));
        QVERIFY(f.window()->isVisible());
        QCOMPARE(f.lblLoading->Caption(), QString::fromLatin1(Art));
        QCOMPARE(f.ShpStatus->Width(), 135);
        QCOMPARE(source->taken, 0);
        QVERIFY(!FrmMain::exists());
    }

    // What a person sees: a borderless window of the design's size, the title art unscaled at
    // the top-left, the button-text colour below it, the blue caption over the red bar.
    void looks()
    {
        useDraws(drawsFor(times(8, 499)));
        FrmLoading &f = FrmLoading::instance();
        f.Show();
        QWidget *w = f.window();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(w->windowType(), Qt::Tool); // no taskbar button
        QCOMPARE(w->windowTitle(), QStringLiteral("Loading screen"));
        QVERIFY(!w->windowIcon().isNull());
        QCOMPARE(w->size(), QSize(284, 278));

        const QImage art = QImage(QStringLiteral(":/assets/splash_title.bmp")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(art.size(), QSize(284, 249));
        QImage shot = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Row 248 is where the caption and the bar begin.
        QCOMPARE(shot.copy(0, 0, 284, 248), art.copy(0, 0, 284, 248));
        const QRgb background = resolve(sys::ButtonText).rgb();
        QCOMPARE(shot.pixel(280, 276), background);
        QVERIFY(isRed(shot.pixel(0, 260)));
        QVERIFY(isRed(shot.pixel(8, 276))); // 135 twips: 9 pixels
        QCOMPARE(shot.pixel(9, 276), background);

        for (int i = 0; i < 8; ++i)
            tick();
        QCOMPARE(f.ShpStatus->Width(), 4127);
        shot = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(isRed(shot.pixel(274, 276)));
        QCOMPARE(shot.pixel(275, 276), background);
        // The caption lies above the bar: its blue shows on the red.
        int blue = 0;
        for (int y = 248; y < 278; ++y)
            for (int x = 0; x < 275; ++x)
                blue += isBlue(shot.pixel(x, y));
        QVERIFY2(blue > 20, qPrintable(QStringLiteral("%1 blue pixels over the bar").arg(blue)));
    }

    void growthAndHandOver_data()
    {
        QTest::addColumn<QList<float>>("draws");
        QTest::addColumn<QList<int>>("growths");
        QTest::addColumn<QStringList>("captions"); // the caption of each tick, up to the hand-over

        QTest::newRow("earliest: ninth tick, draws just below 1")
            << QList<float>(9, std::nextafter(1.0f, 0.0f)) << times(9, 499)
            << times(3, Art) + times(2, Sonomidi) + times(4, Text);
        QTest::newRow("ninth tick at exactly 4335")
            << drawsFor(times(8, 499) << 208) << (times(8, 499) << 208) << times(3, Art) + times(2, Sonomidi) + times(4, Text);
        QTest::newRow("first tick adds nothing")
            << (QList<float>{0.0f} + drawsFor(times(9, 499))) << (QList<int>{0} + times(9, 499)) << firstTen();
        QTest::newRow("thirteenth tick never shows Loading Sprites")
            << drawsFor(times(13, 325)) << times(13, 325) << firstTen() + times(3, Midi);
        QTest::newRow("4334 waits, a tick adds nothing, 4335 hands over")
            << drawsFor(times(13, 300) << 299 << 0 << 1) << (times(13, 300) << 299 << 0 << 1)
            << firstTen() + times(3, Midi) + times(3, Sprites);
        QTest::newRow("slow bar: Loading Sprites stays")
            << drawsFor(times(30, 140)) << times(30, 140) << firstTen() + times(3, Midi) + times(17, Sprites);
    }

    void growthAndHandOver()
    {
        QFETCH(QList<float>, draws);
        QFETCH(QList<int>, growths);
        QFETCH(QStringList, captions);
        const int handOver = int(growths.size());
        QCOMPARE(captions.size(), handOver);
        useDraws(draws);

        FrmLoading::instance().Show();
        QPointer<QWidget> splash = FrmLoading::instance().window();
        QPointer<Shape> bar = FrmLoading::instance().ShpStatus;
        ShowWatcher watcher;
        watcher.splash = splash;
        qApp->installEventFilter(&watcher);

        int width = 135;
        for (int n = 1; n <= handOver; ++n) {
            QVERIFY2(FrmLoading::exists(), qPrintable(QStringLiteral("splash gone before tick %1").arg(n)));
            tick();
            width += growths[n - 1];
            QCOMPARE(bar->Width(), width);
            if (n < handOver) {
                QVERIFY2(width < 4335, "the row's bar is full before its last tick");
                QCOMPARE(FrmLoading::instance().LoadStep, std::int16_t(n));
                QCOMPARE(FrmLoading::instance().lblLoading->Caption(), captions[n - 1]);
                QVERIFY(!FrmMain::exists());
            }
        }
        qApp->removeEventFilter(&watcher);
        QVERIFY(width >= 4335);
        QCOMPARE(source->taken, handOver);
        QCOMPARE(source->captions, captions);
        // Every tick reseeds from the clock (seconds since midnight) before it draws.
        QStringList reseedThenDraw;
        for (int n = 0; n < handOver; ++n)
            reseedThenDraw << QStringLiteral("seed") << QStringLiteral("draw");
        QCOMPARE(source->trace, reseedThenDraw);
        for (double s : std::as_const(source->seeds))
            QVERIFY2(s >= 0 && s < 86400, qPrintable(QString::number(s)));

        // The hand-over, inside the last tick: the splash went first, then the main window came.
        QCOMPARE(watcher.seen, QStringList{QStringLiteral("main shown; splash loaded 0, visible 0")});
        QVERIFY(!FrmLoading::exists());
        QCOMPARE(Module1::CurrentChapter, std::int16_t(1));
        FrmMain &m = FrmMain::instance();
        QVERIFY(m.Loaded());
        QVERIFY(m.window()->isVisible());
        QCOMPARE(m.Left(), Screen::Width() / 2 - m.Width() / 2);
        QCOMPARE(m.Top(), Screen::Height() / 2 - m.Height() / 2);

        settle();
        QVERIFY(splash.isNull());
        QVERIFY(!FrmLoading::exists());
        ManualClock::advance(1000);
        QCOMPARE(source->taken, handOver);
        QVERIFY(!FrmLoading::exists());
        QVERIFY(m.window()->isVisible());
        QCOMPARE(quits, 0);
    }

    // Closed by the platform (a window manager's close, a keyboard close command) before the
    // hand-over: no window is left, so the program ends, and the main window never comes.
    void platformCloseEndsProgram_data()
    {
        QTest::addColumn<bool>("throughQWindow");
        QTest::addColumn<int>("ticks");
        QTest::newRow("window system close, before the first tick") << true << 0;
        QTest::newRow("window system close, while growing") << true << 5;
        QTest::newRow("widget close, while growing") << false << 5;
    }

    void platformCloseEndsProgram()
    {
        QFETCH(bool, throughQWindow);
        QFETCH(int, ticks);
        useDraws(drawsFor(times(9, 499)));
        FrmLoading::instance().Show();
        QPointer<QWidget> splash = FrmLoading::instance().window();
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        for (int i = 0; i < ticks; ++i)
            tick();
        QCOMPARE(source->taken, ticks);

        if (throughQWindow)
            splash->windowHandle()->close();
        else
            splash->close();
        settle();
        QCOMPARE(quits, 1);
        QVERIFY(!FrmLoading::exists());
        QVERIFY(splash.isNull());

        ManualClock::advance(1000);
        QCOMPARE(source->taken, ticks);
        QVERIFY(!FrmMain::exists());
    }

    // The program's own source, as the splash uses it: reseeded with the same clock reading
    // every tick it still gives fresh draws, each below 1, and whole growths of 0 to 499.
    void ownRandomSource()
    {
        setRandomSource(nullptr);
        RandomSource &r = Random();
        int lowest = 500, highest = -1;
        QSet<float> distinct;
        for (int i = 0; i < 100000; ++i) {
            r.Randomize(43200.25);
            const float x = r.Rnd();
            QVERIFY(x >= 0.0f && x < 1.0f);
            const int growth = int(std::floor(double(x) * 500));
            lowest = std::min(lowest, growth);
            highest = std::max(highest, growth);
            distinct.insert(x);
        }
        QCOMPARE(lowest, 0);
        QCOMPARE(highest, 499);
        QVERIFY(distinct.size() > 90000);
    }
};

QTEST_MAIN(tst_frmloading)
#include "tst_frmloading.moc"
