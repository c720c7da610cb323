// The boss link under the chapter map: red while pressed, and a click opens the boss sheet.
#include "shell/frmmain.h"

#include "shell/module1.h"
#include "windows/frmaboutboss.h"

void FrmMain::wireBossLink()
{
    // Any button turns the link red; only a click turns it blue again, so a press released
    // elsewhere leaves it red until the next click.
    lblAboutBoss->MouseDown = [this](int, int, float, float) { lblAboutBoss->ForeColor(forms::colors::Red); };
    lblAboutBoss->Click = [this] {
        lblAboutBoss->ForeColor(forms::colors::Blue);
        Module1::OpenInformationWindow(FrmAboutboss::instance(), Module1::Opening::WithClickSound);
    };
}
