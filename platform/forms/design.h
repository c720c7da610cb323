// A window's design as data: the window's settings, its controls in stacking order and its
// menu tree. Each window writes its design as a table of these rows, one row per control,
// so it can be read line by line against the window's drawings; Form builds it.
#pragma once

#include "platform/forms/color.h"
#include "platform/forms/controls.h"
#include "platform/forms/font.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace forms {

enum class Kind { Label, Frame, PictureBox, Image, Shape, Line, Timer, ComboBox };

enum : int { BorderNone = 0, BorderFixedSingle = 1 };

// Settings a control row may give; what a row leaves out is the toolkit's default.
struct Settings {
    QString caption;
    std::optional<OleColor> foreColor;
    std::optional<OleColor> backColor;
    bool transparent = false; // background style transparent (labels, shapes)
    Align alignment = Align::Left;
    bool autoSize = false;
    bool visible = true;
    std::optional<FontSpec> font;
    QString picture; // resource path of the stored picture
    QString toolTip;
    std::optional<int> borderStyle;
    std::optional<OleColor> borderColor;
    int borderWidth = 1;
    std::optional<int> fillStyle;
    std::optional<OleColor> fillColor;
    bool autoRedraw = false;
    bool pixelScale = false;
    int interval = 0; // timers
    bool enabled = true;
    QStringList items; // combo box list
};

struct ControlRow {
    const char *name;
    int index; // control-array index, -1 when the control is not in an array
    Kind kind;
    const char *container; // "" for the window itself
    // Left, top, width, height in twips; for a line X1, Y1, X2, Y2.
    int left, top, width, height;
    Settings set;
};

struct MenuRow {
    const char *name;
    const char *parent; // "" for a menu of the menu bar
    const char *caption;
    const char *shortcut = ""; // as Qt writes it: "Ctrl+Q"
    bool checked = false;
    bool enabled = true;
};

struct FormDesign {
    QString caption;
    int borderStyle = BorderFixedSingle;
    bool controlBox = true;
    bool showInTaskbar = true;
    QString icon; // resource path
    int clientWidth = 0, clientHeight = 0; // twips
    OleColor backColor = sys::ButtonFace;
    QString picture; // resource path, drawn unscaled at the top-left
    std::vector<ControlRow> controls;
    std::vector<MenuRow> menus;
};

} // namespace forms
