// The walking sprite in the main window's character panel: the frames each tick of the
// layer's clock draws in PictureTav, read both from the box's surface and from the window's
// backing store (what a person sees), and the switch of the Option entry by mouse, by its
// access keys and by Ctrl+S as real key events on the window.
#include "platform/gdi.h"
#include "shell/frmmain.h"
#include "shell/module1.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QtTest>

using namespace forms;

#include "guidetest.h"


namespace {

FrmMain &frm() { return FrmMain::instance(); }
QWindow *win() { return frm().window()->windowHandle(); }

constexpr int Interval = 150;
constexpr int FrameW = 19, FrameH = 33;
const QPoint SpriteAt(5, 0);

struct Sheets {
    QImage mask, sprite;
};
const Sheets &sheets()
{
    static const Sheets s{QImage(":/assets/sprite_mask.bmp").convertToFormat(QImage::Format_RGB32),
                          QImage(":/assets/sprite_sheet.bmp").convertToFormat(QImage::Format_RGB32)};
    return s;
}

QImage blankOf(PictureBox *box)
{
    QImage img(box->surface().size(), QImage::Format_RGB32);
    img.fill(resolve(box->BackColor()));
    return img;
}

// PictureTav as it should look with frame 1 to 4 drawn (0: none): its background, and at
// (5, 0) the background kept where the mask is white and blackened where it is black, with
// the sprite's colours ORed in.
QImage withFrame(int frame)
{
    QImage img = blankOf(frm().PictureTav);
    if (frame == 0)
        return img;
    const int sx = (frame - 1) * FrameW;
    for (int y = 0; y < FrameH; ++y)
        for (int x = 0; x < FrameW; ++x) {
            const QRgb back = img.pixel(SpriteAt.x() + x, SpriteAt.y() + y);
            const QRgb m = sheets().mask.pixel(sx + x, y), s = sheets().sprite.pixel(sx + x, y);
            img.setPixel(SpriteAt.x() + x, SpriteAt.y() + y, 0xFF000000 | ((back & m) | s));
        }
    return img;
}


QString firstDifference(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y) & 0xFFFFFF, 6, 16, QChar('0'))
                    .arg(expected.pixel(x, y) & 0xFFFFFF, 6, 16, QChar('0'));
    return {};
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Empty when PictureTav shows the frame (0: its background alone), on its surface and on the
// screen, and PictureCorv is blank; otherwise what differs.
QString mismatch(int frame)
{
    settle();
    const QImage expected = withFrame(frame);
    const QImage corv = blankOf(frm().PictureCorv);
    const std::pair<QString, QString> checks[] = {
        {"PictureTav surface", firstDifference(frm().PictureTav->surface(), expected)},
        {"PictureTav on screen", firstDifference(guidetest::onScreen(frm().PictureTav), expected)},
        {"PictureCorv surface", firstDifference(frm().PictureCorv->surface(), corv)},
        {"PictureCorv on screen", firstDifference(guidetest::onScreen(frm().PictureCorv), corv)},
    };
    for (const auto &[what, why] : checks)
        if (!why.isEmpty())
            return QStringLiteral("frame %1: %2: %3").arg(frame).arg(what, why);
    return {};
}

#define VERIFY_SHOWS(frame)                                                                                    \
    do {                                                                                                       \
        const QString why_ = mismatch(frame);                                                                  \
        QVERIFY2(why_.isEmpty(), qPrintable(why_));                                                            \
    } while (0)

// Ticks until the tick just drawn was the given frame (1 or 3: 2 and 4 look alike).
bool tickUntilDrawn(int frame)
{
    for (int i = 0; i < 4; ++i) {
        ManualClock::advance(Interval);
        if (mismatch(frame).isEmpty())
            return true;
    }
    return false;
}

// The user flips the sprite entry: a click on the Option menu and one on the entry, the
// menu's access keys, or the shortcut, all as input on the window.
void switchSprite(const QString &how)
{
    FrmMain &f = frm();
    if (how == "entry clicked") {
        QMenuBar *bar = f.menuBar();
        QTest::mouseClick(win(), Qt::LeftButton, Qt::NoModifier,
                          bar->mapTo(f.window(), bar->actionGeometry(f.mnuOption->action()).center()));
        QMenu *popup = f.mnuOption->submenu();
        if (!QTest::qWaitFor([popup] { return popup->isVisible(); }, 200))
            return; // a window that takes no input opens no menu
        QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          popup->actionGeometry(f.mnuSpriteStat->action()).center());
    } else if (how == "access keys") {
        QTest::keyClick(win(), Qt::Key_O, Qt::AltModifier);
        QMenu *popup = f.mnuOption->submenu();
        if (!QTest::qWaitFor([popup] { return popup->isVisible(); }, 200))
            return;
        QTest::keyClick(popup->windowHandle(), Qt::Key_P);
    } else {
        QTest::keyClick(win(), Qt::Key_S, Qt::ControlModifier);
    }
    settle();
}

