// qlx-soundbench: what the sound path costs, measured against a real sound server.
//
// Starts a private PulseAudio server with a null output (as the sound tests do), records
// that output's monitor with parec, and plays through the program's own sndPlaySoundA:
// - the time the calling (UI) thread spends in sndPlaySoundA over 10 000 requests;
// - the time from a request to its first sample in the server's output, for wav00.wav,
//   the default sound (a missing file) and the costliest files of the bad-file table,
//   and for a click asked for while such a file is still being read. It is taken when
//   parec receives the piece of the output that holds the sound's first sample, less the
//   sound's own silent lead-in: an upper bound, which includes parec's 5 ms latency and
//   the null output's mixing in blocks.
// Run by hand from the build folder: ./qlx-soundbench [trials per file, default 10].
// Needs the Debian packages pulseaudio and pulseaudio-utils. Writes only below a
// temporary folder of its own, which it removes.

#include "platform/sound.h"
#include "platform/sound_wav.h"
#include "tools/privatepulse.h"
#include "tools/riffbytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include <csignal>
#include <sys/prctl.h>

namespace {

using riff::chunk;
using riff::le32;

constexpr std::uint32_t kFlags = SND_FILENAME | SND_ASYNC;
constexpr int kRate = 44100;
constexpr int kLoud = 300; // a sample louder than this is the sound, not silence

// How long a clip of 16-bit mono samples runs before its first loud sample.
double leadInMs(const QByteArray &pcm)
{
    const auto *s = reinterpret_cast<const qint16 *>(pcm.constData());
    for (qsizetype i = 0; i < pcm.size() / 2; ++i)
        if (std::abs(s[i]) > kLoud)
            return i * 1000.0 / kRate;
    return 0;
}

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void dieWithParent() { ::prctl(PR_SET_PDEATHSIG, SIGKILL); }


// The click's own "fmt " body (16-bit mono 44.1 kHz) and samples, to build files around.
struct Click {
    QByteArray fmt, pcm;
};

class Bench {
public:
    bool start(QString *why);
    void stop();

    // Time in sndPlaySoundA, in ns, for `n` requests `gapUs` apart.
    std::vector<qint64> callTimes(int n, int gapUs);
    // Request to first sample in the output, in ms; NaN when nothing was heard in time.
    // `before` is requested first and at once overtaken, when given.
    double firstSample(const QByteArray &path, double leadInMs, const QByteArray &before = {});

    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/qlx-soundbench-XXXXXX")};
    Click click;

private:
    void poll(int ms);

    QProcess server_, parec_;
    QByteArray bytes_;
    std::vector<std::pair<qint64, qint64>> arrivals_; // samples received so far, arrival ns
};

bool Bench::start(QString *why)
{
    const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (pulseaudio.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()) {
        *why = QStringLiteral("needs pulseaudio and parec (Debian packages pulseaudio pulseaudio-utils)");
        return false;
    }
    const QString socket = dir.filePath(QStringLiteral("native"));
    QProcessEnvironment env = privatepulse::serverEnvironment(dir.path());
    server_.setProcessEnvironment(env);
    server_.setChildProcessModifier(dieWithParent);
    server_.setProcessChannelMode(QProcess::MergedChannels);
    server_.start(pulseaudio, privatepulse::serverArguments(socket, true));
    // The program's own process reaches the server the way a user's setting would name it.
    qputenv("PULSE_SERVER", QFile::encodeName(QStringLiteral("unix:") + socket));
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket);
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(socket) && t.elapsed() < 10000 && server_.state() != QProcess::NotRunning)
        QThread::msleep(20);
    parec_.setProcessEnvironment(env);
    parec_.setChildProcessModifier(dieWithParent);
    parec_.start(QStringLiteral("parec"), {QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                                           QStringLiteral("--rate=44100"), QStringLiteral("--channels=1"),
                                           QStringLiteral("--latency-msec=5"), QStringLiteral("--device=qlxnull.monitor")});
    while (bytes_.isEmpty() && t.elapsed() < 10000 && parec_.state() != QProcess::NotRunning)
        poll(20);
    if (bytes_.isEmpty()) {
        *why = QStringLiteral("the server or parec did not start: ") + QString::fromLocal8Bit(server_.readAll());
        return false;
    }
    return true;
}

