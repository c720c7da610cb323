// The splash window's design: window settings and its controls in stacking order, topmost
// first. Places and sizes are twips.
#include "shell/frmloading.h"

using namespace forms;

namespace {

const FontSpec Sans18{.size = 18.0};

FormDesign makeDesign()
{
    FormDesign d;
    d.caption = QStringLiteral("Loading screen");
    d.borderStyle = BorderNone;
    d.controlBox = false;
    d.showInTaskbar = false;
    d.icon = QStringLiteral(":/assets/icon.bmp");
    d.clientWidth = 4260;
    d.clientHeight = 4170;
    d.backColor = sys::ButtonText;
    d.picture = QStringLiteral(":/assets/splash_title.bmp");

    d.controls = {
        // name, index, kind, container, left, top, width, height, settings
        {"Timer1", -1, Kind::Timer, "", 0, 0, 0, 0, {.interval = 150, .enabled = true}},
        {"lblLoading", -1, Kind::Label, "", 0, 3720, 4335, 495,
         {.caption = "Loading Art...", .foreColor = colors::Blue, .transparent = true, .alignment = Align::Center,
          .font = Sans18}},
        {"ShpStatus", -1, Kind::Shape, "", 0, 3720, 135, 495,
         {.backColor = colors::Red, .transparent = false, .borderStyle = 1, .borderColor = colors::Red,
          .fillStyle = FillTransparent, .fillColor = colors::Red}},
    };
    return d;
}

} // namespace

const FormDesign &frmLoadingDesign()
{
    static const FormDesign design = makeDesign();
    return design;
}
