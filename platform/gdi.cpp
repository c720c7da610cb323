#include "platform/gdi.h"

#include <QPainter>
#include <algorithm>
#include <optional>
#include <utility>

namespace {

std::optional<QPainter::CompositionMode> compositionFor(std::uint32_t rop)
{
    switch (rop) {
    case SRCCOPY:
        return QPainter::CompositionMode_Source;
    case SRCAND:
        return QPainter::RasterOp_SourceAndDestination;
    case SRCPAINT:
        return QPainter::RasterOp_SourceOrDestination;
    default:
        return std::nullopt;
    }
}

// One axis of the clipping, in 64 bits so that positions near the ends of the 32-bit range
// cannot overflow: the part of [pos, pos + len) that lies inside a destination of size
// destLen and whose source, at srcPos onwards, lies inside a source of size srcLen.
struct Span {
    long long dest = 0, src = 0, len = 0;
};
Span clip(long long pos, long long len, long long destLen, long long srcPos, long long srcLen)
{
    const long long shift = srcPos - pos;
    const long long begin = std::max({pos, 0LL, -shift});
    const long long end = std::min({pos + len, destLen, srcLen - shift});
    if (end <= begin)
        return {};
    return {begin, begin + shift, end - begin};
}

} // namespace

std::int32_t BitBlt(HDC hdcDest, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                    HDC hdcSrc, std::int32_t xSrc, std::int32_t ySrc, std::uint32_t rop)
{
    forms::PictureBox *dest = forms::PictureBox::fromHDC(hdcDest);
    forms::PictureBox *src = forms::PictureBox::fromHDC(hdcSrc);
    const std::optional<QPainter::CompositionMode> mode = compositionFor(rop);
    if (!dest || !src || !mode)
        return 0;
    if (width <= 0 || height <= 0)
        return 1;

    QImage &target = dest->surface();
    const QImage &source = std::as_const(*src).surface();
    const Span h = clip(x, width, target.width(), xSrc, source.width());
    const Span v = clip(y, height, target.height(), ySrc, source.height());
    if (h.len == 0 || v.len == 0)
        return 1;

    const QRect from(int(h.src), int(v.src), int(h.len), int(v.len));
    // A painter on an image must not read that same image; copy the source part first.
    const QImage copied = src == dest ? source.copy(from) : QImage();
    QPainter p(&target);
    p.setCompositionMode(*mode);
    if (src == dest)
        p.drawImage(QPoint(int(h.dest), int(v.dest)), copied);
    else
        p.drawImage(QPoint(int(h.dest), int(v.dest)), source, from);
    p.end();
    dest->surfaceChanged();
    return 1;
}
