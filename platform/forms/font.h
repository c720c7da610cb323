// Fonts as the designs name them, mapped to the sans face the set-up installs.
//
// The designs' auto-size widths were measured with a narrow bitmap sans; Liberation Sans at
// the pixel sizes below comes within a few pixels of them (tst_forms checks the main window).
#pragma once

#include <QFont>
#include <QString>

namespace forms {

struct FontSpec {
    QString name = QStringLiteral("MS Sans Serif");
    double size = 8.0; // points, as the design gives them
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec &) const = default;
};

// The default dialog font: the same face at 8 points.
inline FontSpec defaultFont() { return FontSpec{}; }

inline constexpr const char *SansFace = "Liberation Sans";

QFont toQFont(const FontSpec &f);

} // namespace forms
