// Under a real window manager a click on a disabled window activates it. The layer must hand
// the activation back, so the open enabled window keeps the keyboard. Real X input (xdotool)
// goes through the X server and openbox, as a person's mouse and keyboard would.
#include "guidetest.h"
#include "platform/forms/forms.h"
#include "windows/frmaboutboss.h"
#include "windows/frmotherstat.h"
#include "windows/frmstat.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace forms;

namespace {

int menuClicks = 0;

FormDesign ownerDesign()
{
    FormDesign d;
    d.caption = "Owner form";
    d.clientWidth = 4500;
    d.clientHeight = 3000;
    d.controls = {{"lblClick", -1, Kind::Label, "", 300, 300, 3000, 600, {.caption = "Click me"}}};
    d.menus = {{"mnuFile", "", "&File"}, {"mnuGo", "mnuFile", "&Go", "Ctrl+G"}};
    return d;
}

FormDesign infoDesign()
{
    FormDesign d;
    d.caption = "Info form";
    d.clientWidth = 4500;
    d.clientHeight = 3000;
    d.controls = {{"cmbText", -1, Kind::ComboBox, "", 300, 300, 3000, 315, {}}};
    return d;
}

class OwnerForm : public FormOf<OwnerForm> {
public:
    OwnerForm() : FormOf(ownerDesign()) { menu("mnuGo")->Click = [] { ++menuClicks; }; }
    QWidget *label() const { return control<QWidget>("lblClick"); }
};

class InfoForm : public FormOf<InfoForm> {
public:
    InfoForm() : FormOf(infoDesign()) {}
    ComboBox *combo() const { return control<ComboBox>("cmbText"); }
};

void xdotool(const QStringList &args)
{
    QProcess p;
    p.start("xdotool", args);
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitCode(), 0);
}

// Whether the X server shows the window now in its place, as opposed to what Qt last heard
// of it: a window manager may animate a window coming back from its minimised state.
bool shownInPlace(QWidget *w)
{
    QProcess p;
    p.start("xwininfo", {"-id", QString::number(w->winId())});
    p.waitForFinished(10000);
    const QString info = QString::fromLocal8Bit(p.readAllStandardOutput());
    auto number = [&](const char *label) {
        return QRegularExpression(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(label))).match(info).captured(1).toInt();
    };
    const QPoint at(number("Absolute upper-left X"), number("Absolute upper-left Y"));
    return info.contains("IsViewable") && at == w->geometry().topLeft() &&
           QSize(number("Width"), number("Height")) == w->size();
}

// A real click through the X server on the middle of a control.
void clickOn(QWidget *w)
{
    const QPoint p = w->mapToGlobal(w->rect().center());
    xdotool({"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"});
}

// The information windows as a person opens them from the main window, and their return labels.
struct Opener {
    std::function<void()> open;
    std::function<forms::Form *()> window;
    std::function<QWidget *()> returnLabel;
};

Opener openerFor(const QString &which)
{
    FrmMain &m = FrmMain::instance();
    if (which == "Tavric info")
        return {[&m] { clickOn(m.Label1); }, [] { return &FrmStatTav::instance(); },
                [] { return FrmStatTav::instance().lblBack; }};
    if (which == "Corvane info")
        return {[&m] { clickOn(m.Label2); }, [] { return &FrmStatCorvane::instance(); },
                [] { return FrmStatCorvane::instance().lblBack; }};
    if (which == "side characters")
        return {[] { xdotool({"key", "--delay", "150", "alt+c", "n"}); }, [] { return &FrmOtherStat::instance(); },
                [] { return FrmOtherStat::instance().lblReturn; }};
    return {[&m] { clickOn(m.lblAboutBoss); }, [] { return &FrmAboutboss::instance(); },
            [] { return FrmAboutboss::instance().lblReturn; }};
}

} // namespace

