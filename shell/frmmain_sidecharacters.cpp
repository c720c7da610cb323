// Opening the side-characters window: five Character Info entries each name a side character
// and open the window on it, without a click sound (the window plays it on its return).
#include "shell/frmmain.h"

#include "shell/module1.h"
#include "windows/frmotherstat.h"

void FrmMain::wireSideCharacters()
{
    // The value each entry writes numbers the side characters from the top of the menu down,
    // the order of the window's chooser list.
    const std::pair<forms::Menu *, std::int16_t> entries[] = {
        {mnuNyrelle, 1}, {mnuVorstag, 2}, {mnuWendric, 3}, {mnuVeskar, 4}, {mnuIlvara, 5}};
    for (const auto &[entry, index] : entries) {
        entry->Click = [index] {
            Module1::OtherCharacterIndex = index;
            Module1::OpenInformationWindow(FrmOtherStat::instance(), Module1::Opening::Silent);
        };
    }
}
