// BitBlt: the drawing call the program was written against, over our picture boxes.
//
// A device context is a picture box's handle (PictureBox::hDC()); the call combines a
// rectangle of the source box's surface with the same-sized rectangle of the destination
// box's surface, pixel by pixel, by a raster operation:
// - SRCCOPY:  destination = source
// - SRCAND:   destination = destination AND source
// - SRCPAINT: destination = destination OR source
// Each colour channel is combined bit by bit; nothing is blended, scaled or rounded.
//
// The rectangle is clipped to both surfaces: only the destination pixels that lie inside the
// destination surface and whose source pixel lies inside the source surface change; the rest
// are left alone. A zero or negative width or height draws nothing. Source and destination
// may be the same box, overlapping or not: the source is read as it was before the call.
//
// What is drawn shows at once. On a box with AutoRedraw it stays; on a box without, it lasts
// until the platform next repaints the box, as everything drawn on such a box does.
#pragma once

#include "platform/forms/controls.h"

#include <cstdint>

using forms::HDC;

constexpr std::uint32_t SRCCOPY = 0x00CC0020;
constexpr std::uint32_t SRCPAINT = 0x00EE0086;
constexpr std::uint32_t SRCAND = 0x008800C6;

// Returns 1 when the call was carried out (also when clipping leaves nothing to draw), 0 for
// a device context that names no picture box or a raster operation other than the three
// above; then nothing is drawn. The program ignores the result.
std::int32_t BitBlt(HDC hdcDest, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                    HDC hdcSrc, std::int32_t xSrc, std::int32_t ySrc, std::uint32_t rop);
