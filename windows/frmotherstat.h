// FrmOtherStat: the sheet window for the five side characters. The main window's Character
// Info entries open it over the disabled main window on one character; its chooser switches
// to any of the five, and its return label hands control back when the button pressed on it
// is released, wherever the pointer then is. It keeps no variables of its own and writes
// none of the shared ones.
#pragma once

#include "platform/forms/forms.h"

#include <cstdint>

class FrmOtherStat : public forms::FormOf<FrmOtherStat> {
public:
    FrmOtherStat();

    // Controls, as the design names them.
    forms::Frame *Frame1, *Frame2, *Frame3;
    forms::Image *PicNyrelle, *PicVeskar, *PicVorstag, *PicWendric, *PicIlvara;
    forms::Label *lblInfo, *lblReturn;
    forms::ComboBox *CmCharacters;

    // The window has no close box, yet the window manager or Alt+F4 can still close it: that
    // returns like the label does, so the main window is never left disabled.
    void QueryClose() override;

private:
    friend class tst_sidecharacters;
    void Form_Load() override;
    void CmCharacters_Click();
    void lblReturn_MouseDown(int Button, int Shift, float X, float Y);
    void lblReturn_MouseUp(int Button, int Shift, float X, float Y);
    void ShowCharacter(std::int16_t &index);
};

const forms::FormDesign &frmOtherStatDesign();
