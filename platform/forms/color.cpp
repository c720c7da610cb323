/*
 * Turns a stored colour value into a QColor, with the top bit deciding between a palette lookup
 * and the value's own bytes.
 */
#include "platform/forms/color.h"

#include <QApplication>
#include <QPalette>

namespace forms {

QColor resolve(OleColor c)
{
    if (c & 0x80000000u) {
        const QPalette pal = QApplication::palette();
        switch (c) {
        case sys::ButtonFace:
        case sys::ActiveBorder:
            return pal.color(QPalette::Active, QPalette::Button);
        case sys::ButtonText:
            return pal.color(QPalette::Active, QPalette::ButtonText);
        case sys::Window:
            return pal.color(QPalette::Active, QPalette::Base);
        case sys::WindowText:
            return pal.color(QPalette::Active, QPalette::Text);
        default:
            return pal.color(QPalette::Active, QPalette::Button);
        }
    }
    // Red is the lowest byte, so 0x00FF0000 gives QColor(0, 0, 255), which is blue.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

} // namespace forms
