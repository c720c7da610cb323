// FrmAboutboss: the sheet on the chapter-1 boss, Pyrrak: a picture, a block of stats and a few
// lines of advice. The main window's boss link opens it over the disabled main window; its
// return label hands control back.
#pragma once

#include "platform/forms/forms.h"

class FrmAboutboss : public forms::FormOf<FrmAboutboss> {
public:
    FrmAboutboss();

    forms::Frame *FrameVisual, *Frame1, *FrameInfo;
    forms::Image *PicPyrrak;
    forms::Label *lblStatus, *lblReturn, *lblInfo;

    static const QString StatusText;
    static const QString AdviceText;

    // A close by the platform returns like the label, so the main window never stays disabled.
    void QueryClose() override { lblReturn_Click(); }

private:
    void Form_Load() override;
    void lblReturn_MouseDown(int Button, int Shift, float X, float Y);
    void lblReturn_Click();
};

const forms::FormDesign &frmAboutbossDesign();
