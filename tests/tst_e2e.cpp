// End to end: the real program under a real X server and window manager. It must show the
// splash window, then the main window on chapter 1, and end when its window is closed; and
// without any display it must say so in one line and leave with status 1.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <functional>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

QString guide() { return qEnvironmentVariable("QLX_GUIDE_BINARY"); }

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// Names of the program's windows that are on the screen now.
QStringList visibleWindows()
{
    return run("xdotool", {"search", "--onlyvisible", "--name", "^(Loading screen|Quillmere 2|Boss Faqs)$",
                           "getwindowname", "%@"})
        .split('\n', Qt::SkipEmptyParts);
}

bool waitUntil(const std::function<bool()> &done, int ms = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QTest::qWait(20);
    }
    return true;
}

// A real click through the X server, at a point of the screen.
void clickAt(const QPoint &p)
{
    run("xdotool", {"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"});
}

QImage screenshot(const QRect &area)
{
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("qlx-e2e-%1.png").arg(QCoreApplication::applicationPid()));
    run("import", {"-window", "root", path});
    const QImage shot = QImage(path).copy(area);
    QFile::remove(path);
    return shot;
}

QRect windowGeometry(const QString &name)
{
    const QString info = run("xwininfo", {"-name", name});
    auto number = [&](const char *label) {
        const QRegularExpression re(QString("%1:\\s+(-?\\d+)").arg(QLatin1String(label)));
        return re.match(info).captured(1).toInt();
    };
    return QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height"));
}

struct Census {
    int dark = 0, blue = 0, red = 0;
};

Census census(const QImage &img, const QRect &r)
{
    Census c;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor p = img.pixelColor(x, y);
            if (p.red() < 90 && p.green() < 90 && p.blue() < 90)
                ++c.dark;
            else if (p.blue() > 150 && p.red() < 90 && p.green() < 90)
                ++c.blue;
            else if (p.red() > 150 && p.green() < 90 && p.blue() < 90)
                ++c.red;
        }
    return c;
}

} // namespace

