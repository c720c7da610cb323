// The opening side of the hand-over, for every control and menu entry that opens an
// information window: what happens and in which order, and that the main window's hover
// highlight comes through the opening and the return untouched.
//
// Every opener is used as a person uses it: the name labels by a press and release of the
// mouse, the Character Info entries by Alt+C and their access keys, the boss link by a click.
#include "platform/forms/forms.h"
#include "platform/sound.h"
#include "shell/frmmain.h"
#include "shell/module1.h"

#include <QApplication>
#include <QMenu>
#include <QtTest>

using namespace forms;

#include "guidetest.h"

using namespace guidetest;

namespace {

FrmMain &main() { return FrmMain::instance(); }
QWindow *mainWin() { return windowOf(main()); }

Label *labelNamed(Form &f, const QString &name) { return f.window()->findChild<Label *>(name); }

// The information window loaded last, if there is one.
Form *informationWindow()
{
    const std::vector<Form *> &loaded = App::forms();
    return loaded.size() > 1 && loaded.back() != &main() ? loaded.back() : nullptr;
}

// The access key of a menu entry, as its caption marks it.
Qt::Key accessKeyOf(Menu *entry)
{
    const QString t = entry->Caption();
    return Qt::Key(t.at(t.indexOf(QLatin1Char('&')) + 1).toUpper().unicode());
}

// Uses the opener the way a person does.
void useOpener(const QString &opener)
{
    if (opener.startsWith(QLatin1String("mnu"))) {
        main().window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main().window()));
        QMenu *popup = main().mnuCharIn->submenu();
        QTest::keyClick(mainWin(), Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(popup->isVisible());
        QTest::keyClick(popup->windowHandle(), accessKeyOf(main().findChild<Menu *>(opener)));
        return;
    }
    Label *const label = labelNamed(main(), opener);
    QVERIFY(label);
    QTest::mouseMove(mainWin(), centreOf(label));
    QTest::mousePress(mainWin(), Qt::LeftButton, Qt::NoModifier, centreOf(label));
    QTest::mouseRelease(mainWin(), Qt::LeftButton, Qt::NoModifier, centreOf(label));
}

// What happens while an opener runs, in order. Three things can be watched as they happen:
// a sound request, and the information window's show, which comes straight after its load.
// At each of them, and once more at the end, the log first notes what changed since the last
// one: the side-character index and the main window's enabled state. Those two are noted in
// the order the steps are meant to run; nothing that runs between them could tell them apart.
class StepLog : public QObject {
public:
    StepLog() : enabled_(main().Enabled()), index_(Module1::OtherCharacterIndex)
    {
        qApp->installEventFilter(this);
        sound::setRequestObserver([this](const sound::Request &) { note(QStringLiteral("click sound")); });
    }
    ~StepLog() override
    {
        sound::setRequestObserver({});
        qApp->removeEventFilter(this);
    }
    QStringList steps()
    {
        note({});
        return steps_;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType())
            for (Form *f : App::forms())
                if (f != &main() && f->window() == o)
                    note(QStringLiteral("shows \"%1\"").arg(f->Caption()));
        return false;
    }

private:
    void note(const QString &what)
    {
        if (Module1::OtherCharacterIndex != index_) {
            index_ = Module1::OtherCharacterIndex;
            steps_ << QStringLiteral("index %1").arg(index_);
        }
        if (main().Enabled() != enabled_) {
            enabled_ = main().Enabled();
            steps_ << QString::fromLatin1(enabled_ ? "main enabled" : "main disabled");
        }
        if (!what.isEmpty())
            steps_ << what;
    }

    bool enabled_;
    std::int16_t index_;
    QStringList steps_;
};

