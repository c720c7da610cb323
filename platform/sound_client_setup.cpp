#include "platform/sound_client_setup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <pwd.h>
#include <unistd.h>

namespace sound {
namespace {

// Where libpulse looks for a server when nothing names one, after the per-user socket.
constexpr char kSystemSocket[] = "unix:/var/run/pulse/native";

QString envPath(const char *name) { return QFile::decodeName(qgetenv(name)); }

QString homeDir()
{
    if (const QString h = envPath("HOME"); !h.isEmpty())
        return h;
    passwd pw{}, *found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &pw, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return QFile::decodeName(found->pw_dir);
    return {};
}

// Every client.conf libpulse may read, and more rather than fewer: whatever any of them
// sets, we leave that choice to libpulse.
QStringList clientConfFiles(const QString &home)
{
    QStringList mains;
    if (const QString f = envPath("PULSE_CLIENTCONFIG"); !f.isEmpty())
        mains << f;
    if (const QString x = envPath("XDG_CONFIG_HOME"); !x.isEmpty())
        mains << x + "/pulse/client.conf";
    if (!home.isEmpty())
        mains << home + "/.config/pulse/client.conf" << home + "/.pulse/client.conf";
    mains << QStringLiteral("/etc/pulse/client.conf");
    QStringList all;
    for (const QString &main : mains) {
        all << main;
        const QDir d(main + ".d");
        for (const QString &name : d.entryList({QStringLiteral("*.conf")}, QDir::Files, QDir::Name))
            all << d.filePath(name);
    }
    return all;
}

// The settings of those files, "key = value" lines with ; and # comments; the last wins.
QHash<QByteArray, QByteArray> clientConf(const QString &home)
{
    QHash<QByteArray, QByteArray> settings;
    for (const QString &path : clientConfFiles(home)) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        while (!f.atEnd()) {
            QByteArray line = f.readLine(4096);
            for (qsizetype i = 0; i < line.size(); ++i)
                if (line[i] == '#' || line[i] == ';') {
                    line.truncate(i);
                    break;
                }
            const qsizetype eq = line.indexOf('=');
            if (eq > 0)
                settings.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
        }
    }
    return settings;
}

bool turnedOn(const QByteArray &value)
{
    const QByteArray v = value.toLower();
    return v == "1" || v == "yes" || v == "true" || v == "on";
}

// Whether the per-user runtime folder libpulse would look in is there. Without
// XDG_RUNTIME_DIR it is a link named <machine-id>-runtime in its state folder: any will do.
bool runtimeFolderExists(const QString &home)
{
    if (const QString p = envPath("PULSE_RUNTIME_PATH"); !p.isEmpty())
        return QFileInfo(p).isDir();
    if (const QString x = envPath("XDG_RUNTIME_DIR"); !x.isEmpty())
        return QFileInfo(x + "/pulse").isDir();
    QStringList stateDirs{envPath("PULSE_STATE_PATH"), envPath("PULSE_CONFIG_PATH")};
    if (!home.isEmpty())
        stateDirs << home + "/.config/pulse" << home + "/.pulse";
    for (const QString &d : std::as_const(stateDirs))
        if (!d.isEmpty() && !QDir(d).entryList({QStringLiteral("*-runtime")}, QDir::AllEntries | QDir::System).isEmpty())
            return true;
    return false;
}

// A cookie libpulse can use as it is: one shorter than its 256 bytes it would write anew.
bool cookieExists(const QString &home)
{
    QStringList candidates;
    if (const QString c = envPath("PULSE_CONFIG_PATH"); !c.isEmpty())
        candidates << c + "/cookie";
    if (const QString x = envPath("XDG_CONFIG_HOME"); !x.isEmpty())
        candidates << x + "/pulse/cookie";
    if (!home.isEmpty())
        candidates << home + "/.config/pulse/cookie" << home + "/.pulse/cookie" << home + "/.pulse-cookie";
    for (const QString &c : std::as_const(candidates))
        if (QFileInfo(c).size() >= 256)
            return true;
    return false;
}

} // namespace

ClientSetup clientSetup()
{
    ClientSetup s;
    const QString home = homeDir();
    const QHash<QByteArray, QByteArray> conf = clientConf(home);
    const bool serverNamed = !qgetenv("PULSE_SERVER").isEmpty() || !conf.value("default-server").isEmpty()
        || turnedOn(conf.value("auto-connect-localhost")) || turnedOn(conf.value("auto-connect-display"));
    if (!serverNamed && !runtimeFolderExists(home))
        s.server = kSystemSocket;
    const bool cookieNamed = !qgetenv("PULSE_COOKIE").isEmpty() || !conf.value("cookie-file").isEmpty();
    if (!cookieNamed && !cookieExists(home))
        s.cookieFile = "/dev/zero";
    return s;
}

} // namespace sound
