// What each window looks like when it first appears, pixel for pixel against a picture kept
// in tests/reference/. A moved control, a changed caption, colour, font size or alignment,
// a background gone transparent: any of them shows here at once.
//
// The pictures hold still because everything that could move them is fixed: the offscreen
// platform, the 19200 x 14400 twip screen guidetest uses, the manual clock, the one sans face
// the forms layer names, and a text cursor that does not blink. "First view" is, for each
// window:
// - FrmLoading: just after its load, before the first tick, so the bar is 135 twips wide
//   and no random growth has happened yet;
// - FrmMain: after the first tick of the sprite timer, which draws the sprite's first frame
//   (before it, the character panel's sprite box is still empty);
// - FrmStatTav, FrmStatCorvane: just after opening, before the portrait timer fires, with
//   the loading caption in the portrait's place;
// - FrmOtherStat: just after opening on the first side character of the menu, Nyrelle;
// - FrmAboutboss: just after opening from the boss link.
// The picture is the window's client area, the menu bar left out. What a client area cannot
// show, whether the window has a taskbar entry and the program's icon, is checked beside it.
//
// To rewrite the references after a deliberate change of the looks:
//   cmake --build build --target update-references
// then look at every changed picture before committing it. On a mismatch the test writes the
// picture it got and a difference picture (differing pixels magenta over a faded reference)
// to the folder it names in its message.
#include "platform/forms/forms.h"
#include "shell/frmloading.h"
#include "shell/frmmain.h"
#include "shell/module1.h"
#include "windows/frmaboutboss.h"
#include "windows/frmotherstat.h"
#include "windows/frmstat.h"

#include <QApplication>
#include <QDir>
#include <QtTest>

using namespace forms;

#include "guidetest.h"

using namespace guidetest;

namespace {

FrmMain &main() { return FrmMain::instance(); }

// The sprite timer's interval: its first tick draws the first frame.
constexpr int SpriteInterval = 150;

bool rewriting() { return qEnvironmentVariableIntValue("QLX_UPDATE_REFERENCES") != 0; }

// Opens the window as the program does and returns it in its first view.
Form *openFirstView(const QString &name)
{
    if (name == QLatin1String("FrmLoading")) {
        FrmLoading::instance().Show();
        return &FrmLoading::instance();
    }
    if (name == QLatin1String("FrmMain")) {
        // The main window is already up; it is seen again from its load on, so that the first
        // tick is the one that draws frame 1.
        main().Unload();
        settle();
        main().Show();
        ManualClock::advance(SpriteInterval);
        return &main();
    }
    if (name == QLatin1String("FrmStatTav")) {
        main().mnuCharTav->action()->trigger();
        return &FrmStatTav::instance();
    }
    if (name == QLatin1String("FrmStatCorvane")) {
        main().mnuCharCorv->action()->trigger();
        return &FrmStatCorvane::instance();
    }
    if (name == QLatin1String("FrmOtherStat")) {
        main().mnuNyrelle->action()->trigger();
        return &FrmOtherStat::instance();
    }
    if (name == QLatin1String("FrmAboutboss")) {
        QTest::mouseClick(windowOf(main()), Qt::LeftButton, Qt::NoModifier, centreOf(main().lblAboutBoss));
        return &FrmAboutboss::instance();
    }
    return nullptr;
}

void closeInformationWindows()
{
    if (FrmStatTav::exists())
        FrmStatTav::instance().Unload();
    if (FrmStatCorvane::exists())
        FrmStatCorvane::instance().Unload();
    if (FrmOtherStat::exists())
        FrmOtherStat::instance().Unload();
    if (FrmAboutboss::exists())
        FrmAboutboss::instance().Unload();
    if (FrmLoading::exists())
        FrmLoading::instance().Unload();
    main().Enabled(true);
    settle();
}

// Equal pixels faded, differing ones magenta; the size is the larger of the two.
QImage differencePicture(const QImage &actual, const QImage &reference)
{
    QImage d(actual.size().expandedTo(reference.size()), QImage::Format_RGB32);
    d.fill(Qt::magenta);
    for (int y = 0; y < std::min(actual.height(), reference.height()); ++y)
        for (int x = 0; x < std::min(actual.width(), reference.width()); ++x) {
            const QRgb a = actual.pixel(x, y), r = reference.pixel(x, y);
            if (a == r)
                d.setPixel(x, y, qRgb(192 + qRed(r) / 4, 192 + qGreen(r) / 4, 192 + qBlue(r) / 4));
        }
    return d;
}

// Empty when the picture equals its reference; otherwise what differs and where the two
// pictures went.
QString compareWithReference(const QString &name, const QImage &actual)
{
    const QString refPath = QStringLiteral(QLX_REFERENCE_DIR "/%1.png").arg(name);
    if (rewriting()) {
        QDir().mkpath(QStringLiteral(QLX_REFERENCE_DIR));
        if (!actual.save(refPath))
            return QStringLiteral("cannot write %1").arg(refPath);
        qInfo("wrote %s", qPrintable(refPath));
        return {};
    }
    const QImage reference = QImage(refPath).convertToFormat(QImage::Format_RGB32);
    if (reference.isNull())
        return QStringLiteral("no reference picture %1; write it with the update-references target").arg(refPath);

    QString what;
    if (reference.size() != actual.size()) {
        what = QStringLiteral("size %1 x %2, reference %3 x %4")
                   .arg(actual.width())
                   .arg(actual.height())
                   .arg(reference.width())
                   .arg(reference.height());
    } else {
        int count = 0;
        QRect box;
        for (int y = 0; y < actual.height(); ++y)
            for (int x = 0; x < actual.width(); ++x)
                if (actual.pixel(x, y) != reference.pixel(x, y)) {
                    ++count;
                    box |= QRect(x, y, 1, 1);
                }
        if (count == 0) {
            // Pictures of an earlier mismatch would only mislead now.
            QFile::remove(QStringLiteral(QLX_PICTURE_OUT "/%1.actual.png").arg(name));
            QFile::remove(QStringLiteral(QLX_PICTURE_OUT "/%1.diff.png").arg(name));
            return {};
        }
        what = QStringLiteral("%1 pixels differ, within x %2..%3, y %4..%5")
                   .arg(count)
                   .arg(box.left())
                   .arg(box.right())
                   .arg(box.top())
                   .arg(box.bottom());
    }
    const QString out = QStringLiteral(QLX_PICTURE_OUT);
    QDir().mkpath(out);
    const QString actualPath = QStringLiteral("%1/%2.actual.png").arg(out, name);
    const QString diffPath = QStringLiteral("%1/%2.diff.png").arg(out, name);
    actual.save(actualPath);
    differencePicture(actual, reference).save(diffPath);
    return QStringLiteral("%1: %2 against %3; got %4, difference %5").arg(name, what, refPath, actualPath, diffPath);
}

} // namespace

