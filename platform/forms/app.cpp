#include "platform/forms/app.h"

#include "platform/forms/form.h"
#include "platform/forms/form_window.h"
#include "platform/forms/units.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>
#include <QTimer>
#include <algorithm>

namespace forms {

App &App::get()
{
    static App *app = new App;
    return *app;
}

App::App() : QObject(qApp)
{
    qApp->installEventFilter(this);
    quit_ = [] { QCoreApplication::exit(0); };
}

QString App::Path() { return QCoreApplication::applicationDirPath(); }

void App::setQuitHandler(std::function<void()> quit) { get().quit_ = std::move(quit); }

const std::vector<Form *> &App::forms() { return get().forms_; }

void App::End()
{
    App &a = get();
    const std::vector<Form *> all = a.forms_;
    a.quitting_ = true;
    for (Form *f : all)
        f->Unload();
    a.quitting_ = false;
    a.quit_();
}

void App::loaded(Form *f) { forms_.push_back(f); }

void App::unloaded(Form *f)
{
    forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
    if (forms_.empty() && !quitting_) {
        // A window may unload itself and show the next one in the same handler; only when
        // no window is left once that handler has returned does the program end.
        QTimer::singleShot(0, this, [this] { quitIfNoForms(); });
    }
}

void App::quitIfNoForms()
{
    if (forms_.empty())
        quit_();
}

namespace {
Form *formOf(QObject *o)
{
    auto *w = qobject_cast<QWidget *>(o);
    if (!w)
        if (auto *win = qobject_cast<QWindow *>(o))
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->windowHandle() == win) {
                    w = top;
                    break;
                }
    if (!w)
        return nullptr;
    auto *fw = qobject_cast<FormWindow *>(w->window());
    return fw ? fw->form() : nullptr;
}

bool isInput(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::ToolTip:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// Qt 6.4 connects a window's focusObjectChanged to the application each time the window
// is activated, and disconnects it when another window is activated. A popup (a menu, a
// combo box's list) is hidden while it is the active window by taking its platform
// window away, and that path never disconnects: each opening left one more connection,
// about 90 bytes, for the rest of the run. A popup being shown is not active yet and so
// should have none; we drop what is left over.
void dropStaleFocusTracking(QObject *o)
{
    auto *w = qobject_cast<QWidget *>(o);
    if (!w || w->windowType() != Qt::Popup)
        return;
    QWindow *win = w->windowHandle();
    static const bool slotExists = qApp->metaObject()->indexOfSlot("_q_updateFocusObject(QObject*)") >= 0;
    if (win && slotExists && win != QGuiApplication::focusWindow())
        QObject::disconnect(win, SIGNAL(focusObjectChanged(QObject*)), qApp, SLOT(_q_updateFocusObject(QObject*)));
}
} // namespace

bool App::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (t == QEvent::ShortcutOverride || isInput(t)) {
        Form *f = formOf(watched);
        // An unloaded form takes nothing either: a button held down while its window went
        // (a platform close) must not bring its release to a control of the dead form.
        if (f && (!f->Enabled() || !f->Loaded())) {
            // A click on a disabled window that the window manager already counts as active
            // brings no activation of its own: the window it stands behind comes back here.
            if (t == QEvent::MouseButtonPress && f->Loaded())
                bringBackFrom(f, false);
            // Accepting the override keeps the shortcut map from firing the window's shortcuts.
            event->accept();
            return true;
        }
    } else if (t == QEvent::Show) {
        dropStaleFocusTracking(watched);
    } else if (t == QEvent::WindowActivate) {
        Form *f = formOf(watched);
        // A window manager activates a window that is clicked, disabled or not.
        if (f && !f->Enabled())
            bringBackFrom(f, true);
    } else if (t == QEvent::WindowStateChange) {
        auto *w = qobject_cast<FormWindow *>(watched);
        if (w && w->isMinimized()) {
            minimised_ = w;
            minimisedClock_.start();
        }
    }
    return QObject::eventFilter(watched, event);
}

// Hands the keyboard from a disabled window to the newest enabled one, restored if it was
// minimised and raised, as a window that a disabled owner stands behind would be.
void App::bringBackFrom(Form *disabled, bool byActivation)
{
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
        Form *other = *it;
        if (other == disabled || !other->Enabled() || !other->window()->isVisible())
            continue;
        QPointer<QWidget> target = other->window();
        // Deferred, so the window manager's own handling of the same moment (the state change
        // of a window being minimised) has arrived before we look at the window.
        QTimer::singleShot(0, this, [this, target, byActivation] {
            if (!target)
                return;
            if (target->isMinimized()) {
                // Minimising a window makes most window managers activate the one behind it;
                // bringing the window straight back would undo the user's minimise.
                if (byActivation && minimised_ == target && minimisedClock_.isValid() &&
                    minimisedClock_.elapsed() < MinimiseFallbackMs)
                    return;
                target->setWindowState(target->windowState() & ~Qt::WindowMinimized);
                target->show();
            }
            target->raise();
            target->activateWindow();
        });
        return;
    }
}

namespace Screen {
namespace {
float fixedWidth = 0, fixedHeight = 0;
QRect screenRect()
{
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}
} // namespace
float Width() { return fixedWidth > 0 ? fixedWidth : float(screenRect().width() * TwipsPerPixel); }
float Height() { return fixedHeight > 0 ? fixedHeight : float(screenRect().height() * TwipsPerPixel); }
void setSizeForTesting(float w, float h)
{
    fixedWidth = w;
    fixedHeight = h;
}
} // namespace Screen

} // namespace forms