// The seven hover labels in the order of their ids 1 to 7, and the highlight as a string:
// Y for yellow, . for button face, ? for anything else.
const char *const HoverLabels[] = {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label8"};
QString highlight()
{
    QString s;
    for (const char *name : HoverLabels) {
        const OleColor c = labelNamed(main(), QString::fromLatin1(name))->BackColor();
        s += c == colors::Yellow ? QLatin1Char('Y') : c == sys::ButtonFace ? QLatin1Char('.') : QLatin1Char('?');
    }
    return s;
}

// Every opener: the window it opens, by the caption that window shows.
struct Opener {
    const char *control;
    const char *caption;
    int index; // the side-character index it writes; 0 for none
};
const Opener Openers[] = {
    {"Label1", "Tavric info", 0},
    {"mnuCharTav", "Tavric info", 0},
    {"Label2", "Corvane info", 0},
    {"mnuCharCorv", "Corvane info", 0},
    {"mnuNyrelle", "Nyrelle Vantells's info", 1},
    {"mnuVorstag", "Vorstag's info", 2},
    {"mnuWendric", "Wendric Ruddane's info", 3},
    {"mnuVeskar", "Lord Veskar's info", 4},
    {"mnuIlvara", "Queen Ilvara info", 5},
    {"lblAboutBoss", "Boss Faqs", 0},
};

} // namespace

class tst_opening : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        sound::installSink(std::make_shared<sound::FakeSink>());
        ManualClock::install();
        App::setQuitHandler([] {});
        Screen::setSizeForTesting(19200, 14400);
    }
    // Every row starts on a main window just loaded, as at the start of a run.
    void init()
    {
        Module1::CurrentChapter = 1;
        main().Show();
        QVERIFY(QTest::qWaitForWindowExposed(mainWin()));
        QTest::mouseMove(mainWin(), QPoint(-40, -40));
        sound::clearRequests();
    }
    void cleanup()
    {
        while (QWidget *p = QApplication::activePopupWidget())
            p->close();
        while (Form *f = informationWindow())
            f->Unload();
        main().Unload();
        settle();
    }

    // The profile windows and the boss window: the click sound, then the main window
    // disabled, then the window loaded and shown. The side-characters window: the index
    // written, the main window disabled, the window shown, and no sound.
    void stepsRunInOrder_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QStringList>("steps");
        for (const Opener &o : Openers) {
            const QString shows = QStringLiteral("shows \"%1\"").arg(QLatin1String(o.caption));
            QTest::newRow(o.control) << QString::fromLatin1(o.control)
                                     << (o.index ? QStringList{QStringLiteral("index %1").arg(o.index), "main disabled", shows}
                                                 : QStringList{"click sound", "main disabled", shows});
        }
    }
    void stepsRunInOrder()
    {
        QFETCH(QString, opener);
        QFETCH(QStringList, steps);
        StepLog log;
        useOpener(opener);
        QCOMPARE(log.steps(), steps);
    }

    // A highlight left by earlier moves, one label yellow and named, another yellow and no
    // longer named, stays as it was through the opening, while the window is open, and after
    // its return. The name labels are reached by a move, which highlights them first.
    void highlightStaysAsItWas_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("yellow");
        QTest::addColumn<int>("hoverLabel");
        for (const Opener &o : Openers) {
            const QString c = QString::fromLatin1(o.control);
            if (c == QLatin1String("Label1"))
                QTest::newRow(o.control) << c << "Y.YY..." << 1;
            else if (c == QLatin1String("Label2"))
                QTest::newRow(o.control) << c << ".YYY..." << 2;
            else
                QTest::newRow(o.control) << c << "..YY..." << 4;
        }
    }
    void highlightStaysAsItWas()
    {
        QFETCH(QString, opener);
        QFETCH(QString, yellow);
        QFETCH(int, hoverLabel);
        // Straight from Label3 onto Label4, with no move on the frame between them.
        QTest::mouseMove(mainWin(), centreOf(main().Label3));
        QTest::mouseMove(mainWin(), centreOf(main().Label4));
        QCOMPARE(highlight(), QStringLiteral("..YY..."));

        useOpener(opener);
        Form *const window = informationWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(windowOf(*window)));
        QCOMPARE(highlight(), yellow);
        QCOMPARE(int(main().HoverLabel), hoverLabel);

        Label *back = labelNamed(*window, QStringLiteral("lblBack"));
        if (!back)
            back = labelNamed(*window, QStringLiteral("lblReturn"));
        QVERIFY(back);
        QTest::mouseMove(windowOf(*window), centreOf(back));
        QTest::mouseClick(windowOf(*window), Qt::LeftButton, Qt::NoModifier, centreOf(back));
        settle();
        QVERIFY(!informationWindow());
        QVERIFY(main().Enabled());
        QCOMPARE(highlight(), yellow);
        QCOMPARE(int(main().HoverLabel), hoverLabel);
    }
};

QTEST_MAIN(tst_opening)
#include "tst_opening.moc"
