// The profile windows' design: the twin table of everything that differs between the two
// windows, and the controls they share in stacking order (topmost first) within each
// container. Places and sizes are twips.
#include "windows/frmstat.h"

using namespace forms;

namespace {
const FontSpec Sans975{.size = 9.75};
const FontSpec Sans18{.size = 18.0};
// Short names for the bar tables below; in each twin the tallest bar, 1455, is the blue one and
// the other four are red.
constexpr OleColor Red = colors::Red, Blue = colors::Blue;
} // namespace

// Initialisers have to stay in the order ProfileTwin declares its members, as the language
// requires. The header's extern declaration is what lets other source files link to this const
// object. Its QString members are filled during start-up, so a window built by a static object in
// another source file could read them too early.
const ProfileTwin TavTwin = {
    .caption = "Tavric info",
    .clientWidth = 7290,
    .clientHeight = 5505,
    .frame1 = {120, 0, 3255, 2895},
    .frame1Back = sys::ButtonFace, // the default, as the window
    .loadingCaption = "Loading image...",
    .loading = {120, 1200, 3255, 495},
    .loadingAlignment = Align::Center,
    .loadingAutoSize = false,
    .portrait = {480, 360, 2400, 2235},
    .portraitBorder = BorderFixedSingle,
    .portraitPicture = ":/assets/portrait_tavric.bmp",
    .frame2 = {3600, 0, 3615, 5415},
    .frame3 = {0, 3000, 3495, 1935},
    // Strength, Defense, Magic, Vitality, Special
    .bars = {{{615, Red}, {855, Red}, {1455, Blue}, {975, Red}, {255, Red}}},
    .backWidth = 3435,
    .sheet =
        {
            .name = "Name: Tavric Yorvadan Ulmark",
            .age = "Age: 35",
            .training = "Training: Wizardry under Velm Principle",
            .master = "Master: Yorv Yorvadin",
            .discovery = "Discovery: 10 years ago",
            .trigger = "Trigger: Murder of his family and friends",
            .chosenLevel = "Chosen level: 1",
            .element = "Element: Fire",
            .bio = {"Hoping to forget his painful past, he chose ",
                    "to become a simple farmer and became a husban to Mireth. But his past once again ",
                    "stirred trouble among his love ones."},
            .history = {"Though he was well trained to be a powerful Wizard, Tavric forgave his passion",
                        " to fight years ago. But meeting with Corvane forced him to re-live his battling days. "
                        "Tavric has changed",
                        " alot since the battle with Morvik. Now he is more like an easy-going, funny, and nice "
                        "kind of guy. Maybe Mireth",
                        " was responsible for this..."},
        },
    .revealShortensDelay = false,
};

// The places differ from Tavric's but have to fit in the same way: frame2 ends at 3720 + 3615 =
// 7335, inside the client width of 7380, and frame3 ends at 2880 + 1935 = 4815, above the return
// label at 5040. Redo those sums when a place changes, since frmStatDesign copies the numbers
// unchecked. The flag at the end makes this window's reveal write the shared delay.
const ProfileTwin CorvaneTwin = {
    .caption = "Corvane info",
    .clientWidth = 7380,
    .clientHeight = 5490,
    .frame1 = {360, 0, 2895, 2775},
    .frame1Back = sys::ActiveBorder,
    .loadingCaption = "Loading Image...",
    .loading = {0, 1080, 2670, 435},
    .loadingAlignment = Align::Left,
    .loadingAutoSize = true,
    .portrait = {360, 360, 2100, 2070},
    .portraitBorder = BorderNone,
    .portraitPicture = ":/assets/portrait_corvane.bmp",
    .frame2 = {3720, 0, 3615, 5415},
    .frame3 = {0, 2880, 3615, 1935},
    // Strength, Defense, Magic, Vitality, Special
    .bars = {{{615, Red}, {1455, Blue}, {255, Red}, {735, Red}, {735, Red}}},
    .backWidth = 3555,
    .sheet =
        {
            .name = "Name: Corvane II Dremond Harkell",
            .age = "Age: 540",
            .training = "Training: Court Magic under K'rav principle",
            .master = "Master: Corvane Falquin Harkell (Sr.)",
            .discovery = "Discovery: 520 years ago",
            .trigger = "Trigger: Attack of the demons",
            .chosenLevel = "Chosen level: 5",
            .element = "Element: Wind",
            .bio = {"He Claimed to be a time traverler from far into the past. ",
                    "Corvane scoured throught space and time to find young Tavric to seek out revenge.",
                    " Later he was convinced that Tavric was innocent of his accusation."},
            .history = {"Corvane was raised by a royal family 500 years ago. He was trained by his father, a",
                        " master swordsman at the time. Though he has been trained well, he tends to be narrow "
                        "minded and often self-fish."},
        },
    .revealShortensDelay = true,
};

