// Twips, the unit every window design is written in, and the one place they meet pixels.
//
// The designs were made on a 96-dpi screen, where 15 twips make a pixel. Qt's logical pixels
// are 96-dpi pixels too (it scales them on high-dpi screens itself), so the conversion is fixed.
#pragma once

#include <cmath>

namespace forms {

constexpr int TwipsPerPixel = 15;

inline int px(double twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel)); }
inline float twips(double pixels) { return static_cast<float>(pixels * TwipsPerPixel); }

} // namespace forms
