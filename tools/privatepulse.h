// A PulseAudio server of our own, for the sound tests and the sound benchmark: it runs in a
// folder of its own, with none of the user's server, settings or display, answers on one
// socket without a cookie and, when asked, plays into a null output named qlxnull.
#pragma once

#include <QDir>
#include <QProcessEnvironment>
#include <QStringList>

namespace privatepulse {

inline QProcessEnvironment serverEnvironment(const QString &folder)
{
    const QDir dir(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("PULSE_SERVER"));
    env.insert(QStringLiteral("HOME"), folder);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dir.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("PULSE_STATE_PATH"), dir.filePath(QStringLiteral("state")));
    return env;
}

inline QStringList serverArguments(const QString &socket, bool withOutput)
{
    QStringList args{QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--system=no"),
                     QStringLiteral("--use-pid-file=no"), QStringLiteral("--exit-idle-time=-1"),
                     QStringLiteral("--disallow-exit"), QStringLiteral("--log-target=stderr"),
                     QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket};
    if (withOutput)
        args << QStringLiteral("--load=module-null-sink sink_name=qlxnull rate=44100 channels=2 norewinds=1");
    return args;
}

} // namespace privatepulse
