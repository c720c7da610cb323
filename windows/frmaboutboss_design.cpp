// The boss window's design: window settings and controls in stacking order (topmost first)
// within each container. Places and sizes are twips.
#include "windows/frmaboutboss.h"

using namespace forms;

namespace {

FormDesign makeDesign()
{
    FormDesign d;
    d.caption = QStringLiteral("Boss Faqs");
    d.borderStyle = BorderFixedSingle;
    d.controlBox = false;
    d.showInTaskbar = true;
    d.clientWidth = 4125;
    d.clientHeight = 4095;
    d.controls = {
        // name, index, kind, container, left, top, width, height, settings
        {"FrameVisual", -1, Kind::Frame, "", 0, 0, 1695, 1335, {.caption = "Visual"}},
        {"Frame1", -1, Kind::Frame, "", 1800, 0, 2295, 1335, {.caption = "Status"}},
        {"FrameInfo", -1, Kind::Frame, "", 0, 1440, 4095, 2535, {.caption = "Infomation"}},

        {"PicPyrrak", -1, Kind::Image, "FrameVisual", 120, 240, 1425, 945,
         {.visible = false, .picture = ":/assets/boss_pyrrak.bmp", .borderStyle = BorderNone}},
        {"lblStatus", -1, Kind::Label, "Frame1", 120, 240, 2055, 975, {}},
        {"lblReturn", -1, Kind::Label, "FrameInfo", 1365, 2280, 1350, 195,
         {.caption = "Click here to return", .foreColor = colors::Blue, .alignment = Align::Center, .autoSize = true}},
        {"lblInfo", -1, Kind::Label, "FrameInfo", 120, 240, 3855, 2055, {}},
    };
    return d;
}

} // namespace

const FormDesign &frmAboutbossDesign()
{
    static const FormDesign design = makeDesign();
    return design;
}
