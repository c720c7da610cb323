// Control: what every control of a window shares. Geometry in twips relative to its
// container, visibility, and the mouse events MouseDown, MouseUp, MouseMove and Click.
//
// Mouse input goes to the topmost visible control under the pointer (Qt's own hit-testing
// over the stacking order), and a control that got MouseDown keeps the mouse until the last
// button is up (Qt's implicit grab). Every control takes the events it is given, handler or
// not, so a move over a control without a MouseMove handler reaches nothing beneath it.
// Controls that take no mouse input at all (shapes, lines) say so with takesMouse = false.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace forms {

// Mouse buttons and shift keys as the handlers receive them.
enum : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

using MouseHandler = std::function<void(int Button, int Shift, float X, float Y)>;

class Control : public QWidget {
    Q_OBJECT
public:
    explicit Control(QWidget *container, bool takesMouse = true);

    QString Name;
    int Index = -1; // position in a control array, -1 when not in one

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void Left(int twips) { Move(twips, top_, width_, height_); }
    void Top(int twips) { Move(left_, twips, width_, height_); }
    void Width(int twips) { Move(left_, top_, twips, height_); }
    void Height(int twips) { Move(left_, top_, width_, twips); }
    void Move(int left, int top, int width, int height);

    bool Visible() const { return visible_; }
    void Visible(bool on);

    MouseHandler MouseDown;
    MouseHandler MouseUp;
    MouseHandler MouseMove;
    std::function<void()> Click;

    // The widget that holds this control's own controls (a frame, a picture box's inside).
    virtual QWidget *containerWidget() { return this; }
    // Twips per unit of the X and Y that the mouse events report.
    virtual float scale() const { return TwipsPerPixelF; }

protected:
    static constexpr float TwipsPerPixelF = 15.0f;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    // Geometry changed in twips: lay out the pixels.
    virtual void placed();

private:
    void press(QMouseEvent *e);
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
};

// Button and shift state of a Qt event, as the handlers receive them.
int buttonOf(Qt::MouseButton b);
int buttonsOf(Qt::MouseButtons b);
int shiftOf(Qt::KeyboardModifiers m);

} // namespace forms
