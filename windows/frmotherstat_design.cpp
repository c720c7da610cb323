// The side-characters window's design: window settings and controls in stacking order
// (topmost first) within each container. Places and sizes are twips.
#include "windows/frmotherstat.h"

using namespace forms;

namespace {

const FontSpec Sans135{.size = 13.5};

FormDesign makeDesign()
{
    FormDesign d;
    d.caption = QString(); // every load sets the caption of the character on view
    d.borderStyle = BorderFixedSingle;
    d.controlBox = false;
    d.showInTaskbar = true;
    d.clientWidth = 6720;
    d.clientHeight = 4800;

    d.controls = {
        // name, index, kind, container, left, top, width, height, settings
        {"Frame1", -1, Kind::Frame, "", 0, 0, 3495, 3015, {.caption = "Visual profile"}},
        {"Frame2", -1, Kind::Frame, "", 3600, 0, 3015, 4695, {.caption = "In-dept info"}},
        {"Frame3", -1, Kind::Frame, "", 0, 3120, 3495, 975, {.caption = "Select character info"}},
        {"lblReturn", -1, Kind::Label, "", 120, 4320, 3255, 375,
         {.caption = "Click here to return", .foreColor = colors::Blue, .transparent = true,
          .alignment = Align::Center, .font = Sans135}},

        // Inside Frame1, the portraits: hidden, bordered, each its picture's size plus the border.
        {"PicNyrelle", -1, Kind::Image, "Frame1", 840, 600, 1845, 2070,
         {.visible = false, .picture = ":/assets/portrait_nyrelle.bmp", .borderStyle = BorderFixedSingle}},
        {"PicVeskar", -1, Kind::Image, "Frame1", 840, 360, 1980, 2490,
         {.visible = false, .picture = ":/assets/portrait_veskar.bmp", .borderStyle = BorderFixedSingle}},
        {"PicVorstag", -1, Kind::Image, "Frame1", 480, 480, 2700, 2280,
         {.visible = false, .picture = ":/assets/portrait_vorstag.bmp", .borderStyle = BorderFixedSingle}},
        {"PicWendric", -1, Kind::Image, "Frame1", 960, 480, 1785, 2190,
         {.visible = false, .picture = ":/assets/portrait_wendric.bmp", .borderStyle = BorderFixedSingle}},
        {"PicIlvara", -1, Kind::Image, "Frame1", 720, 600, 2175, 1860,
         {.visible = false, .picture = ":/assets/portrait_ilvara.bmp", .borderStyle = BorderFixedSingle}},

        // Inside Frame2, the sheet.
        {"lblInfo", -1, Kind::Label, "Frame2", 120, 240, 2775, 4335,
         {.caption = "Error: unloaded", .alignment = Align::Left, .autoSize = false}},

        // Inside Frame3, the chooser: a drop-down combo, unsorted, its design text not an item.
        {"CmCharacters", -1, Kind::ComboBox, "Frame3", 360, 360, 2775, 315,
         {.caption = "Select Character to view info",
          .items = {"Nyrelle Vantells", "Vorstag", "Wendric Ruddane", "Lord Veskar", "Queen Ilvara"}}},
    };
    return d;
}

} // namespace

const FormDesign &frmOtherStatDesign()
{
    static const FormDesign design = makeDesign();
    return design;
}
