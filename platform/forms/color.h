// Colours as the program writes them: 0x00BBGGRR values, or system colours 0x800000NN that
// stand for a role of the desktop's palette and are resolved only when painted.
#pragma once

#include <QColor>
#include <cstdint>

namespace forms {

using OleColor = std::uint32_t;

namespace sys {
constexpr OleColor ActiveBorder = 0x8000000A;
constexpr OleColor ButtonFace = 0x8000000F;
constexpr OleColor ButtonText = 0x80000012;
constexpr OleColor Window = 0x80000005;
constexpr OleColor WindowText = 0x80000008;
} // namespace sys

namespace colors {
constexpr OleColor Black = 0x00000000;
constexpr OleColor White = 0x00FFFFFF;
constexpr OleColor Red = 0x000000FF;
constexpr OleColor Blue = 0x00FF0000;
constexpr OleColor Yellow = 0x0000FFFF;
constexpr OleColor DarkGrey = 0x00404040;
} // namespace colors

// The colour a value paints with now; system colours follow the application palette.
QColor resolve(OleColor c);

} // namespace forms
