// FrmLoading: the splash window the program starts on. The title art with a status caption
// over a red bar that grows by a random step on every tick of a fast timer; once the bar is
// full the window unloads itself and shows the main window. It loads nothing itself: the
// captions only name loading steps.
#pragma once

#include "platform/forms/forms.h"

#include <cstdint>

class FrmLoading : public forms::FormOf<FrmLoading> {
public:
    FrmLoading();

    // Controls, as the design names them.
    forms::Timer *Timer1;
    forms::Label *lblLoading;
    forms::Shape *ShpStatus;

    // The window's own variables.
    std::int16_t LoadStep = 0;
    std::int16_t LoadInterval = 0;

private:
    void Form_Load() override;
    void Timer1_Timer();
};

const forms::FormDesign &frmLoadingDesign();
