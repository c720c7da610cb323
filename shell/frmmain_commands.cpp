// Exit, About and the intro notice: the three menu commands that neither open a window nor
// change what the window shows. The boxes wait until the user closes them; their answer is
// always OK and nobody looks at it.
#include "shell/frmmain.h"

#include <QtGlobal>

#ifndef QLX_COMPILER_VERSION
#error "QLX_COMPILER_VERSION (compiler id and version, e.g. \"GNU 12.2.0\") comes from the build"
#endif

using namespace forms;

namespace {

// The tool line of the About box names what really built this program, so it stays true
// when the compiler or Qt is upgraded: "Built with GNU C++ 12.2.0 and Qt 6.4.2".
QString toolLine()
{
    const QString compiler = QStringLiteral(QLX_COMPILER_VERSION);
    const qsizetype space = compiler.indexOf(QLatin1Char(' '));
    const QString named = space < 0 ? compiler
                                    : compiler.left(space) + QStringLiteral(" C++") + compiler.mid(space);
    return QStringLiteral("Built with %1 and Qt %2").arg(named, QStringLiteral(QT_VERSION_STR));
}

void mnuExit_Click() { App::End(); }

void mnuAbout_Click()
{
    MsgBox(QStringLiteral("Programmed by Tobren Dorvash") + QStringLiteral("\r\n") + toolLine(), vbOKOnly,
           QStringLiteral("QLX: Strategy Guide v0.5"));
}

void mnuMovie_Click()
{
    MsgBox(QStringLiteral("Not available in the beta version."), vbOKOnly, QStringLiteral("Beta v.5"));
}

} // namespace

void FrmMain::wireCommands()
{
    mnuExit->Click = mnuExit_Click;
    mnuAbout->Click = mnuAbout_Click;
    mnuMovie->Click = mnuMovie_Click;
}
