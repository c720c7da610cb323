/*
 * Translates between Qt's pixel geometry and mouse events and the twips, button masks and handlers
 * that controls work with. Move stores the twips first, then the virtual placed() derives the
 * pixels from them, so an override finds the new values in place. Mouse positions are multiplied
 * by scale() before a handler gets them, and a release can lead from MouseUp on to Click.
 */
#include "platform/forms/control.h"

#include "platform/forms/units.h"

#include <QMouseEvent>
#include <QPointer>

namespace forms {

int buttonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton:
        return vbLeftButton;
    case Qt::RightButton:
        return vbRightButton;
    case Qt::MiddleButton:
        return vbMiddleButton;
    default:
        return 0;
    }
}

int buttonsOf(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? vbLeftButton : 0) | (b & Qt::RightButton ? vbRightButton : 0) |
           (b & Qt::MiddleButton ? vbMiddleButton : 0);
}

int shiftOf(Qt::KeyboardModifiers m)
{
    // The masks add up: Shift with Ctrl gives 1 | 2 = 3.
    return (m & Qt::ShiftModifier ? vbShiftMask : 0) | (m & Qt::ControlModifier ? vbCtrlMask : 0) |
           (m & Qt::AltModifier ? vbAltMask : 0);
}

Control::Control(QWidget *container, bool takesMouse) : QWidget(container)
{
    if (takesMouse) {
        setMouseTracking(true);
        setAttribute(Qt::WA_NoMousePropagation);
    } else {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    setFocusPolicy(Qt::NoFocus);
}

void Control::Move(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    placed();
}

void Control::placed() { setGeometry(px(left_), px(top_), px(width_), px(height_)); }

void Control::Visible(bool on)
{
    // Kept apart from Qt's isVisible(), which is also false while a parent is hidden.
    visible_ = on;
    setVisible(on);
}

void Control::press(QMouseEvent *e)
{
    e->accept();
    if (MouseDown)
        MouseDown(buttonOf(e->button()), shiftOf(e->modifiers()), float(e->position().x()) * scale(),
                  float(e->position().y()) * scale());
}

void Control::mousePressEvent(QMouseEvent *e) { press(e); }

// The second press of a double click is a press like any other here: no handler of this
// program tells a double click apart.
void Control::mouseDoubleClickEvent(QMouseEvent *e) { press(e); }

void Control::mouseReleaseEvent(QMouseEvent *e)
{
    e->accept();
    // Becomes null if MouseUp deletes this control, so it must be tested before any member is
    // touched.
    const QPointer<Control> self(this);
    if (MouseUp)
        MouseUp(buttonOf(e->button()), shiftOf(e->modifiers()), float(e->position().x()) * scale(),
                float(e->position().y()) * scale());
    // A handler may have unloaded the window; then nothing more happens to it.
    if (!self || !window()->isVisible())
        return;
    // Click needs the last button up and the pointer still inside: with left and right held,
    // releasing left raises only MouseUp.
    if (e->buttons() == Qt::NoButton && rect().contains(e->position().toPoint()) && Click)
        Click();
}

void Control::mouseMoveEvent(QMouseEvent *e)
{
    e->accept();
    if (MouseMove)
        MouseMove(buttonsOf(e->buttons()), shiftOf(e->modifiers()), float(e->position().x()) * scale(),
                  float(e->position().y()) * scale());
}

} // namespace forms
