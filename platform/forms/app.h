// App: the program as a whole. It keeps the loaded forms, guards disabled ones against input,
// ends the program when its last form is unloaded or on End, and knows the program's folder.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

namespace forms {

class Form;

class App : public QObject {
    Q_OBJECT
public:
    static App &get();

    // The folder that holds the program file.
    static QString Path();

    // Ends the program at once: every form's timers stop, every window closes.
    static void End();

    // What ending the program does; tests replace it to observe the end.
    static void setQuitHandler(std::function<void()> quit);

    // Forms that are loaded, in the order they were loaded.
    static const std::vector<Form *> &forms();

    void loaded(Form *f);
    void unloaded(Form *f);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    App();
    void quitIfNoForms();
    void bringBackFrom(Form *disabled, bool byActivation);
    // How long after a window is minimised an activation of the disabled window behind it is
    // taken for the window manager's own focus fallback rather than the user's doing.
    static constexpr qint64 MinimiseFallbackMs = 500;
    QPointer<QWidget> minimised_;
    QElapsedTimer minimisedClock_;
    std::vector<Form *> forms_;
    std::function<void()> quit_;
    bool quitting_ = false;
};

// The screen the windows are centred on, in twips.
namespace Screen {
float Width();
float Height();
// Tests fix the screen size; width or height 0 goes back to the real screen.
void setSizeForTesting(float widthTwips, float heightTwips);
} // namespace Screen

} // namespace forms