void Bench::stop()
{
    sound::shutdown();
    for (QProcess *p : {&parec_, &server_}) {
        p->terminate();
        if (!p->waitForFinished(3000)) {
            p->kill();
            p->waitForFinished(3000);
        }
    }
}

void Bench::poll(int ms)
{
    parec_.waitForReadyRead(ms);
    const QByteArray more = parec_.readAllStandardOutput();
    if (!more.isEmpty()) {
        bytes_ += more;
        arrivals_.push_back({bytes_.size() / 2, nowNs()});
    }
}

std::vector<qint64> Bench::callTimes(int n, int gapUs)
{
    const QByteArray click = QFile::encodeName(QCoreApplication::applicationDirPath() + "/wav00.wav");
    const QByteArray missing = QFile::encodeName(dir.filePath(QStringLiteral("no-such.wav")));
    std::vector<qint64> ns;
    ns.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const QByteArray &name = i % 2 ? click : missing;
        const qint64 t0 = nowNs();
        sndPlaySoundA(name.constData(), kFlags);
        ns.push_back(nowNs() - t0);
        if (i % 64 == 0)
            poll(0); // keep parec's pipe from filling
        const qint64 until = nowNs() + gapUs * 1000LL;
        while (nowNs() < until)
            ;
    }
    return ns;
}

double Bench::firstSample(const QByteArray &path, double leadInMs, const QByteArray &before)
{
    for (int i = 0; i < 80; ++i) // the last sound ends and the output falls silent
        poll(10);
    const qint64 from = bytes_.size() / 2;
    if (!before.isEmpty())
        sndPlaySoundA(before.constData(), kFlags);
    const qint64 asked = nowNs();
    sndPlaySoundA(path.constData(), kFlags);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 700)
        poll(5);
    const auto *s = reinterpret_cast<const qint16 *>(bytes_.constData());
    for (qint64 i = from; i < bytes_.size() / 2; ++i) {
        if (std::abs(s[i]) > kLoud) {
            for (const auto &[end, at] : arrivals_)
                if (end > i)
                    return (at - asked) / 1e6 - leadInMs;
        }
    }
    return std::nan("");
}

double percentile(std::vector<double> v, double p)
{
    v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return std::isnan(x); }), v.end());
    if (v.empty())
        return std::nan("");
    std::sort(v.begin(), v.end());
    const size_t k = p <= 0 ? 0 : size_t(std::ceil(p * double(v.size()))) - 1;
    return v[std::min(k, v.size() - 1)];
}

