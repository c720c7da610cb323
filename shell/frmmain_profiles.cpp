// Opening the two profile windows: each main character's name label, on the release of any
// mouse button, and its Character Info entry. The name labels have no Click: a press that
// leaves the label still opens the window at its release, as the release goes to the label
// that got the press. Their MouseMove is the hover highlight's (frmmain_hover.cpp).
#include "shell/frmmain.h"

#include "shell/module1.h"
#include "windows/frmstat.h"

void FrmMain::wireProfiles()
{
    const auto openTav = [] {
        Module1::OpenInformationWindow(FrmStatTav::instance(), Module1::Opening::WithClickSound);
    };
    const auto openCorvane = [] {
        Module1::OpenInformationWindow(FrmStatCorvane::instance(), Module1::Opening::WithClickSound);
    };
    Label1->MouseUp = [openTav](int, int, float, float) { openTav(); };
    mnuCharTav->Click = openTav;
    Label2->MouseUp = [openCorvane](int, int, float, float) { openCorvane(); };
    mnuCharCorv->Click = openCorvane;
}
