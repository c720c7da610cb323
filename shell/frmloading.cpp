/*
 * Runs the splash window off one timer: a tick may change the caption, then widens the bar, and
 * the tick that fills it swaps this window for the main one. Captions go by tick count but the end
 * goes by bar width.
 */
#include "shell/frmloading.h"

#include "shell/frmmain.h"
#include "shell/module1.h"
#include "shell/randomsource.h"

#include <cmath>

using namespace forms;

namespace {
// The bar's width at which the main window takes over.
constexpr int FullBar = 4335;
} // namespace

FrmLoading::FrmLoading() : FormOf(frmLoadingDesign())
{
    Timer1 = timer("Timer1");
    lblLoading = control<Label>("lblLoading");
    ShpStatus = control<Shape>("ShpStatus");

    Timer1->OnTimer = [this] { Timer1_Timer(); };
}

void FrmLoading::Form_Load()
{
    Module1::CurrentChapter = 1;
    Module1::CentreForm(*this);
    LoadInterval = 1;
    // Replaces the design's interval of 150.
    Timer1->Interval(LoadInterval);
    LoadStep = 0;
}

void FrmLoading::Timer1_Timer()
{
    const std::int16_t step = LoadStep;
    LoadStep = std::int16_t(LoadStep + 1);

    switch (step) {
    case 0:
        lblLoading->Caption(QStringLiteral("Loading Art..."));
        break;
    case 3:
        lblLoading->Caption(QStringLiteral("Loading sonomidi..."));
        break;
    case 5:
        lblLoading->Caption(QStringLiteral("Loading text..."));
        break;
    case 9:
        lblLoading->Caption(QStringLiteral("Checking midi system"));
        break;
    case 13:
        lblLoading->Caption(QStringLiteral("Loading Sprites..."));
        break;
    default:
        break;
    }

    Random().Randomize(SecondsSinceMidnight());
    // With Rnd() below 1 this is 0 to 499, so a tick may add nothing. From the design's 135 the
    // bar needs 4200 more, at least nine ticks (steps 0 to 8), so the later captions may never
    // show.
    const int growth = int(std::floor(double(Random().Rnd()) * 500));
    ShpStatus->Width(ShpStatus->Width() + growth);

    if (ShpStatus->Width() >= FullBar) {
        // The main window's load runs inside this tick; nothing of this window is touched after.
        Unload();
        FrmMain::instance().Show();
    }
}