// Turns a twin into a complete design, by value and afresh at each call, because the result
// depends on the argument; frmOtherStatDesign, which takes none, can keep a single static one.
// Sizes and texts common to both windows are written here.
FormDesign frmStatDesign(const ProfileTwin &t)
{
    FormDesign d;
    d.caption = QString::fromLatin1(t.caption);
    d.borderStyle = BorderFixedSingle;
    d.controlBox = false; // no system menu, no close, minimise or maximise button
    d.icon = QString(); // no icon
    d.clientWidth = t.clientWidth;
    d.clientHeight = t.clientHeight;

    // Every bar stands on y 1695.
    constexpr int BarBottom = 1695, BarWidth = 375;
    // A bar is placed by its top edge, so its height is subtracted from the common foot. Corvane's
    // Defense bar, 1455 high, starts at 1695 - 1455 = 240, level with the top of Line1, so a
    // taller bar would rise above the axis; the Strength bar, 615 high, starts at 1080. The left
    // edge is passed in, because the array index doesn't give the bar's position.
    auto bar = [&t](int index, int left) {
        const ProfileBar &b = t.bars[index];
        return ControlRow{"ShpStat", index, Kind::Shape, "Frame3", left, BarBottom - b.height, BarWidth, b.height,
                          {.backColor = b.colour, .borderColor = colors::DarkGrey,
                           .fillStyle = FillDownwardDiagonal, .fillColor = colors::DarkGrey}};
    };
    // A row whose place the twin table gives.
    auto at = [](const char *name, Kind kind, const char *container, const ProfileTwin::Place &p, Settings set) {
        // Index -1 goes with a control that belongs to no array, as in the other single rows. The
        // settings arrive by value and are moved into the row, which saves copying their strings.
        return ControlRow{name, -1, kind, container, p.left, p.top, p.width, p.height, std::move(set)};
    };

    // An earlier row lies over a later one in the same container, so lblLoading comes before
    // PicTavric and the axis lines before the bars. Names have to match the lookups in FrmStat's
    // constructor. The timer's 1000 is replaced by Module1::PortraitDelay on load. The bars stand
    // 600 apart, from 240 to 2640, and their width of 375 leaves gaps of 225. From left to right
    // they are ShpStat 0, 2, 1, 3 and 4, the order of the labels under them.
    d.controls = {
        // name, index, kind, container, left, top, width, height, settings
        at("Frame1", Kind::Frame, "", t.frame1, {.caption = "Profile picture", .backColor = t.frame1Back}),
        at("Frame2", Kind::Frame, "", t.frame2, {.caption = "Personal Information"}),
        at("Frame3", Kind::Frame, "", t.frame3, {.caption = "Learning Curve"}),
        {"lblBack", -1, Kind::Label, "", 0, 5040, t.backWidth, 240,
         {.caption = "Click here to return", .foreColor = colors::Blue, .transparent = true,
          .alignment = Align::Center, .font = Sans975}},
        {"TimeLoad", -1, Kind::Timer, "", 0, 0, 0, 0, {.interval = 1000, .enabled = false}},

        // Inside Frame1: the loading caption over the portrait, which waits hidden.
        at("lblLoading", Kind::Label, "Frame1", t.loading,
           {.caption = QString::fromLatin1(t.loadingCaption), .transparent = true, .alignment = t.loadingAlignment,
            .autoSize = t.loadingAutoSize, .font = Sans18}),
        at("PicTavric", Kind::Image, "Frame1", t.portrait,
           {.visible = false, .picture = QString::fromLatin1(t.portraitPicture), .borderStyle = t.portraitBorder}),

        // Inside Frame2: the sheet, filled by the load.
        {"lblGeneral", -1, Kind::Label, "Frame2", 120, 240, 3375, 5055, {}},

        // Inside Frame3: the graph. Lines give X1, Y1, X2, Y2.
        {"Line1", -1, Kind::Line, "Frame3", 120, 240, 120, 1680, {.borderWidth = 2}},
        {"Line2", -1, Kind::Line, "Frame3", 120, 1680, 3360, 1680, {.borderWidth = 2}},
        {"lblStrength", -1, Kind::Label, "Frame3", 120, 1680, 600, 195,
         {.caption = "Strength", .transparent = true, .autoSize = true}},
        {"Label1", -1, Kind::Label, "Frame3", 840, 1680, 435, 195,
         {.caption = "Magic", .transparent = true, .autoSize = true}},
        {"Label2", -1, Kind::Label, "Frame3", 1320, 1680, 600, 195,
         {.caption = "Defense", .transparent = true, .autoSize = true}},
        {"Label3", -1, Kind::Label, "Frame3", 2040, 1680, 450, 195,
         {.caption = "Vitality", .transparent = true, .autoSize = true}},
        {"Label4", -1, Kind::Label, "Frame3", 2640, 1680, 525, 195,
         {.caption = "Special", .transparent = true, .autoSize = true}},
        // The array order is not the graph's order: ShpStat(1) is Defense, ShpStat(2) Magic.
        bar(0, 240),
        bar(1, 1440),
        bar(2, 840),
        bar(3, 2040),
        bar(4, 2640),
    };
    // The lambdas and their reference to the twin end here; the rows hold copied numbers and
    // colours, and strings made by fromLatin1.
    return d;
}
