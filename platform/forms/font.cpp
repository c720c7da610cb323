#include "platform/forms/font.h"

#include <cmath>

namespace forms {

namespace {
// Pixel sizes chosen by measuring the designs' auto-size labels; other sizes scale by 96/72.
int pixelSize(double points)
{
    struct Fit {
        double points;
        int pixels;
    };
    static constexpr Fit fits[] = {{8.0, 10}, {9.75, 13}, {12.0, 15}, {13.5, 17}, {18.0, 24}};
    for (const Fit &f : fits)
        if (std::abs(f.points - points) < 0.01)
            return f.pixels;
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}
} // namespace

QFont toQFont(const FontSpec &f)
{
    QFont q(QString::fromLatin1(SansFace));
    q.setStyleHint(QFont::SansSerif);
    q.setPixelSize(pixelSize(f.size));
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    return q;
}

} // namespace forms
