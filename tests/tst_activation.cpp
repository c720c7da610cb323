// Under a real window manager a click on a disabled window activates it. The layer must hand
// the activation back, so the open enabled window keeps the keyboard. Real X input (xdotool)
// goes through the X server and openbox, as a person's mouse and keyboard would.
#include "platform/forms/forms.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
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
};

QTEST_MAIN(tst_activation)
#include "tst_activation.moc"