class tst_firstview : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The references were drawn on the offscreen platform with the layer's sans face; on
        // anything else every picture would differ for reasons of its own.
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("offscreen"),
                 "run on the offscreen platform (QT_QPA_PLATFORM=offscreen), as ctest does");
        QCOMPARE(QFontInfo(toQFont(defaultFont())).family(), QString::fromLatin1(SansFace));
        // The chooser of the side-characters window has the keyboard from its opening; a steady
        // cursor keeps its picture the same whenever it is taken.
        QApplication::setCursorFlashTime(0);
        QVERIFY(startOnChapterOne());
    }
    void cleanup() { closeInformationWindows(); }

    void firstView_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("checkTaskbar");
        QTest::addColumn<bool>("taskbar");
        QTest::addColumn<bool>("programIcon");
        // The profile windows' designs say nothing of the taskbar: not checked there.
        QTest::newRow("FrmLoading") << "FrmLoading" << true << false << true;
        QTest::newRow("FrmMain") << "FrmMain" << true << true << true;
        QTest::newRow("FrmStatTav") << "FrmStatTav" << false << false << false;
        QTest::newRow("FrmStatCorvane") << "FrmStatCorvane" << false << false << false;
        QTest::newRow("FrmOtherStat") << "FrmOtherStat" << true << true << false;
        QTest::newRow("FrmAboutboss") << "FrmAboutboss" << true << true << false;
    }
    void firstView()
    {
        QFETCH(QString, window);
        QFETCH(bool, checkTaskbar);
        QFETCH(bool, taskbar);
        QFETCH(bool, programIcon);

        Form *const form = openFirstView(window);
        QVERIFY(form && form->Loaded());
        QVERIFY(QTest::qWaitForWindowExposed(windowOf(*form)));
        // The chooser shows its cursor only once its window has the keyboard.
        QVERIFY(QTest::qWaitForWindowActive(windowOf(*form)));
        settle();

        const QString why = compareWithReference(window, onScreen(form->surface()));
        QVERIFY2(why.isEmpty(), qPrintable(why));

        QWidget *const w = form->window();
        if (checkTaskbar) {
            // A tool window gets no taskbar entry.
            const Qt::WindowType type = w->windowType();
            QCOMPARE(type, taskbar ? Qt::Window : Qt::Tool);
        }
        if (programIcon) {
            const QImage icon(QStringLiteral(":/assets/icon.bmp"));
            QVERIFY(!w->windowIcon().isNull());
            QCOMPARE(w->windowIcon().pixmap(icon.size()).toImage().convertToFormat(QImage::Format_RGB32),
                     icon.convertToFormat(QImage::Format_RGB32));
        } else {
            QVERIFY(w->windowIcon().isNull());
        }
    }
};

QTEST_MAIN(tst_firstview)
#include "tst_firstview.moc"