class tst_activation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs an X server with a window manager: run through with-x.sh");
        App::setQuitHandler([] {});
    }

    void clickOnDisabledWindowLeavesTheKeyboardWithTheEnabledOne()
    {
        OwnerForm &owner = OwnerForm::instance();
        owner.Show();
        owner.Move(1500, 1500);
        QVERIFY(QTest::qWaitForWindowActive(owner.window()));

        owner.Enabled(false);
        InfoForm &info = InfoForm::instance();
        info.Show();
        info.Move(9000, 1500);
        QVERIFY(QTest::qWaitForWindowActive(info.window()));
        info.combo()->box()->setFocus();

        const QPoint p = owner.label()->mapToGlobal(owner.label()->rect().center());
        xdotool({"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"});
        QTest::qWait(300);
        QTRY_COMPARE(QApplication::activeWindow(), info.window());

        xdotool({"type", "--delay", "20", "abc"});
        xdotool({"key", "ctrl+g"});
        QTRY_COMPARE(info.combo()->Text(), QString("abc"));
        QCOMPARE(menuClicks, 0);

        // Enabled again, the owner takes clicks and the keyboard as usual.
        owner.Enabled(true);
        info.Unload();
        xdotool({"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"});
        QTRY_COMPARE(QApplication::activeWindow(), owner.window());
        xdotool({"key", "ctrl+g"});
        QTRY_COMPARE(menuClicks, 1);
    }

    // A window manager may minimise an information window although its design asks for no
    // minimise box. The main window behind it is disabled; a click on it must bring the
    // information window back with the keyboard, or the guide is stuck.
    void minimisedInformationWindowComesBackOnAClickOnTheMainWindow_data()
    {
        QTest::addColumn<QString>("which");
        for (const char *w : {"Tavric info", "Corvane info", "side characters", "boss"})
            QTest::newRow(w) << QString::fromLatin1(w);
    }
    void minimisedInformationWindowComesBackOnAClickOnTheMainWindow()
    {
        QFETCH(QString, which);
        if (OwnerForm::exists())
            OwnerForm::instance().Unload();
        if (!FrmMain::exists()) {
            QVERIFY(guidetest::startOnChapterOne());
            FrmMain::instance().Move(1500, 1500);
        }
        FrmMain &m = FrmMain::instance();
        // A row that failed may have left its window behind; each row starts from the main window.
        while (App::forms().size() > 1)
            App::forms().back()->Unload();
        m.Enabled(true);
        guidetest::settle();
        m.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m.window()));
        const Opener o = openerFor(which);
        o.open();
        QTRY_VERIFY(App::forms().size() == 2 && App::forms().back()->window()->isVisible());
        Form *info = App::forms().back();
        QCOMPARE(info, o.window());
        QTRY_COMPARE(QApplication::activeWindow(), info->window());
        QVERIFY(!m.Enabled());

        xdotool({"windowminimize", "--sync", QString::number(info->window()->winId())});
        QTRY_VERIFY(info->window()->isMinimized());
        // The window manager's own focus fallback does not undo the user's minimise.
        QTest::qWait(700);
        QVERIFY(info->window()->isMinimized());

        // A click on the disabled main window, on a chapter label that would otherwise
        // select chapter 2.
        clickOn(m.Label4);
        QTRY_VERIFY(!info->window()->isMinimized());
        QTRY_COMPARE(QApplication::activeWindow(), info->window());
        QVERIFY(!m.Enabled());
        QCOMPARE(m.ShownChapter, std::int16_t(1));

        // And it works as before: its return label hands the main window back.
        QTRY_VERIFY(shownInPlace(info->window()));
        clickOn(o.returnLabel());
        QTRY_VERIFY(m.Enabled());
        QTRY_COMPARE(App::forms().size(), std::size_t(1));
        QTRY_COMPARE(QApplication::activeWindow(), m.window());
    }
};

QTEST_MAIN(tst_activation)
#include "tst_activation.moc"
