// The main window's Exit, About and intro commands, and the entries that do nothing: chosen
// the ways a person chooses them (the menu opened by mouse, the menu opened with Alt and the
// access keys, the Ctrl shortcuts), with the message boxes found, checked and closed by the
// test while the command waits for them.
#include "shell/frmmain.h"
#include "shell/module1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace forms;

#include "guidetest.h"

using namespace guidetest;

namespace {

int quits = 0;

FrmMain &frm() { return FrmMain::instance(); }
QWindow *win() { return frm().window()->windowHandle(); }
Menu *entry(const QString &name) { return frm().findChild<Menu *>(name); }


// What a box looked like while it was up, and what the main window did meanwhile.
struct BoxSeen {
    QString title, text;
    int buttons = 0;
    bool okOnly = false, okIsDefault = false, noIcon = false, appModal = false;
    bool commandWaiting = false; // the command had not returned yet
    bool mainTookInput = false;  // Ctrl+Q or a move over a label got through to the main window
    bool closedByOk = false;
};

// Watches for message boxes while a command runs, and closes each with a click on its OK
// button, as the user would.
class BoxCloser : public QObject {
public:
    explicit BoxCloser(const bool &commandReturned) : returned_(commandReturned)
    {
        connect(&timer_, &QTimer::timeout, this, &BoxCloser::look);
        timer_.start(5);
    }
    QList<BoxSeen> seen;

private:
    void look()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (busy_ || !box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        busy_ = true;
        BoxSeen s;
        s.title = box->windowTitle();
        s.text = box->text();
        const QList<QAbstractButton *> buttons = box->buttons();
        s.buttons = int(buttons.size());
        s.okOnly = buttons.size() == 1 && box->standardButton(buttons.first()) == QMessageBox::Ok;
        s.okIsDefault = box->defaultButton() && box->defaultButton() == box->button(QMessageBox::Ok);
        s.noIcon = box->icon() == QMessageBox::NoIcon && box->iconPixmap().isNull();
        s.appModal = box->isModal() && box->windowModality() == Qt::ApplicationModal;
        s.commandWaiting = !returned_;

        // The main window behind the box takes nothing.
        const int quitsBefore = quits;
        QTest::keyClick(win(), Qt::Key_Q, Qt::ControlModifier);
        QTest::mouseMove(win(), centreOf(frm().Label3));
        QTest::mouseMove(win(), centreOf(frm().Label3) + QPoint(2, 1));
        s.mainTookInput = quits != quitsBefore || !FrmMain::exists() || frm().HoverLabel != 0;

        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            QTest::mouseClick(box->windowHandle(), Qt::LeftButton, Qt::NoModifier, ok->mapTo(box, ok->rect().center()));
        s.closedByOk = !box->isVisible();
        if (!s.closedByOk)
            box->done(QMessageBox::Ok); // never leave the test hanging in the box's loop
        seen << s;
        busy_ = false;
    }
    const bool &returned_;
    QTimer timer_;
    bool busy_ = false;
};

void ensureActive()
{
    // A closed popup leaves no window with the keyboard on the offscreen platform.
    if (QGuiApplication::focusWindow() != win())
        win()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(frm().window()));
}

QMenu *waitForPopup(QMenu *menu)
{
    if (!QTest::qWaitFor([menu] { return menu->isVisible() && menu->windowHandle() && menu->windowHandle()->isExposed(); }))
        return nullptr;
    return menu;
}

// The menu of the menu bar that holds an entry, and the submenu on the way, if any.
QList<Menu *> menusAbove(Menu *e)
{
    QList<Menu *> chain;
    for (const MenuRow &row : frmMainDesign().menus)
        if (QString::fromLatin1(row.name) == e->Name && *row.parent) {
            Menu *parent = entry(QString::fromLatin1(row.parent));
            chain = menusAbove(parent);
            chain << parent;
        }
    return chain;
}

// How a person chooses an entry.
enum class Way { Mouse, Keyboard, Shortcut };

// Chooses an entry. By mouse: a click on its menu in the menu bar, on the submenu on the way,
// then on the entry. By keyboard: Alt with the menu's access key, then the access keys (or the
// arrow key into a submenu that has none). By shortcut: the entry's Ctrl key.
void choose(Menu *e, Way way, const QList<int> &keys = {})
{
    ensureActive();
    if (way == Way::Shortcut) {
        QTest::keySequence(win(), e->action()->shortcut());
        return;
    }
    const QList<Menu *> chain = menusAbove(e);
    QVERIFY(!chain.isEmpty());
    if (way == Way::Mouse) {
        QMenuBar *bar = frm().menuBar();
        QTest::mouseClick(win(), Qt::LeftButton, Qt::NoModifier,
                          bar->mapTo(frm().window(), bar->actionGeometry(chain.first()->action()).center()));
        for (int i = 0; i < chain.size(); ++i) {
            QMenu *popup = waitForPopup(chain[i]->submenu());
            QVERIFY2(popup, qPrintable(chain[i]->Name + " did not open"));
            QAction *next = i + 1 < chain.size() ? chain[i + 1]->action() : e->action();
            const QPoint p = popup->actionGeometry(next).center();
            QTest::mouseMove(popup->windowHandle(), p);
            QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, Qt::NoModifier, p);
        }
        return;
    }
    QVERIFY(!keys.isEmpty());
    QTest::keyClick(win(), Qt::Key(keys.first()), Qt::AltModifier);
    QVERIFY2(waitForPopup(chain.first()->submenu()), "Alt and the access key opened no menu");
    for (int i = 1; i < keys.size(); ++i) {
        QWidget *popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        QTest::keyClick(popup->windowHandle(), Qt::Key(keys[i]));
        if (i < chain.size())
            QVERIFY2(waitForPopup(chain[i]->submenu()), qPrintable(chain[i]->Name + " did not open"));
    }
}