bool writeSparse(const QString &path, const std::vector<std::pair<qint64, QByteArray>> &pieces, qint64 size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const auto &[at, bytes] : pieces)
        if (!f.seek(at) || f.write(bytes) != bytes.size())
            return false;
    return f.resize(std::max(size, f.size()));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int trials = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    Bench b;
    QString why;
    if (!b.dir.isValid() || !b.start(&why)) {
        std::fprintf(stderr, "qlx-soundbench: %s\n", qPrintable(why));
        return 1;
    }

    // The files, built around the click's own samples so that "the file's sound" is loud.
    const QString clickPath = QCoreApplication::applicationDirPath() + "/wav00.wav";
    const QByteArray clickBytes = [&] {
        QFile f(clickPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    if (clickBytes.size() < 44) {
        std::fprintf(stderr, "qlx-soundbench: no wav00.wav beside the program\n");
        return 1;
    }
    b.click.fmt = clickBytes.mid(20, 16);
    b.click.pcm = clickBytes.mid(44);
    auto at = [&b](const char *name) { return b.dir.filePath(QString::fromLatin1(name)); };
    const qint64 big = 200 * 1000 * 1000;
    writeSparse(at("zeros.wav"), {{0, "RIFF" + le32(quint32(big - 8)) + "WAVE"}}, big);
    QByteArray tiny = "WAVE";
    for (int i = 0; i < 5000; ++i)
        tiny += chunk("JUNK", "ab");
    tiny += chunk("fmt ", b.click.fmt) + chunk("data", b.click.pcm);
    writeSparse(at("tiny.wav"), {{0, "RIFF" + le32(quint32(tiny.size())) + tiny}}, 0);
    writeSparse(at("pastend.wav"),
                {{0, "RIFF" + le32(0xFFFFFFFF) + "WAVE" + chunk("LIST", "INFO", 0xFFFFFFF0)}}, 0);
    const quint32 junk = 0xF0000000;
    writeSparse(at("bigjunk.wav"),
                {{0, "RIFF" + le32(0xFFFFFFFF) + "WAVE" + "JUNK" + le32(junk)},
                 {20 + qint64(junk), chunk("fmt ", b.click.fmt) + chunk("data", b.click.pcm)}}, 0);
    // 1 GiB whose data chunk claims almost 4 GiB: we read the most samples we ever read.
    writeSparse(at("huge.wav"),
                {{0, "RIFF" + le32(0xFFFFFFFF) + "WAVE" + chunk("fmt ", b.click.fmt) + "data" + le32(0xFFFFFF00)
                         + b.click.pcm}},
                qint64(1) << 30);

    const double clickLeadIn = leadInMs(b.click.pcm), defaultLeadIn = leadInMs(sound::defaultClip().pcm);
    // Warm up: the first request connects to the server.
    b.firstSample(QFile::encodeName(clickPath), clickLeadIn);

    std::vector<qint64> calls = b.callTimes(10000, 500);
    std::sort(calls.begin(), calls.end());
    std::printf("sndPlaySoundA on the calling thread, 10000 requests 0.5 ms apart:\n"
                "  p50 %.2f us, p99 %.2f us, max %.2f us\n\n",
                calls[calls.size() / 2] / 1e3, calls[calls.size() * 99 / 100] / 1e3, calls.back() / 1e3);

    struct Case {
        const char *what;
        QByteArray path;
        double leadIn;
        QByteArray before;
    };
    const std::vector<Case> cases = {
        {"wav00.wav", QFile::encodeName(clickPath), clickLeadIn, {}},
        {"missing file: default sound", QFile::encodeName(at("no-such.wav")), defaultLeadIn, {}},
        {"200 MB of empty chunks: default", QFile::encodeName(at("zeros.wav")), defaultLeadIn, {}},
        {"5000 tiny chunks: default", QFile::encodeName(at("tiny.wav")), defaultLeadIn, {}},
        {"chunk size past the end: default", QFile::encodeName(at("pastend.wav")), defaultLeadIn, {}},
        {"fmt after a 4 GB chunk: its sound", QFile::encodeName(at("bigjunk.wav")), clickLeadIn, {}},
        {"1 GiB file, all we read: its sound", QFile::encodeName(at("huge.wav")), clickLeadIn, {}},
        {"click asked during 200 MB of chunks", QFile::encodeName(clickPath), clickLeadIn, QFile::encodeName(at("zeros.wav"))},
        {"click asked during the 1 GiB file", QFile::encodeName(clickPath), clickLeadIn, QFile::encodeName(at("huge.wav"))},
    };
    std::printf("request to first sample in the null output, %d trials each (ms):\n", trials);
    std::printf("  %-38s %8s %8s %8s %s\n", "file", "p50", "p90", "max", "");
    for (const Case &c : cases) {
        std::vector<double> ms;
        for (int i = 0; i < trials; ++i)
            ms.push_back(b.firstSample(c.path, c.leadIn, c.before));
        const long silent = std::count_if(ms.begin(), ms.end(), [](double x) { return std::isnan(x); });
        std::printf("  %-38s %8.1f %8.1f %8.1f %s\n", c.what, percentile(ms, 0.5), percentile(ms, 0.9),
                    percentile(ms, 1.0), silent ? qPrintable(QStringLiteral("(%1 silent)").arg(silent)) : "");
        std::fflush(stdout);
    }
    b.stop();
    return 0;
}
