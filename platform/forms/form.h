// Form: a top-level window built from its design, with the lifecycle the program relies on.
//
// - Show() on a form that is not loaded runs Form_Load() first, before the window becomes
//   visible, then shows it modeless and returns.
// - Unload() ends the form at once: its timers stop (a tick not yet delivered never comes),
//   the window goes away, and its single instance is released, so the next Show() builds the
//   form again from its design and loads it again.
// - A disabled form takes no mouse, keyboard, menu or shortcut input, yet keeps painting and
//   its timers keep ticking. The layer guards this itself (App's event filter) rather than
//   Qt's setEnabled, which would grey every control.
// - Left and Top are twips as single-precision numbers and may end in .5; the outer size used
//   for centring counts the border, title bar and menu bar, known before the window is shown.
#pragma once

#include "platform/forms/control.h"
#include "platform/forms/controls.h"
#include "platform/forms/design.h"
#include "platform/forms/menu.h"
#include "platform/forms/timer.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <vector>

class QMenuBar;

namespace forms {

// Outer parts of a window with a fixed single border, in pixels.
constexpr int FrameBorderPx = 3;
constexpr int TitleBarPx = 19;

class FormWindow;

class Form : public QObject {
    Q_OBJECT
public:
    explicit Form(const FormDesign &design);
    ~Form() override;

    QString Caption() const;
    void Caption(const QString &text);

    float Left() const { return left_; }
    float Top() const { return top_; }
    void Move(float left, float top);
    // Outer size in twips: client area plus border, title bar and menu bar.
    float Width() const;
    float Height() const;
    // Client area in twips.
    int ScaleWidth() const { return design_.clientWidth; }
    int ScaleHeight() const { return design_.clientHeight; }

    bool Enabled() const { return enabled_; }
    void Enabled(bool on) { enabled_ = on; }

    bool Loaded() const { return loaded_; }
    void Show();
    void Unload();

    // The window's own client area, for the window's MouseMove and friends.
    Control *surface() const { return surface_; }
    QWidget *window() const;
    QMenuBar *menuBar() const { return menuBar_; }
    const FormDesign &design() const { return design_; }

    // The platform closes the window (window manager close, keyboard close command). By
    // default the form unloads; a window that must hand control back overrides this.
    virtual void QueryClose() { Unload(); }

protected:
    virtual void Form_Load() {}

    template <class T>
    T *control(const char *name, int index = -1) const
    {
        return qobject_cast<T *>(controls_.value(key(name, index)));
    }
    template <class T>
    std::vector<T *> controlArray(const char *name, int count) const
    {
        std::vector<T *> v;
        for (int i = 0; i < count; ++i)
            v.push_back(control<T>(name, i));
        return v;
    }
    Timer *timer(const char *name) const { return timers_.value(QString::fromLatin1(name)); }
    Menu *menu(const char *name) const { return menus_.value(QString::fromLatin1(name)); }

    // The single instance is gone; the next use makes a new one.
    virtual void released() {}

private:
    static QString key(const char *name, int index);
    void build();
    void buildMenus();
    int menuBarPx() const;

    FormDesign design_;
    FormWindow *window_ = nullptr;
    Control *surface_ = nullptr;
    QMenuBar *menuBar_ = nullptr;
    QHash<QString, QWidget *> controls_;
    QHash<QString, Timer *> timers_;
    QHash<QString, Menu *> menus_;
    float left_ = 0, top_ = 0;
    bool enabled_ = true;
    bool loaded_ = false;
    bool unloaded_ = false;
};

// The single global instance of a form class, made on first use, as the program expects
// of every window: FrmMain::instance().Show().
template <class T>
class FormOf : public Form {
public:
    using Form::Form;
    static T &instance()
    {
        if (!slot())
            slot() = new T();
        return *slot();
    }
    static bool exists() { return slot() != nullptr; }

protected:
    void released() override { slot() = nullptr; }

private:
    static T *&slot()
    {
        static T *p = nullptr;
        return p;
    }
};

} // namespace forms