QString wayName(Way w) { return w == Way::Mouse ? "mouse" : w == Way::Keyboard ? "keyboard" : "shortcut"; }

// The compiler and Qt that built this test, which is the build that built the program.
QString toolLineOfThisBuild()
{
#if defined(__clang__)
    const QString compiler = QStringLiteral("Clang C++ %1.%2.%3").arg(__clang_major__).arg(__clang_minor__).arg(__clang_patchlevel__);
#elif defined(__GNUC__)
    const QString compiler = QStringLiteral("GNU C++ %1.%2.%3").arg(__GNUC__).arg(__GNUC_MINOR__).arg(__GNUC_PATCHLEVEL__);
#else
    const QString compiler = QStringLiteral("an unknown compiler");
#endif
    return QStringLiteral("Built with %1 and Qt %2").arg(compiler, QStringLiteral(QT_VERSION_STR));
}

void closePopups()
{
    while (QWidget *p = QApplication::activePopupWidget())
        p->close();
}


} // namespace

Q_DECLARE_METATYPE(Way)

class tst_commands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ManualClock::install();
        App::setQuitHandler([] { ++quits; });
    }

    // As the program starts it: chapter 1 chosen, the main window shown. After an Exit the
    // next test starts on a new main window.
    void init()
    {
        quits = 0;
        Module1::CurrentChapter = 1;
        frm().Show();
        QVERIFY(QTest::qWaitForWindowExposed(win()));
        ensureActive();
    }
    void cleanup()
    {
        closePopups();
        settle();
    }

    void boxes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Way>("way");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");

        const QString about = QStringLiteral("Programmed by Tobren Dorvash\n") + toolLineOfThisBuild();
        const QString intro = QStringLiteral("Not available in the beta version.");
        QTest::newRow("About by mouse") << "mnuAbout" << Way::Mouse << QList<int>{} << "QLX: Strategy Guide v0.5" << about;
        QTest::newRow("About by keyboard")
            << "mnuAbout" << Way::Keyboard << QList<int>{Qt::Key_H, Qt::Key_A} << "QLX: Strategy Guide v0.5" << about;
        QTest::newRow("intro by mouse") << "mnuMovie" << Way::Mouse << QList<int>{} << "Beta v.5" << intro;
        QTest::newRow("intro by keyboard")
            << "mnuMovie" << Way::Keyboard << QList<int>{Qt::Key_E, Qt::Key_A} << "Beta v.5" << intro;
    }
    void boxes()
    {
        QFETCH(QString, name);
        QFETCH(Way, way);
        QFETCH(QList<int>, keys);
        QFETCH(QString, title);
        QFETCH(QString, text);

        // Twice: the box can be opened again and looks the same.
        for (int time = 1; time <= 2; ++time) {
            bool returned = false;
            BoxCloser closer(returned);
            choose(entry(name), way, keys);
            returned = true;
            QVERIFY2(!QTest::currentTestFailed(), qPrintable(wayName(way)));
            QCOMPARE(closer.seen.size(), 1);
            const BoxSeen &s = closer.seen.first();
            QCOMPARE(s.title, title);
            QCOMPARE(s.text, text);
            QCOMPARE(s.text.split(QLatin1Char('\n')).size(), name == "mnuAbout" ? 2 : 1);
            QCOMPARE(s.buttons, 1);
            QVERIFY(s.okOnly);
            QVERIFY(s.okIsDefault);
            QVERIFY(s.noIcon);
            QVERIFY(s.appModal);
            QVERIFY2(s.commandWaiting, "the command returned before the box was closed");
            QVERIFY2(!s.mainTookInput, "the main window took input while the box was up");
            QVERIFY(s.closedByOk);

            // Nothing else happened: the window is as it was.
            QVERIFY(!QApplication::activeModalWidget());
            QCOMPARE(quits, 0);
            QVERIFY(frm().Loaded());
            QVERIFY(frm().Enabled());
            QVERIFY(frm().window()->isVisible());
            QCOMPARE(App::forms().size(), std::size_t(1));
            QCOMPARE(int(frm().ShownChapter), 1);
        }
    }

    void exit_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("File menu by mouse") << Way::Mouse << QList<int>{};
        QTest::newRow("File menu by keyboard") << Way::Keyboard << QList<int>{Qt::Key_F, Qt::Key_X};
        QTest::newRow("Ctrl+Q") << Way::Shortcut << QList<int>{};
    }
    void exit()
    {
        QFETCH(Way, way);
        QFETCH(QList<int>, keys);

        // Count the sprite timer's ticks, leaving whatever the window does on them in place.
        QPointer<Timer> sprite = frm().TimeSprite1;
        auto ticks = std::make_shared<int>(0);
        sprite->OnTimer = [ticks, previous = sprite->OnTimer] {
            ++*ticks;
            if (previous)
                previous();
        };
        ManualClock::advance(150);
        QCOMPARE(*ticks, 1);

        const QPointer<QWidget> window = frm().window();
        bool returned = false;
        BoxCloser closer(returned);
        choose(frm().mnuExit, way, keys);
        returned = true;
        QVERIFY(!QTest::currentTestFailed());

        // At once: no question asked, the program's end called once, the window gone.
        QCOMPARE(quits, 1);
        QVERIFY(closer.seen.isEmpty());
        QVERIFY(!FrmMain::exists());
        QVERIFY(App::forms().empty());
        QVERIFY(!window || !window->isVisible());
        // And no tick after it.
        ManualClock::advance(1000);
        QCOMPARE(*ticks, 1);
        settle();
        QCOMPARE(quits, 1);
    }

    void entriesThatDoNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Way>("way");
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("Ctrl+M") << "mnuMusicStat" << Way::Shortcut << QList<int>{};
        QTest::newRow("Music by mouse") << "mnuMusicStat" << Way::Mouse << QList<int>{};
        QTest::newRow("Music by keyboard") << "mnuMusicStat" << Way::Keyboard << QList<int>{Qt::Key_O, Qt::Key_U};
        QTest::newRow("Rovina by mouse") << "mnuRovina" << Way::Mouse << QList<int>{};
        QTest::newRow("Rovina by keyboard") << "mnuRovina" << Way::Keyboard << QList<int>{Qt::Key_C, Qt::Key_R};
        QTest::newRow("Morvik by mouse") << "mnuMorvik" << Way::Mouse << QList<int>{};
        QTest::newRow("Morvik by keyboard") << "mnuMorvik" << Way::Keyboard << QList<int>{Qt::Key_C, Qt::Key_H};
        QTest::newRow("Quick Gain Level by mouse") << "mnuCheatLevel" << Way::Mouse << QList<int>{};
        // "QLX Cheat" has no access key: the arrow key opens it from its highlighted entry.
        QTest::newRow("Quick Gain Level by keyboard")
            << "mnuCheatLevel" << Way::Keyboard << QList<int>{Qt::Key_E, Qt::Key_Right, Qt::Key_U};
        QTest::newRow("Have Magics by mouse") << "mnuCheatMag" << Way::Mouse << QList<int>{};
        QTest::newRow("Have Magics by keyboard")
            << "mnuCheatMag" << Way::Keyboard << QList<int>{Qt::Key_E, Qt::Key_Right, Qt::Key_A};
        QTest::newRow("Lot a moola by mouse") << "mnuCheatMoney" << Way::Mouse << QList<int>{};
    }
    void entriesThatDoNothing()
    {
        QFETCH(QString, name);
        QFETCH(Way, way);
        QFETCH(QList<int>, keys);
        Menu *const e = entry(name);
        QVERIFY(e);
        QVERIFY(!e->Enabled());
        // No handler is wired to it; a probe shows whether a Click would get through.
        QVERIFY(!e->Click);
        auto clicks = std::make_shared<int>(0);
        e->Click = [clicks] { ++*clicks; };

        bool returned = false;
        BoxCloser closer(returned);
        choose(e, way, keys);
        returned = true;
        QVERIFY(!QTest::currentTestFailed());
        QTest::qWait(20);

        QCOMPARE(*clicks, 0);
        QVERIFY(closer.seen.isEmpty());
        QCOMPARE(quits, 0);
        QVERIFY(FrmMain::exists() && frm().Loaded() && frm().Enabled());
        QCOMPARE(App::forms().size(), std::size_t(1));
        QVERIFY(frm().mnuch1->Checked());
        QCOMPARE(int(Module1::CurrentChapter), 1);
        QCOMPARE(frm().mnuSpriteStat->Caption(), QStringLiteral("S&prite is on"));
        if (way != Way::Shortcut) {
            // The menu holding the entry is open and shows it greyed.
            QMenu *holder = menusAbove(e).last()->submenu();
            QVERIFY(holder->isVisible());
            QVERIFY(holder->actions().contains(e->action()));
        }
        e->Click = nullptr;
    }
};

QTEST_MAIN(tst_commands)
#include "tst_commands.moc"