class tst_e2e : public QObject {
    Q_OBJECT
private slots:
    void withoutADisplayItSaysSoAndLeaves()
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(v);
        p.setProcessEnvironment(env);
        p.start(guide(), {});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit); // no abort, no core dump
        QCOMPARE(p.exitCode(), 1);
        const QStringList lines = QString::fromLocal8Bit(p.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains("display"), qPrintable(lines[0]));
    }

    void init()
    {
        if (QByteArray(QTest::currentTestFunction()) == "withoutADisplayItSaysSoAndLeaves")
            return;
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL("no X server: the test runs through with-x.sh");
            QSKIP("needs an X server: run through with-x.sh");
        }
    }

    // A person's round: a demo chapter and back, the boss sheet and back, then Ctrl+Q. It runs
    // before the test that closes a window with Alt+F4: under heavy load the window manager can
    // keep its keyboard grab from that synthetic Alt+F4, and no later key would arrive.
    void aPersonClicksThroughTheGuide()
    {
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(guide(), {});
        QVERIFY(program.waitForStarted());
        QVERIFY2(waitUntil([] { return visibleWindows() == QStringList{"Quillmere 2"}; }), "no main window");
        QTest::qWait(300);
        const QRect g = windowGeometry("Quillmere 2");
        const int menuBar = g.height() - 311;
        const QPoint client = g.topLeft() + QPoint(0, menuBar);
        const QRect text(176 + 200, 16 + 16, 161, 200), link(176 + 190, 272, 180, 13);

        const QRect window(client, QSize(549, 311));
        clickAt(client + QPoint(8 + 40, 112 + 88 + 8)); // "Chapter 3: The Pass"
        QVERIFY2(waitUntil([&] {
                     const QImage shot = screenshot(window);
                     return census(shot, text).dark < 300 && census(shot, link).blue == 0;
                 }),
                 "chapter 3 still shows the walkthrough or the boss link");

        clickAt(client + QPoint(8 + 40, 112 + 24 + 8)); // "Chapter 1: New beginning"
        QVERIFY2(waitUntil([&] {
                     const QImage shot = screenshot(window);
                     return census(shot, text).dark > 800 && census(shot, link).blue > 60;
                 }),
                 "chapter 1 did not come back");

        clickAt(client + QPoint(176 + 280, 272 + 6)); // the boss link
        QVERIFY2(waitUntil([] { return visibleWindows().contains("Boss Faqs"); }), "no boss sheet");
        QTest::qWait(300);
        const QRect boss = windowGeometry("Boss Faqs");
        QCOMPARE(boss.size(), QSize(275, 273)); // 4125 x 4095 twips
        clickAt(boss.topLeft() + QPoint(91 + 45, 96 + 152 + 6)); // "Click here to return"
        QVERIFY2(waitUntil([] { return !visibleWindows().contains("Boss Faqs"); }), "the boss sheet stayed");

        // The main window has the keyboard again by itself: Ctrl+Q ends the program at once.
        QVERIFY2(waitUntil([] { return run("xdotool", {"getactivewindow", "getwindowname"}).trimmed() == "Quillmere 2"; }, 5000),
                 "the main window did not get the keyboard back");
        QTest::qWait(300); // the window manager's word is out; let the program hear it too
        run("xdotool", {"key", "ctrl+q"});
        if (!program.waitForFinished(10000)) {
            const QString active = run("xdotool", {"getactivewindow", "getwindowname"}).trimmed() + ", keyboard on " +
                                   run("xdotool", {"getwindowfocus", "getwindowname"}).trimmed();
            run("xdotool", {"key", "ctrl+q"});
            const bool second = program.waitForFinished(5000);
            QFAIL(qPrintable(QString("Ctrl+Q did not end the program; active %1; visible %2; a second Ctrl+Q %3")
                                 .arg(active, visibleWindows().join(','), second ? "did" : "did not")));
        }
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

    void splashThenMainWindowOnChapterOne()
    {
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(guide(), {});
        QVERIFY(program.waitForStarted());

        bool splashSeen = false, mainSeen = false, splashAfterMain = false;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000 && !(mainSeen && clock.elapsed() > 1500)) {
            const QStringList shown = visibleWindows();
            const bool splash = shown.contains("Loading screen");
            if (splash && !mainSeen)
                splashSeen = true;
            if (splash && mainSeen)
                splashAfterMain = true;
            if (shown.contains("Quillmere 2"))
                mainSeen = true;
        }
        QVERIFY2(splashSeen, "the splash window never showed");
        QVERIFY2(mainSeen, "the main window never showed");
        QVERIFY2(!splashAfterMain, "the splash window was still there beside the main window");

        const QRect g = windowGeometry("Quillmere 2");
        QCOMPARE(g.width(), 549); // 8235 twips
        const int menuBar = g.height() - 311; // 4665 twips of client area under the menu bar
        QVERIFY(menuBar > 10 && menuBar < 40);
        // Centred on the 1280 x 1024 screen, give or take the window manager's frame.
        QVERIFY2(std::abs(g.center().x() - 640) <= 12 && std::abs(g.center().y() - 512) <= 30,
                 qPrintable(QString("window at %1,%2").arg(g.x()).arg(g.y())));

        const QString shotPath = QDir(QCoreApplication::applicationDirPath()).filePath("e2e-main-window.png");
        run("import", {"-window", "root", shotPath});
        QImage shot(shotPath);
        QVERIFY2(!shot.isNull(), "no screenshot");
        shot = shot.copy(g);
        shot.save(shotPath);
        qInfo("screenshot of the main window: %s", qPrintable(shotPath));

        // The map panel starts 176 px in; the map picture sits inside its box's 2-pixel border.
        const QRect map(176 + 8 + 2, menuBar + 16 + 2, 180, 155);
        int gridColumns = 0;
        for (int x = map.left(); x <= map.right(); ++x)
            if (census(shot, QRect(x, map.top(), 1, map.height())).dark > map.height() * 3 / 4)
                ++gridColumns;
        QVERIFY2(gridColumns >= 8, qPrintable(QString("%1 grid columns").arg(gridColumns)));
        QVERIFY2(census(shot, QRect(map.left() + 100, map.top(), 80, 70)).red > 100, "no red village outline");

        const Census text = census(shot, QRect(176 + 200, menuBar + 16, 161, 230));
        QVERIFY2(text.dark > 800, qPrintable(QString("%1 dark pixels of walkthrough text").arg(text.dark)));
        const Census link = census(shot, QRect(176 + 190, menuBar + 272, 180, 13));
        QVERIFY2(link.blue > 60, qPrintable(QString("%1 blue pixels of boss link").arg(link.blue)));
        const Census chapters = census(shot, QRect(8, menuBar + 112 + 24, 150, 150));
        QVERIFY2(chapters.dark > 500, "no chapter list");

        // Closing the window the way a window manager does ends the program.
        run("xdotool", {"search", "--onlyvisible", "--name", "^Quillmere 2$", "windowactivate", "--sync", "key", "alt+F4"});
        QVERIFY2(program.waitForFinished(10000), "the program did not end when its window was closed");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_e2e)
#include "tst_e2e.moc"
