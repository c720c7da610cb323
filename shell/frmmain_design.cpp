// The main window's design: window settings, controls in stacking order within each
// container (topmost first), and the menu bar. Places and sizes are twips.
#include "shell/frmmain.h"

using namespace forms;

namespace {

// Only the size is given, so the other members keep the defaults of FontSpec. It serves the two
// main-character name labels.
const FontSpec Sans12{.size = 12.0};
// For the five chapter labels in FrMaps, whose tops lie 480 twips apart, from 360 to 2280.
const FontSpec Sans975{.size = 9.75};

// Fills in the whole description as plain data: window settings, then the control table, then the
// menu table. Behaviour is added elsewhere, when the wiring methods of FrmMain hang their handlers
// on the controls and entries listed here.
FormDesign makeDesign()
{
    FormDesign d;
    d.caption = QStringLiteral("Quillmere 2");
    // A fixed border gives the user no edge to drag, which suits a layout made of absolute places.
    d.borderStyle = BorderFixedSingle;
    d.controlBox = true;
    d.showInTaskbar = true;
    // The leading colon makes this a Qt resource path, so the picture comes out of the binary and
    // not from a folder on disk.
    d.icon = QStringLiteral(":/assets/icon.bmp");
    // At 15 twips to the pixel this is 549 pixels. FrMap ends at 2640 + 5535 = 8175, just inside
    // it, while the two sprite sheets start at 8280, beyond the right edge.
    d.clientWidth = 8235;
    // Both columns of frames end at 4335 (FrMaps at 1680 + 2655), which leaves the strip below
    // them for the title line at 4440.
    d.clientHeight = 4665;
    // ResetHover paints a label back to this same system colour, so a change here needs the same
    // change there.
    d.backColor = sys::ButtonFace;

    // A child's place counts from its container: PicChap1Map at 0, 0 covers the placeholder in
    // PicMap, both pictures being 180 x 160 pixels. Index -1 marks a control that stands alone,
    // while the lblLegend rows share a name and differ by index. lblAboutBoss stays hidden until
    // SelectChapter shows it for chapter 1. TimeSprite1 starts enabled, and its four frames take 4
    // x 150 = 600 ms a round.
    d.controls = {
        // name, index, kind, container, left, top, width, height, settings
        {"FrMap", -1, Kind::Frame, "", 2640, 0, 5535, 4335, {.caption = "Maps"}},
        {"FrCharacter", -1, Kind::Frame, "", 0, 0, 2535, 1695, {.caption = "Main Character info"}},
        {"FrMaps", -1, Kind::Frame, "", 0, 1680, 2535, 2655, {.caption = "Chapter Maps"}},
        {"TimeSprite1", -1, Kind::Timer, "", 0, 0, 0, 0, {.interval = 150, .enabled = true}},
        {"picMask1", -1, Kind::PictureBox, "", 8280, 1200, 1200, 555,
         {.autoSize = true, .visible = false, .picture = ":/assets/sprite_mask.bmp", .autoRedraw = true, .pixelScale = true}},
        {"picSprite1", -1, Kind::PictureBox, "", 8280, 600, 1200, 555,
         {.autoSize = true, .visible = false, .picture = ":/assets/sprite_sheet.bmp", .autoRedraw = true, .pixelScale = true}},
        {"Label10", -1, Kind::Label, "", 0, 4440, 8175, 255,
         {.caption = "Quillmere 2: Electronic Strategy Guide", .alignment = Align::Left}},

        // Inside FrMap, the map panel.
        {"PicMap", -1, Kind::PictureBox, "FrMap", 120, 240, 2775, 2415,
         {.foreColor = sys::WindowText, .backColor = sys::Window, .picture = ":/assets/map_placeholder.bmp",
          .borderStyle = BorderFixedSingle}},
        {"PicChap1Map", -1, Kind::Image, "PicMap", 0, 0, 2700, 2400, {.picture = ":/assets/chapter1_map.bmp"}},
        {"lblAboutBoss", -1, Kind::Label, "FrMap", 3690, 4080, 1005, 195,
         {.caption = "Err: Unloaded", .foreColor = colors::Blue, .alignment = Align::Center, .autoSize = true,
          .visible = false}},
        {"Label9", -1, Kind::Label, "FrMap", 240, 2640, 1395, 195, {.caption = "Key (Chapter Maps)", .autoSize = true}},
        {"Shape2", -1, Kind::Shape, "FrMap", 1680, 2880, 1095, 1215,
         {.transparent = true, .borderColor = colors::Black, .fillStyle = FillTransparent, .fillColor = colors::Red}},
        {"Label7", -1, Kind::Label, "FrMap", 1800, 3000, 930, 1035,
         {.caption = "Villages and other key attration area is boarder lined.", .foreColor = sys::WindowText,
          .transparent = true}},
        {"Shape1", -1, Kind::Shape, "FrMap", 120, 2760, 2775, 1455, {.transparent = true}},
        {"lblLegend", 3, Kind::Label, "FrMap", 600, 3960, 255, 195, {.caption = "Exit", .autoSize = true}},
        {"lblLegend", 2, Kind::Label, "FrMap", 600, 3600, 945, 195, {.caption = "Starting Point", .autoSize = true}},
        {"lblLegend", 1, Kind::Label, "FrMap", 600, 3240, 990, 195, {.caption = "Key area/item", .autoSize = true}},
        {"lblLegend", 0, Kind::Label, "FrMap", 600, 2880, 540, 195, {.caption = "Shop(s)", .autoSize = true}},
        {"PicShop", -1, Kind::Image, "FrMap", 240, 2880, 165, 135,
         {.picture = ":/assets/mark_shop.bmp", .toolTip = "This represents Shops"}},
        {"PicTresure", -1, Kind::Image, "FrMap", 240, 3240, 165, 135,
         {.picture = ":/assets/mark_treasure.bmp", .toolTip = "This represents Treasures"}},
        {"PicEnterance", -1, Kind::Image, "FrMap", 240, 3600, 165, 135,
         {.picture = ":/assets/mark_start.bmp", .toolTip = "This represents the starting point in the chapter"}},
        {"PicExit", -1, Kind::Image, "FrMap", 240, 3960, 165, 135,
         {.picture = ":/assets/mark_exit.bmp", .toolTip = "This represents the Exit of that chapter"}},
        {"lbltxt", -1, Kind::Label, "FrMap", 3000, 240, 2415, 3735, {.transparent = true}},

        // Inside FrCharacter, the character panel.
        {"PictureCorv", -1, Kind::PictureBox, "FrCharacter", 120, 960, 375, 615, {.borderStyle = BorderNone}},
        {"PictureTav", -1, Kind::PictureBox, "FrCharacter", 120, 240, 375, 615, {.borderStyle = BorderNone}},
        {"Label2", -1, Kind::Label, "FrCharacter", 600, 1080, 1635, 300,
         {.caption = "Corvane Harkell", .autoSize = true, .font = Sans12}},
        {"Label1", -1, Kind::Label, "FrCharacter", 600, 240, 1260, 300,
         {.caption = "Tavric Ulmark", .autoSize = true, .font = Sans12}},

        // Inside FrMaps, the chapter list.
        {"Label8", -1, Kind::Label, "FrMaps", 120, 2280, 2040, 240,
         {.caption = "Chapter 5: My Sacrifice", .autoSize = true, .font = Sans975}},
        {"Label6", -1, Kind::Label, "FrMaps", 120, 1800, 1695, 240,
         {.caption = "Chapter 4: Betrayal", .autoSize = true, .font = Sans975}},
        {"Label5", -1, Kind::Label, "FrMaps", 120, 1320, 1815, 240,
         {.caption = "Chapter 3: The Pass", .autoSize = true, .font = Sans975}},
        {"Label4", -1, Kind::Label, "FrMaps", 120, 840, 1905, 240,
         {.caption = "Chapter 2: The Future", .autoSize = true, .font = Sans975}},
        {"Label3", -1, Kind::Label, "FrMaps", 120, 360, 2280, 240,
         {.caption = "Chapter 1: New beginning", .autoSize = true, .font = Sans975}},
    };

    // An empty parent puts an entry on the menu bar; mnuCheatMain is both child and parent, which
    // makes a submenu. Values go by position, so a row that disables its entry must also spell out
    // the shortcut and the checked state. The caption of mnuSpriteStat doubles as its state:
    // mnuSpriteStat_Click compares it exactly, so with any other text here the first click would
    // switch the running timer on again instead of stopping it.
    d.menus = {
        // name, parent, caption, shortcut, checked, enabled
        {"mnuFile", "", "&File"},
        {"mnuExit", "mnuFile", "E&xit", "Ctrl+Q"},
        {"mnuMap", "", "&Map"},
        {"mnuch1", "mnuMap", "Chapter &1", "", true},
        {"mnuCh2", "mnuMap", "Chapter &2"},
        {"mnuCh3", "mnuMap", "Chapter &3"},
        {"mnuCh4", "mnuMap", "Chapter &4"},
        {"mnuCh5", "mnuMap", "Chapter &5"},
        {"mnuCharIn", "", "&Character Info"},
        {"mnuNyrelle", "mnuCharIn", "&Nyrelle Vantells"},
        {"mnuRovina", "mnuCharIn", "&Rovina Ebbet", "", false, false},
        {"mnuCharCorv", "mnuCharIn", "&Corvane Harkell"},
        {"mnuCharTav", "mnuCharIn", "&Tavric Ulmark"},
        {"mnuVorstag", "mnuCharIn", "V&orstag"},
        {"mnuWendric", "mnuCharIn", "&Wendric Ruddane"},
        {"mnuVeskar", "mnuCharIn", "&Lord Veskar"},
        {"mnuIlvara", "mnuCharIn", "&Queen Ilvara"},
        {"mnuMorvik", "mnuCharIn", "&Haldo Morvik", "", false, false},
        {"mnuOption", "", "&Option"},
        {"mnuMusicStat", "mnuOption", "M&usic is on", "Ctrl+M", false, false},
        {"mnuSpriteStat", "mnuOption", "S&prite is on", "Ctrl+S"},
        {"mnuHelp", "", "&Help"},
        {"mnuAbout", "mnuHelp", "&About"},
        {"mnuExtra", "", "&Extra"},
        {"mnuCheatMain", "mnuExtra", "QLX Cheat"},
        {"mnuCheatLevel", "mnuCheatMain", "Q&uick Gain Level", "", false, false},
        {"mnuCheatMag", "mnuCheatMain", "H&ave Magics", "", false, false},
        {"mnuCheatMoney", "mnuCheatMain", "L&ot a moola", "", false, false},
        {"mnuMovie", "mnuExtra", "W&atch short intro"},
    };
    return d;
}

} // namespace

// Hands out one shared, read-only description, so callers get a reference and never a copy of the
// tables.
const FormDesign &frmMainDesign()
{
    // Built on the first call and kept until the program ends, so the reference stays valid
    // between calls.
    static const FormDesign design = makeDesign();
    return design;
}
