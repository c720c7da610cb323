// What the guide's window tests share: the program's start as the tests run it, and the
// places and pixels a test reads off the screen.
#pragma once

#include "platform/forms/forms.h"
#include "platform/sound.h"
#include "platform/sound_sink.h"
#include "shell/frmmain.h"
#include "shell/module1.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QtTest>

namespace guidetest {

// The main window loaded as the splash window would leave it, on a manual clock and a
// screen of 19200 x 14400 twips, with the program's end replaced by nothing. Clicks go to a
// fake sound output: the requests are what these tests look at, and a developer's desktop
// stays quiet.
inline bool startOnChapterOne()
{
    sound::installSink(std::make_shared<sound::FakeSink>());
    sound::recordRequests(true);
    forms::ManualClock::install();
    forms::App::setQuitHandler([] {});
    forms::Screen::setSizeForTesting(19200, 14400);
    Module1::CurrentChapter = 1;
    sound::clearRequests();
    FrmMain::instance().Show();
    return QTest::qWaitForWindowExposed(FrmMain::instance().window()->windowHandle());
}

inline QWindow *windowOf(forms::Form &f) { return f.window()->windowHandle(); }

// A widget's middle, in its window's coordinates, where QTest's window events are aimed.
inline QPoint centreOf(QWidget *w) { return w->mapTo(w->window(), w->rect().center()); }

// Deferred deletes of unloaded windows done, and pending events delivered.
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// What the screen shows of a widget, read from the window's backing store: unlike grab(),
// reading it does not make the widget paint again.
inline QImage onScreen(QWidget *w)
{
    const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(w->window()->winId(), at.x(), at.y(), w->width(), w->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace guidetest
