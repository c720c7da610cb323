// The guide's entry point: the application, then the first window. From there on the event
// loop alone drives the program.
#include "shell/frmloading.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {

// Without a display Qt reports the problem over several lines and aborts. Say it once,
// plainly, and leave with status 1 instead of a core dump.
void quietStartup(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool platformTalk = context.category && qstrncmp(context.category, "qt.qpa", 6) == 0;
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "qlx-guide: cannot open a window: no usable display (is DISPLAY set?)\n");
        std::_Exit(1);
    }
    if (platformTalk)
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char *argv[])
{
    QtMessageHandler previous = qInstallMessageHandler(quietStartup);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    // The application name stays the program's file name, which is how its few messages on
    // stderr introduce themselves; every window names itself.
    QApplication::setQuitOnLastWindowClosed(false);

    // The splash window gives the shared state its first values and hands over to the main window.
    FrmLoading::instance().Show();
    return QApplication::exec();
}