const QString On = QStringLiteral("S&prite is on");
const QString Off = QStringLiteral("S&prite is off");

void addWays()
{
    QTest::addColumn<QString>("how");
    for (const char *how : {"entry clicked", "access keys", "Ctrl+S"})
        QTest::addRow("%s", how) << QString(how);
}

} // namespace

class tst_sprite : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ManualClock::install();
        App::setQuitHandler([] {});
        Module1::CurrentChapter = 1;
        frm().Show();
        QVERIFY(QTest::qWaitForWindowExposed(win()));
        QVERIFY(QTest::qWaitForWindowActive(win()));

        // The sheets are what the frames are checked against, so they must tell the frames
        // apart: a step, the standing pose, the other step, the standing pose again.
        QVERIFY2(!sheets().mask.isNull() && !sheets().sprite.isNull(),
                 "the sprite sheets :/assets/sprite_mask.bmp and :/assets/sprite_sheet.bmp are not built in");
        QCOMPARE(sheets().mask.size(), QSize(76, 33));
        QCOMPARE(sheets().sprite.size(), QSize(76, 33));
        QCOMPARE(frm().PictureTav->surface().size(), QSize(25, 41));
        QVERIFY(withFrame(1) != withFrame(0));
        QVERIFY(withFrame(1) != withFrame(2));
        QVERIFY(withFrame(1) != withFrame(3));
        QVERIFY(withFrame(2) != withFrame(3));
        QCOMPARE(withFrame(2), withFrame(4));
    }

    // 150 ms after the window loads the first tick draws frame 1 (source x 0) at (5, 0), then
    // every 150 ms the next: 2 (x 19), 3 (x 38), 4 (x 57), 1 again. No tick comes sooner.
    void ticksDrawTheFramesInTurn()
    {
        QCOMPARE(frm().mnuSpriteStat->Caption(), On);
        QVERIFY(frm().TimeSprite1->Enabled());
        const std::pair<int, int> turns[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 1}};
        for (const auto &[before, frame] : turns) {
            ManualClock::advance(Interval - 1);
            VERIFY_SHOWS(before);
            ManualClock::advance(1);
            VERIFY_SHOWS(frame);
        }
    }

    // Switched off right after frame 3, the box keeps frame 3 however long it waits; switched
    // on again, the first tick comes a full interval later and draws frame 4.
    void switchedOffKeepsTheLastFrame_data() { addWays(); }
    void switchedOffKeepsTheLastFrame()
    {
        QFETCH(QString, how);
        FrmMain &f = frm();
        QVERIFY(tickUntilDrawn(3));

        switchSprite(how);
        QCOMPARE(f.mnuSpriteStat->Caption(), Off);
        QVERIFY(!f.TimeSprite1->Enabled());
        ManualClock::advance(10 * Interval);
        VERIFY_SHOWS(3);

        ManualClock::advance(70); // off the old beat: the next tick must not keep it
        switchSprite(how);
        QCOMPARE(f.mnuSpriteStat->Caption(), On);
        QVERIFY(f.TimeSprite1->Enabled());
        VERIFY_SHOWS(3);
        ManualClock::advance(Interval - 1);
        VERIFY_SHOWS(3);
        ManualClock::advance(1);
        VERIFY_SHOWS(4);
    }

    // Off and on again with no tick between: nothing is cleared or drawn, and it runs on.
    void twoSwitchesWithoutATickDrawNothing_data() { addWays(); }
    void twoSwitchesWithoutATickDrawNothing()
    {
        QFETCH(QString, how);
        FrmMain &f = frm();
        QVERIFY(tickUntilDrawn(1));

        switchSprite(how);
        switchSprite(how);
        VERIFY_SHOWS(1);
        QCOMPARE(f.mnuSpriteStat->Caption(), On);
        QVERIFY(f.TimeSprite1->Enabled());
        ManualClock::advance(Interval);
        VERIFY_SHOWS(2);
    }

    // The caption is the state, compared exactly: any other caption counts as stopped.
    void onlyTheExactCaptionMeansRunning_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("captionAfter");
        QTest::addColumn<bool>("runningAfter");
        QTest::addRow("running") << On << true << Off << false;
        QTest::addRow("stopped") << Off << false << On << true;
        QTest::addRow("other case, running") << "S&prite is On" << true << On << true;
        QTest::addRow("no access key") << "Sprite is on" << true << On << true;
        QTest::addRow("access key elsewhere") << "&Sprite is on" << true << On << true;
        QTest::addRow("doubled ampersand") << "S&&prite is on" << true << On << true;
        QTest::addRow("trailing blank") << "S&prite is on " << true << On << true;
        QTest::addRow("leading blank") << " S&prite is on" << false << On << true;
        QTest::addRow("empty, stopped") << "" << false << On << true;
    }
    void onlyTheExactCaptionMeansRunning()
    {
        QFETCH(QString, caption);
        QFETCH(bool, running);
        QFETCH(QString, captionAfter);
        QFETCH(bool, runningAfter);
        FrmMain &f = frm();
        f.mnuSpriteStat->Caption(caption);
        f.TimeSprite1->Enabled(running);

        switchSprite("Ctrl+S");
        QCOMPARE(f.mnuSpriteStat->Caption(), captionAfter);
        QCOMPARE(f.TimeSprite1->Enabled(), runningAfter);

        f.mnuSpriteStat->Caption(On);
        f.TimeSprite1->Enabled(true);
    }

    // Nothing is ever drawn on PictureCorv, and whatever was there, each tick clears it.
    void eachTickClearsPictureCorv()
    {
        FrmMain &f = frm();
        QVERIFY(tickUntilDrawn(1));
        QCOMPARE(BitBlt(f.PictureCorv->hDC(), 0, 0, 25, 33, f.picSprite1->hDC(), 0, 0, SRCCOPY), 1);
        settle();
        QVERIFY(guidetest::onScreen(f.PictureCorv) != blankOf(f.PictureCorv));
        ManualClock::advance(Interval);
        VERIFY_SHOWS(2);
    }

    // Disabled while an information window is open, the window walks on, but its shortcut
    // and its menu bar do nothing.
    void walksOnWhileTheWindowIsDisabled_data() { addWays(); }
    void walksOnWhileTheWindowIsDisabled()
    {
        QFETCH(QString, how);
        FrmMain &f = frm();
        QVERIFY(tickUntilDrawn(1));
        f.Enabled(false);
        ManualClock::advance(Interval);
        VERIFY_SHOWS(2);
        switchSprite(how);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QCOMPARE(f.mnuSpriteStat->Caption(), On);
        QVERIFY(f.TimeSprite1->Enabled());
        ManualClock::advance(Interval);
        VERIFY_SHOWS(3);
        ManualClock::advance(Interval);
        VERIFY_SHOWS(4);

        f.Enabled(true);
        switchSprite(how);
        QCOMPARE(f.mnuSpriteStat->Caption(), Off);
        switchSprite(how);
        QCOMPARE(f.mnuSpriteStat->Caption(), On);
    }

    // PictureTav keeps no copy of what was drawn: a repaint it did not ask for leaves its
    // background alone. Stopped, it stays blank until switched on; running, the next tick
    // draws again.
    void aRepaintWipesTheFigure_data()
    {
        QTest::addColumn<QString>("repaint");
        QTest::addColumn<bool>("running");
        for (const char *repaint : {"box repaint", "window update"})
            for (bool running : {false, true})
                QTest::addRow("%s, %s", repaint, running ? "running" : "stopped") << QString(repaint) << running;
    }
    void aRepaintWipesTheFigure()
    {
        QFETCH(QString, repaint);
        QFETCH(bool, running);
        FrmMain &f = frm();
        QVERIFY(tickUntilDrawn(3));
        if (!running)
            switchSprite("Ctrl+S");
        VERIFY_SHOWS(3);

        if (repaint == "box repaint")
            f.PictureTav->repaint();
        else
            f.window()->update();
        VERIFY_SHOWS(0);

        if (!running) {
            ManualClock::advance(10 * Interval);
            VERIFY_SHOWS(0);
            switchSprite("Ctrl+S");
        }
        ManualClock::advance(Interval - 1);
        VERIFY_SHOWS(0);
        ManualClock::advance(1);
        VERIFY_SHOWS(4);
    }
};

QTEST_MAIN(tst_sprite)
#include "tst_sprite.moc"
