// Tests of sndPlaySoundA: what each kind of file makes the sound thread play (through the
// fake sink), how the call behaves with odd flags and slow files, and, once for real, what
// a private PulseAudio server with a null output actually receives.
//
// Everything that talks to a sound server runs in a child process (this binary started
// with --child): each server situation (none, one that goes away, an empty read-only home)
// starts from a process that has never connected, with its own environment.

#include "platform/sound.h"
#include "platform/sound_sink.h"
#include "platform/sound_wav.h"
#include "tools/privatepulse.h"
#include "tools/riffbytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <malloc.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace std::chrono_literals;
using sound::Clip;
using sound::Problem;

// Qt Test carries table columns in a QVariant, so both enums must be registered as metatypes
// before addColumn and QFETCH can use them. The macro has to stand at global scope, ahead of the
// unnamed namespace below.
Q_DECLARE_METATYPE(sound::Problem)
Q_DECLARE_METATYPE(sound::Clip::Format)

namespace {

using riff::chunk;
using riff::le32;
using riff::le16;

constexpr std::uint32_t kFlags = SND_FILENAME | SND_ASYNC;

// steady_clock on Linux counts from one origin for the whole machine, so a start time printed by
// the child process can be subtracted from an arrival time taken in this one. The latency figure
// in serverPlaysTheClip rests on that.
qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}


// A WAV image with every field in reach, to build both good files and broken ones.
struct Wav {
    // The values used below are 1 for integer PCM, 3 for float and 0xFFFE for the extensible form,
    // which also needs fmtExtra filled by extensible().
    quint16 tag = 1;
    quint16 channels = 1;
    quint32 rate = 44100;
    quint16 bits = 16;
    int blockAlign = -1; // computed when -1
    QByteArray fmtExtra; // after the 16 basic bytes
    // 200 mono frames of one repeated byte. Many tests use a default Wav as their marker sound and
    // recognise it by comparing a clip with Wav().data, so changing this default changes what they
    // look for.
    QByteArray data = QByteArray(400, '\x11');
    // Size to claim in the data chunk's header whatever `data` really holds. Leave it at -1 for an
    // honest file; a larger value makes a file that promises more samples than it has.
    qint64 declaredData = -1;
    QByteArray before; // chunks ahead of fmt
    bool withFmt = true;
    bool withData = true;
    bool dataFirst = false;
    const char *form = "WAVE";

    // The byte rate is derived from the alignment, so a forced blockAlign shifts both fields
    // together.
    QByteArray fmtBody() const
    {
        // Sample size is rounded up to whole bytes: 24-bit stereo gives 2 * ((24 + 7) / 8) = 6,
        // and 12 bits would take 2 bytes. A forced value of 0 counts as given, since only negative
        // values ask for the computed one.
        const int align = blockAlign >= 0 ? blockAlign : channels * ((bits + 7) / 8);
        return le16(tag) + le16(channels) + le32(rate) + le32(rate * quint32(align)) + le16(quint16(align))
            + le16(bits) + fmtExtra;
    }
    // The default image is 12 bytes of RIFF and WAVE tags, 8 + 16 of fmt, 8 of data header and 400
    // of samples, 444 in all. The samples therefore start at byte 44, the offset samplesOf() and
    // the truncation rows count on. The RIFF size leaves out its own first 8 bytes, so it reads
    // 436 here.
    QByteArray bytes() const
    {
        const QByteArray f = withFmt ? chunk("fmt ", fmtBody()) : QByteArray();
        const QByteArray d = withData ? chunk("data", data, declaredData) : QByteArray();
        const QByteArray body = QByteArray(form, 4) + before + (dataFirst ? d + f : f + d);
        return "RIFF" + le32(quint32(body.size())) + body;
    }
};

// The extensible wrapper around PCM (sub-format 1) or float (3) samples.
QByteArray extensible(quint16 subFormat, quint16 validBits)
{
    static const char tail[14] = {0, 0, 0, 0, 0x10, 0, char(0x80), 0, 0, char(0xAA), 0, 0x38, char(0x9B), 0x71};
    // The leading 22 counts the bytes after itself: 2 of valid bits, 4 of speaker mask, then 2 of
    // sub-format and the 14 tail bytes, which together form the 16-byte sub-format identifier.
    return le16(22) + le16(validBits) + le32(0x3) + le16(subFormat) + QByteArray(tail, 14);
}

// Bytes run 3, 10, 17 and so on, wrapping at 256. As 7 is odd, all 256 values turn up before the
// pattern repeats, so dropped, swapped or shifted bytes show up in a comparison where constant
// data would hide them.
QByteArray ramp(int bytes)
{
    QByteArray b(bytes, Qt::Uninitialized);
    for (int i = 0; i < bytes; ++i)
        b[i] = char(i * 7 + 3);
    return b;
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString sourcePath(const char *relative) { return QStringLiteral(QLX_SOURCE_DIR "/") + relative; }

// The samples of a plain 44-byte-header WAV as we generate them.
QByteArray samplesOf(const QString &wavPath) { return readFile(wavPath).mid(44); }

// Copies instead of casting the pointer, so the bytes need no particular alignment. An odd last
// byte is dropped by the division, which happens when a recording is read in the middle of a
// sample. Samples are taken in the machine's own byte order.
QVector<qint16> int16s(const QByteArray &pcm)
{
    QVector<qint16> v(pcm.size() / 2);
    std::memcpy(v.data(), pcm.constData(), size_t(v.size()) * 2);
    return v;
}

// A 16-bit mono or stereo tone, as a WAV file of ours.
QByteArray tone(int ms, int rate, int channels, double hz, double amplitude)
{
    QByteArray pcm;
    // The product is computed in int before the division, so rate * ms has to stay below 2^31; one
    // second at 48000 Hz makes 48 million.
    const int frames = rate * ms / 1000;
    for (int i = 0; i < frames; ++i) {
        // The tone starts at zero, yet at 440 Hz, 44100 Hz and amplitude 8000 its second sample is
        // already about 501, above the threshold of firstLoud(). The start found in a recording is
        // thus within a sample or so of the true one.
        const qint16 s = qint16(std::lround(amplitude * std::sin(2 * M_PI * hz * i / rate)));
        for (int c = 0; c < channels; ++c)
            pcm += le16(quint16(s));
    }
    Wav w;
    w.channels = quint16(channels);
    w.rate = quint32(rate);
    w.data = pcm;
    return w.bytes();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A short write counts as failure, so true means that the write took all the bytes.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Lowers or restores this thread's power to read past file permissions (root's
// CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH). Threads started afterwards inherit it.
bool setFilePermissionOverride(bool allowed)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 of the capability interface passes 64 bits as two 32-bit halves, so the kernel
    // fills two elements. Both capabilities used here have numbers below 32 and live in data[0].
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    const quint32 bits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    // Only the effective set changes. The permitted set keeps the bits after a lowering, which is
    // what lets a later call raise them again. For a process that was never permitted them,
    // raising adds nothing and the call can still succeed.
    if (allowed)
        data[0].effective |= data[0].permitted & bits;
    else
        data[0].effective &= ~bits;
    return syscall(SYS_capset, &header, data) == 0;
}

// Every process we start dies with us, even if this test crashes.
void dieWithParent() { ::prctl(PR_SET_PDEATHSIG, SIGKILL); }

// --- the child: plays a script of requests in a fresh process and prints what it saw
//
//   --child play=PATH wait=MS idle=MS ...
// prints "call <start ns> <duration ns>" per play and "idle-cpu <fraction of a core>".
int childMain(int argc, char **argv)
{
    // Root writes through any permission: take that away when a test wants a read-only home
    // to be read-only for us too.
    if (qEnvironmentVariableIsSet("QLX_CHILD_NO_FILE_OVERRIDE") && !setFilePermissionOverride(false))
        return 3;
    // Permissions are dropped before this point so that threads started from here on, the sound
    // thread among them, inherit the reduced set.
    QCoreApplication app(argc, argv);
    // The first two arguments are the program and --child. The steps run strictly in the order
    // given.
    for (int i = 2; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        // Cuts at the first '=' only, so a path that contains another one arrives whole.
        const QByteArray value = arg.mid(arg.indexOf('=') + 1);
        if (arg.startsWith("play=")) {
            const qint64 start = monotonicNs();
            sndPlaySoundA(value.constData(), kFlags);
            // The duration is taken before anything is printed, so output time does not count
            // towards the call.
            const qint64 took = monotonicNs() - start;
            std::printf("call %lld %lld\n", static_cast<long long>(start), static_cast<long long>(took));
        } else if (arg.startsWith("wait=")) {
            QThread::msleep(value.toULong());
        } else if (arg.startsWith("idle=")) {
            auto cpuNs = [] {
                // RUSAGE_SELF adds up all threads of the process, so a sound thread that kept
                // spinning after its clip would show here even while this thread sleeps.
                rusage u{};
                getrusage(RUSAGE_SELF, &u);
                return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000000000LL
                    + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1000LL;
            };
            const qint64 cpu0 = cpuNs(), wall0 = monotonicNs();
            QThread::msleep(value.toULong());
            // CPU time over wall time: 20 ms of work during a 2000 ms idle step prints 0.010000.
            std::printf("idle-cpu %.6f\n", double(cpuNs() - cpu0) / double(monotonicNs() - wall0));
        }
        // Standard output is a pipe here and would be buffered in full. Flushing after each step
        // means the parent still gets the earlier results if it has to kill a child that hangs
        // later.
        std::fflush(stdout);
    }
    return 0;
}

// The defaults describe a child that failed: not finished, exit code -1, no calls, and an idle
// figure of -1, which tells "not measured" from a true 0.
struct ChildRun {
    bool finished = false;
    int exitCode = -1;
    qint64 wallMs = 0;
    QList<QPair<qint64, qint64>> calls; // start ns, duration ns
    double idleCpu = -1;
    QStringList stderrLines;
};

// Starts from the caller's environment and overrides what decides where libpulse looks. DISPLAY
// goes because libpulse can also learn of a server from properties on an X display. Variables not
// named here pass through, so a test that needs them gone must remove them itself.
QProcessEnvironment clientEnvironment(const QString &home, const QString &server)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    env.insert(QStringLiteral("PULSE_SERVER"), server);
    return env;
}

// --- a private PulseAudio server with an optional null output, killed with the fixture
class PulseServer {
public:
    // Empty when the program is not installed; the tests check this first and skip.
    static QString binary() { return QStandardPaths::findExecutable(QStringLiteral("pulseaudio")); }

    // Starts the server and returns once a client has really been answered, because the socket
    // file alone does not show that the server is ready. On failure `why` holds the text for the
    // test's message.
    bool start(bool withOutput, QString *why)
    {
        if (!dir_.isValid()) {
            *why = QStringLiteral("no temporary directory");
            return false;
        }
        proc_.setProcessEnvironment(privatepulse::serverEnvironment(dir_.path()));
        // The modifier runs in the forked process before the server is executed, so the death
        // signal is in place from its first instruction.
        proc_.setChildProcessModifier(dieWithParent);
        // Merging puts the server's error output into readAll(), which the "never answered"
        // message below quotes.
        proc_.setProcessChannelMode(QProcess::MergedChannels);
        proc_.start(binary(), privatepulse::serverArguments(socketPath(), withOutput));
        if (!proc_.waitForStarted(5000)) {
            *why = QStringLiteral("pulseaudio did not start: ") + proc_.errorString();
            return false;
        }
        // Ready when pactl gets an answer from it.
        QElapsedTimer t;
        t.start();
        // Watching the state as well as the clock ends the wait early when the server quits by
        // itself, instead of spending the full ten seconds on a dead process.
        while (t.elapsed() < 10000 && proc_.state() == QProcess::Running) {
            if (QFile::exists(socketPath())) {
                QProcess pactl;
                pactl.setProcessEnvironment(clientEnvironment(dir_.path(), address()));
                pactl.setChildProcessModifier(dieWithParent);
                pactl.start(QStringLiteral("pactl"), {QStringLiteral("info")});
                if (pactl.waitForFinished(3000) && pactl.exitCode() == 0)
                    return true;
            }
            QThread::msleep(50);
        }
        *why = QStringLiteral("pulseaudio never answered: ") + QString::fromLocal8Bit(proc_.readAll());
        return false;
    }

    ~PulseServer() { stop(); }

    void stop()
    {
        // Makes a second stop() harmless, and also the destructor of a server that was never
        // started. processId() is 0 then, and kill() with 0 would signal this whole process group.
        if (proc_.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(proc_.processId()), SIGCONT);
        // A process held by SIGSTOP does not act on SIGTERM until it is continued, so SIGCONT had
        // to go first. Otherwise a paused server would use up the three seconds and have to be
        // killed.
        proc_.terminate();
        if (!proc_.waitForFinished(3000)) {
            proc_.kill();
            proc_.waitForFinished(3000);
        }
    }

    // A stopped server keeps its socket, so clients can still find it and then get no answer. Call
    // this only while the server runs, since processId() is 0 otherwise.
    void pause(bool paused) { ::kill(pid_t(proc_.processId()), paused ? SIGSTOP : SIGCONT); }

    QString socketPath() const { return dir_.filePath(QStringLiteral("native")); }
    QString address() const { return QStringLiteral("unix:") + socketPath(); }
    QString home() const { return dir_.path(); }

private:
    // Linux limits a Unix socket's path to 108 bytes, so this template has to stay short. Being
    // declared before proc_, the directory is removed after the process object is gone, and the
    // destructor has stopped the server before either.
    QTemporaryDir dir_{QStringLiteral("/tmp/qlx-pulse-XXXXXX")};
    QProcess proc_;
};

// Runs this binary as a child with `script`, against `server`, within `timeoutMs`.
// The same in a given environment, the child started through `wrapper` (strace...) if any.
ChildRun runChildIn(const QProcessEnvironment &env, const QStringList &wrapper, const QStringList &script,
                    int timeoutMs, const std::function<void()> &whileRunning = {})
{
    // Returned as it stands, marked unfinished, if the child does not start within five seconds.
    ChildRun r;
    QProcess child;
    child.setProcessEnvironment(env);
    child.setChildProcessModifier(dieWithParent);
    QElapsedTimer t;
    t.start();
    // Without a wrapper this list begins with the program's own path, which QProcess wants
    // separately, so that entry is removed below. With a wrapper such as strace -f the list is -f,
    // the program, --child, then the script, and strace becomes the program to start.
    QStringList args = wrapper.mid(1) + QStringList{QCoreApplication::applicationFilePath(), QStringLiteral("--child")} + script;
    if (wrapper.isEmpty())
        args.removeFirst();
    child.start(wrapper.isEmpty() ? QCoreApplication::applicationFilePath() : wrapper.first(), args);
    if (!child.waitForStarted(5000))
        return r;
    // `whileRunning` is called about every 5 ms, or less often if it takes long itself. The
    // recording tests drain parec in it, so that pieces are stamped close to when they came and
    // not all at the end.
    while (child.state() != QProcess::NotRunning && t.elapsed() < timeoutMs) {
        if (whileRunning)
            whileRunning();
        child.waitForFinished(5);
    }
    // Taken before any killing, so the time spent on clearing away a hung child is left out.
    r.wallMs = t.elapsed();
    r.finished = child.state() == QProcess::NotRunning;
    if (!r.finished) {
        child.kill();
        child.waitForFinished(3000);
    }
    // A child that crashed or was killed reports -1, so a check for exit code 0 catches it too.
    r.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        // Lines are recognised by field count and first word: "call 5000 120" becomes the pair
        // (5000, 120). Other output is ignored.
        const QList<QByteArray> f = line.split(' ');
        if (f.size() == 3 && f[0] == "call")
            r.calls.append({f[1].toLongLong(), f[2].toLongLong()});
        else if (f.size() == 2 && f[0] == "idle-cpu")
            r.idleCpu = f[1].toDouble();
    }
    for (const QByteArray &line : child.readAllStandardError().split('\n'))
        if (!line.isEmpty())
            r.stderrLines << QString::fromLocal8Bit(line);
    return r;
}

ChildRun runChild(const QStringList &script, const QString &home, const QString &server, int timeoutMs,
                  const std::function<void()> &whileRunning = {})
{
    return runChildIn(clientEnvironment(home, server), {}, script, timeoutMs, whileRunning);
}

// Records the null output's monitor as 16-bit mono at 44.1 kHz, noting when each piece came.
class Recorder {
public:
    // Succeeds only when the first bytes have arrived. A running monitor delivers silence as well
    // as sound, so having bytes shows that recording is under way before the caller plays
    // something whose beginning must not be missed.
    bool start(const PulseServer &server, QString *why)
    {
        proc_.setProcessEnvironment(clientEnvironment(server.home(), server.address()));
        proc_.setChildProcessModifier(dieWithParent);
        proc_.start(QStringLiteral("parec"),
                    {QStringLiteral("--raw"), QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                     QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=5"),
                     QStringLiteral("--device=qlxnull.monitor")});
        // The small latency requested above makes parec pass samples on in short pieces, which
        // keeps the times worked out by timeOf() fine-grained.
        if (!proc_.waitForStarted(5000)) {
            *why = QStringLiteral("parec (pulseaudio-utils) did not start: ") + proc_.errorString();
            return false;
        }
        QElapsedTimer t;
        t.start();
        while (bytes_.isEmpty() && t.elapsed() < 5000)
            poll(20);
        if (bytes_.isEmpty())
            *why = QStringLiteral("parec recorded nothing: ") + QString::fromLocal8Bit(proc_.readAllStandardError());
        return !bytes_.isEmpty();
    }
    ~Recorder()
    {
        proc_.kill();
        proc_.waitForFinished(3000);
    }

    // Waits at most `ms` for output, then takes whatever is there. It must be called often while
    // sound is expected, because a piece's arrival time is the moment it is read here. An entry
    // stores the total of samples so far, not the size of its piece.
    void poll(int ms)
    {
        proc_.waitForReadyRead(ms);
        const QByteArray more = proc_.readAllStandardOutput();
        if (!more.isEmpty()) {
            bytes_ += more;
            arrivals_.append({bytes_.size() / 2, monotonicNs()});
        }
    }

    QVector<qint16> samples() const { return int16s(bytes_); }
    // When sample `index` came out of the server's mix, reckoned back from when its piece
    // arrived here. The null output mixes a little ahead of real time, so this can come out
    // slightly before the call that asked for the sound.
    qint64 timeOf(qint64 index) const
    {
        // Finds the first piece that reaches past `index` and steps back at 44100 samples a
        // second. If the total had reached 1000 when the piece came, sample 558 lies 441 samples
        // before the last one, so its time is 10 ms earlier. The result is -1 for a sample that
        // has not been received.
        for (const auto &[end, at] : arrivals_)
            if (end > index)
                return at - (end - 1 - index) * 1000000000LL / 44100;
        return -1;
    }

private:
    QProcess proc_;
    QByteArray bytes_;
    QList<QPair<qint64, qint64>> arrivals_; // samples received so far, arrival ns
};

// Index of the first sample beyond the threshold on either side of zero, or -1 if there is none.
// The default of 300 is a little under 1 % of full scale, which leaves out silence and faint
// noise.
qint64 firstLoud(const QVector<qint16> &s, qint64 from = 0, int threshold = 300)
{
    for (qint64 i = from; i < s.size(); ++i)
        if (std::abs(s[i]) > threshold)
            return i;
    return -1;
}
qint64 lastLoud(const QVector<qint16> &s, int threshold = 300)
{
    for (qint64 i = s.size() - 1; i >= 0; --i)
        if (std::abs(s[i]) > threshold)
            return i;
    return -1;
}

// Largest difference between `clip` and the recording, with the clip's sample `clipIndex`
// laid on the recording's sample `recIndex`.
int worstDifference(const QVector<qint16> &rec, qint64 recIndex, const QVector<qint16> &clip, qint64 clipIndex)
{
    // With the clip's sample 5 laid on recording sample 1000, clip sample 0 is compared with
    // sample 995, so a quiet beginning before the matched point is checked as well. Places outside
    // the recording count as silence, so a clip that was cut short shows up as a large difference.
    int worst = 0;
    for (qint64 k = 0; k < clip.size(); ++k) {
        const qint64 r = recIndex - clipIndex + k;
        const int got = r >= 0 && r < rec.size() ? rec[r] : 0;
        worst = std::max(worst, std::abs(got - clip[k]));
    }
    return worst;
}

// Bytes the program holds on the heap: the sanitizer's count when it runs under one (its
// allocator replaces malloc's), malloc's own otherwise.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));
size_t heapInUse()
{
    // The symbol is declared weak, so its address is null when no sanitizer is linked in, and this
    // tests for that instead of calling it.
    if (__sanitizer_get_current_allocated_bytes)
        return __sanitizer_get_current_allocated_bytes();
    return mallinfo2().uordblks;
}

// A sink that keeps nothing of what it plays, as the server's keeps nothing once a sound has
// ended; it only counts the plays of clips of one size.
class CountingSink : public sound::Sink {
public:
    // Clips are told apart by byte count alone, so the size given must differ from that of the
    // other sounds a test plays.
    explicit CountingSink(qsizetype bytes) : bytes_(bytes) {}
    void play(const Clip &clip) override
    {
        if (clip.pcm.size() == bytes_)
            ++plays;
    }
    void stop() override {}
    // Atomic because play() runs on the sound thread while the test polls the count from its own.
    std::atomic<int> plays{0};

private:
    qsizetype bytes_;
};

} // namespace

// The tests share one fake sink, one temporary directory and the sound module's request log. The
// sink and the log are emptied before each test function or data row, while the files stay until
// the object is destroyed. Tests against a real server leave the fake sink aside, since their
// sounds are played by the child process with its own sound module.
class TstSound : public QObject {
    Q_OBJECT

private:
    std::shared_ptr<sound::FakeSink> fake_ = std::make_shared<sound::FakeSink>();
    QTemporaryDir dir_;
    QString wav00_ = sourcePath("tools/wav00.wav");

    // Qt Test builds a whole data table before running its first row, so rows of one table need
    // different file names or a later row would overwrite an earlier one's file.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir_.filePath(name);
        writeFile(path, bytes);
        return path;
    }
    QString hugeFile();
    // Plays `path` and returns the one clip the fake sink got for it.
    bool playOne(const QByteArray &path, Clip &out);

private slots:
    // Qt Test calls initTestCase once at the start, init before each test function or data row,
    // and cleanupTestCase once at the end.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void badFilePlaysTheRightSound_data();
    void badFilePlaysTheRightSound();
    void loadIsGivenUpWhenOvertaken();
    void unreadableFileGivesDefaultSound();
    void goodFileGivesItsSamples_data();
    void goodFileGivesItsSamples();
    void flags_data();
    void flags();
    void nullNameStops();
    void newerRequestOvertakesSlowFile();
    void thousandsOfRequestsLeaveMemoryWhereItWas();
    void callReturnsAtOnce();
    void shippedSoundsAreTheGeneratorsOutput();

    void serverPlaysTheClip_data();
    void serverPlaysTheClip();
    void serverCutsOffTheFirstSound_data();
    void serverCutsOffTheFirstSound();
    void silentWithoutServerOrOutput_data();
    void silentWithoutServerOrOutput();
    void connectingWritesNothing_data();
    void connectingWritesNothing();
};

void TstSound::initTestCase()
{
    QVERIFY(dir_.isValid());
    sound::installSink(fake_);
    sound::recordRequests(true);
}

void TstSound::init()
{
    fake_->clear();
    // Some tests set a delay and may return early from a failed check, so it is put back here and
    // not left to them.
    fake_->setPlayDelay(0ms);
    sound::clearRequests();
}

void TstSound::cleanupTestCase()
{
    // The sound thread is ended while its sink is still installed, and only then is the sink taken
    // away.
    sound::shutdown();
    sound::installSink(nullptr);
}

// Needs an empty fake sink beforehand, as it insists on one event in total. It gives false when
// the call is refused, when nothing arrives in ten seconds, when a second event follows, or when
// the event is a stop.
bool TstSound::playOne(const QByteArray &path, Clip &out)
{
    if (sndPlaySoundA(path.constData(), kFlags) != 1 || !fake_->waitForEvents(1, 10s))
        return false;
    QThread::msleep(20); // nothing else may follow
    const auto events = fake_->events();
    if (events.size() != 1 || events[0].kind != sound::FakeSink::Event::Kind::Play)
        return false;
    out = events[0].clip;
    return true;
}

QString TstSound::hugeFile()
{
    // A sparse file of 1 GiB whose header promises almost 4 GiB of samples.
    const QString path = dir_.filePath(QStringLiteral("huge.wav"));
    // Made once and reused by several tests, since the directory outlives them.
    if (!QFile::exists(path)) {
        Wav w;
        // With no samples of its own the image is just the 44 header bytes. The resize to 2^30
        // then adds a hole that reads as zeros and takes up almost no disk space.
        w.data.clear();
        w.declaredData = 0xFFFFFF00;
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(w.bytes());
            f.resize(qint64(1) << 30);
        }
    }
    return path;
}

void TstSound::badFilePlaysTheRightSound_data()
{
    // A row whose problem is None plays its own samples, `pcm` (or, with `grows`, samples
    // that begin with them); every other row plays the default sound.
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<QByteArray>("pcm");
    QTest::addColumn<bool>("grows");

    const QByteArray good = Wav().bytes();
    auto row = [](const char *name, const QString &path, Problem p) {
        QTest::newRow(name) << QFile::encodeName(path) << p << QByteArray() << false;
    };
    // The row's name doubles as the file's name, so it must not contain a slash.
    auto wav = [this, &row](const char *name, const Wav &w, Problem p) {
        row(name, file(QString::fromLatin1(name) + ".wav", w.bytes()), p);
    };

    row("missing", dir_.filePath(QStringLiteral("no-such.wav")), Problem::CannotOpen);
    QTest::newRow("empty name") << QByteArray("") << Problem::CannotOpen << QByteArray() << false;
    // The two limits are checked apart: this path is too long as a whole, while the next one has a
    // single component of 256 + 4 characters against the limit of 255.
    row("path longer than PATH_MAX", dir_.filePath(QString(PATH_MAX + 10, QLatin1Char('a'))), Problem::CannotOpen);
    row("name longer than NAME_MAX", dir_.filePath(QString(NAME_MAX + 1, QLatin1Char('b')) + ".wav"),
        Problem::CannotOpen);
    row("directory", dir_.path(), Problem::NotAFile);
    const QString fifo = dir_.filePath(QStringLiteral("fifo.wav"));
    ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
    // A plain blocking open of a FIFO for reading waits until someone opens it for writing. No one
    // does here, so a reader that opened it that way would hang the sound thread.
    row("FIFO with no writer", fifo, Problem::NotAFile);
    row("device", QStringLiteral("/dev/zero"), Problem::NotAFile);

    row("empty file", file(QStringLiteral("empty.wav"), {}), Problem::Empty);
    row("cut inside RIFF tag", file(QStringLiteral("rif.wav"), "RIF"), Problem::TruncatedHeader);
    row("cut inside WAVE tag", file(QStringLiteral("cut10.wav"), good.left(10)), Problem::TruncatedHeader);
    // 12 + 8 + 10 keeps the RIFF header, the fmt chunk's header and 10 of its 16 bytes.
    row("cut inside fmt chunk", file(QStringLiteral("cutfmt.wav"), good.left(12 + 8 + 10)), Problem::TruncatedHeader);
    row("cut inside chunk header", file(QStringLiteral("cuthdr.wav"), good.left(12 + 5)), Problem::TruncatedHeader);
    // 44 bytes leave all headers intact and remove all samples, so the file counts as having no
    // samples and not as a cut header.
    row("data cut to nothing", file(QStringLiteral("cutdata.wav"), good.left(44)), Problem::NoSamples);
    row("not RIFF", file(QStringLiteral("text.wav"), "This is not a sound, just some text.\n"), Problem::NotRiff);
    row("RIFF big-endian", file(QStringLiteral("rifx.wav"), "RIFX" + good.mid(4)), Problem::NotRiff);

    Wav w;
    w.form = "AVI ";
    wav("RIFF but AVI", w, Problem::NotWave);
    w = Wav();
    w.withFmt = false;
    wav("no fmt chunk", w, Problem::NoFormat);
    w = Wav();
    w.withData = false;
    wav("no data chunk", w, Problem::NoData);
    w = Wav();
    w.data.clear();
    wav("empty data chunk", w, Problem::NoSamples);
    w = Wav();
    w.channels = 2;
    // A 16-bit stereo frame takes 4 bytes and there are 3.
    w.data = "abc";
    wav("less than one frame", w, Problem::NoSamples);

    struct Bad {
        const char *name;
        quint16 tag, channels;
        quint32 rate;
        quint16 bits;
        int blockAlign;
    };
    // The columns are name, tag, channels, rate, bits and block alignment. Where the alignment is
    // -1 it is computed to fit the other fields, so the field under test is what makes the format
    // unacceptable. In the last entry 16-bit stereo should have 4 bytes per frame and claims 2.
    for (const Bad &b : {Bad{"ADPCM", 2, 1, 22050, 4, 256}, Bad{"MPEG layer 3", 0x55, 2, 44100, 0, 1},
                         Bad{"mu-law", 7, 1, 8000, 8, 1}, Bad{"0 channels", 1, 0, 44100, 16, -1},
                         Bad{"9 channels", 1, 9, 44100, 16, -1}, Bad{"12-bit samples", 1, 1, 44100, 12, 2},
                         Bad{"0 Hz", 1, 1, 0, 16, -1}, Bad{"1 MHz", 1, 1, 1000000, 16, -1},
                         Bad{"64-bit float", 3, 1, 44100, 64, -1}, Bad{"block align wrong", 1, 2, 44100, 16, 2}}) {
        w = Wav();
        w.tag = b.tag;
        w.channels = b.channels;
        w.rate = b.rate;
        w.bits = b.bits;
        w.blockAlign = b.blockAlign;
        wav(b.name, w, Problem::UnsupportedFormat);
    }
    w = Wav();
    w.tag = 0xFFFE;
    w.fmtExtra = extensible(0x92, 16); // Dolby AC-3 inside the extensible wrapper
    wav("extensible, compressed inside", w, Problem::UnsupportedFormat);
    // The tag promises an extension, but its size field says 0, so there is no sub-format to judge
    // the samples by.
    w.fmtExtra = le16(0);
    wav("extensible without its extension", w, Problem::UnsupportedFormat);

    // Files that cost a careless reader a lot of work. The big ones are sparse.
    auto sparse = [this](const char *name, const QList<QPair<qint64, QByteArray>> &pieces, qint64 size) {
        const QString path = dir_.filePath(QString::fromLatin1(name) + ".wav");
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            for (const auto &[at, bytes] : pieces)
                if (f.seek(at))
                    f.write(bytes);
            // A size of 0 keeps the file as long as the pieces made it; a larger one adds a hole
            // after the last piece.
            f.resize(qMax(size, f.size()));
        }
        return path;
    };
    const qint64 big = 200 * 1000 * 1000;
    // Zeros read as chunk headers with size 0, 8 bytes apiece, so 200 MB hold about 25 million
    // chunks. The loader has to give up by count, not at the end of the file.
    row("200 MB of empty chunks",
        sparse("zeros", {{0, "RIFF" + le32(quint32(big - 8)) + "WAVE"}}, big), Problem::TooManyChunks);
    w = Wav();
    for (int i = 0; i < 5000; ++i)
        w.before += chunk("JUNK", "ab");
    wav("5000 tiny chunks before fmt", w, Problem::TooManyChunks);
    w = Wav();
    // The four bytes present claim to be nearly 4 GiB. Skipping that far passes the end of the
    // file and the real fmt chunk with it, which is why the problem is NoFormat.
    w.before = chunk("LIST", "INFO", 0xFFFFFFF0);
    wav("chunk size past the end", w, Problem::NoFormat);
    const quint32 junk = 0xF0000000; // about 4 GB skipped without being read
    const QByteArray fmtAndData = chunk("fmt ", Wav().fmtBody()) + chunk("data", Wav().data);
    // The second piece goes to offset 12 + 8 + 0xF0000000, right after the unknown chunk. This is
    // a good file, so its own samples are expected; it checks that large chunk sizes are skipped
    // with arithmetic wide enough to hold them.
    QTest::newRow("fmt after a 4 GB unknown chunk")
        << QFile::encodeName(sparse("bigjunk", {{0, "RIFF" + le32(0xFFFFFFFF) + "WAVE" + "JUNK" + le32(junk)},
                                                {20 + qint64(junk), fmtAndData}}, 0))
        << Problem::None << Wav().data << false;
    w = Wav();
    w.data = ramp(4000);
    w.declaredData = 0xFFFFFFF0; // as a recorder writes it before it knows the length
    QTest::newRow("grows while it is read")
        << QFile::encodeName(file(QStringLiteral("grows.wav"), w.bytes())) << Problem::None << w.data << true;
}

void TstSound::badFilePlaysTheRightSound()
{
    QFETCH(QByteArray, path);
    QFETCH(Problem, problem);
    QFETCH(QByteArray, pcm);
    QFETCH(bool, grows);

    // Another writer keeps adding samples to the file while we read it.
    std::atomic<bool> growing{grows};
    std::thread writer;
    if (grows) {
        // `path` is copied into the thread while `growing` is shared, so the flag can end the loop
        // early. The loop is bounded as well: 300 pieces of 64 KiB add at most about 20 MB.
        writer = std::thread([&growing, path] {
            QFile f(QFile::decodeName(path));
            if (!f.open(QIODevice::Append))
                return;
            const QByteArray more(64 * 1024, '\x22');
            for (int i = 0; growing && i < 300; ++i) {
                f.write(more);
                f.flush();
                QThread::usleep(500);
            }
        });
    }
    // QVERIFY and QCOMPARE return from the function when they fail. Destroying a std::thread that
    // was not joined ends the program, so the join has to happen on all ways out.
    auto stopGrowing = qScopeGuard([&] {
        growing = false;
        if (writer.joinable())
            writer.join();
    });
    const QByteArray defaultPcm = samplesOf(sourcePath("platform/default_sound.wav"));
    // For a growing file the amount read depends on timing, so only the beginning is compared. The
    // origin is checked too, which tells a file's own sound from the default one.
    auto isItsSound = [&](const Clip &c) {
        if (problem != Problem::None)
            return c.origin == Clip::Origin::Default && c.pcm == defaultPcm;
        return c.origin == Clip::Origin::File && (grows ? c.pcm.startsWith(pcm) : c.pcm == pcm);
    };

    QElapsedTimer t;
    t.start();
    Clip clip;
    QVERIFY(playOne(path, clip));
    // The limit includes the 20 ms playOne() waits for stray events.
    QVERIFY2(t.elapsed() < 2000, "a bad file must not stall the sound thread");
    // Names are compared instead of enum values so that a failure prints words.
    QCOMPARE(sound::problemName(clip.problem), sound::problemName(problem));
    QVERIFY2(isItsSound(clip), problem == Problem::None ? "not the file's own samples" : "not the default sound");
    if (problem != Problem::None) {
        QCOMPARE(clip.sampleRate, 44100);
        QCOMPARE(clip.channels, 1);
    }
    QCOMPARE(sound::requests().size(), std::size_t(1));
    QCOMPARE(sound::requests()[0].name, path.toStdString());

    // Asked for again and at once overtaken: the newer sound plays last, once, and the
    // file's sound, if it started at all, started before it.
    const QByteArray marker = QFile::encodeName(file(QStringLiteral("marker.wav"), Wav().bytes()));
    // Only the sink is emptied here; the request log goes on growing through the rest of the row.
    fake_->clear();
    QCOMPARE(sndPlaySoundA(path.constData(), kFlags), 1);
    QCOMPARE(sndPlaySoundA(marker.constData(), kFlags), 1);
    auto markerCount = [&] {
        const auto events = fake_->events();
        return std::count_if(events.begin(), events.end(), [](const auto &e) { return e.clip.pcm == Wav().data; });
    };
    QVERIFY(QTest::qWaitFor([&] { return markerCount() > 0; }, 10000));
    QThread::msleep(20);
    const auto events = fake_->events();
    QVERIFY(!events.empty());
    QCOMPARE(events.back().clip.pcm, Wav().data);
    QCOMPARE(markerCount(), 1);
    for (std::size_t i = 0; i + 1 < events.size(); ++i)
        QVERIFY2(isItsSound(events[i].clip), "only the file's own sound may come before the newer one");
}

void TstSound::loadIsGivenUpWhenOvertaken()
{
    // Asked between chunks and between slices of the samples, the reader stops at the
    // first "yes", whether it is walking a file of empty chunks or reading samples.
    const qint64 size = 100 * 1000 * 1000;
    const QString zeros = dir_.filePath(QStringLiteral("zeros-100MB.wav"));
    {
        QFile f(zeros);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("RIFF" + le32(quint32(size - 8)) + "WAVE");
        f.resize(size);
    }
    for (const QString &path : {zeros, hugeFile()}) {
        for (int askedBeforeYes : {0, 1, 5}) {
            int asked = 0;
            // The post-increment counts the question before it is answered. With askedBeforeYes at
            // 5, five questions get "no" and the sixth "yes", leaving `asked` at 6. One more
            // question after the "yes" would make it 7 and fail the check below.
            const sound::LoadResult r = sound::loadWavFile(QFile::encodeName(path).toStdString(),
                                                           [&] { return asked++ >= askedBeforeYes; });
            QCOMPARE(sound::problemName(r.problem), "Cancelled");
            QCOMPARE(asked, askedBeforeYes + 1);
            // Samples read before the "yes" are not handed out.
            QVERIFY(r.clip.pcm.isEmpty());
        }
    }
}

void TstSound::unreadableFileGivesDefaultSound()
{
    const QString path = file(QStringLiteral("unreadable.wav"), Wav().bytes());
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0) == 0);
    // Root reads through any permission; take that power away for the sound thread, which
    // inherits it from this thread when it starts.
    const bool root = ::geteuid() == 0;
    if (root) {
        QVERIFY(setFilePermissionOverride(false));
        // Capabilities belong to a thread, so a sound thread that is already running would keep
        // its old ones. Ending it here makes the next request start a new one with the lowered
        // set.
        sound::shutdown();
        fake_->clear(); // the sound thread stopped the sink as it ended
    }
    const int probe = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    // errno is saved at once, before close() or a later call can change it.
    const int probeErrno = errno;
    if (probe >= 0)
        ::close(probe);
    Clip clip;
    // The result is kept and checked further down. A QVERIFY here would return on failure and
    // leave this thread without its powers for the tests that follow.
    const bool played = playOne(QFile::encodeName(path), clip);
    if (root) {
        QVERIFY(setFilePermissionOverride(true));
        sound::shutdown(); // later tests get a sound thread with the usual powers
    }
    QVERIFY2(probe < 0 && probeErrno == EACCES, "the file should be unreadable to this process");
    QVERIFY(played);
    QCOMPARE(clip.origin, Clip::Origin::Default);
    QCOMPARE(sound::problemName(clip.problem), sound::problemName(Problem::CannotOpen));
}

void TstSound::goodFileGivesItsSamples_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<Clip::Format>("format");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QByteArray>("pcm");

    auto row = [this](const char *name, const Wav &w, Clip::Format f, const QByteArray &pcm) {
        QTest::newRow(name) << QFile::encodeName(file(QString::fromLatin1(name) + ".wav", w.bytes())) << f
                            << int(w.rate) << int(w.channels) << pcm;
    };

    QTest::newRow("wav00.wav") << QFile::encodeName(wav00_) << Clip::Format::Int16 << 44100 << 1
                               << samplesOf(wav00_);
    Wav w;
    w.data = ramp(600);
    row("16-bit mono", w, Clip::Format::Int16, w.data);
    w = Wav();
    w.bits = 8;
    w.channels = 2;
    w.rate = 22050;
    w.data = ramp(300);
    row("8-bit stereo 22 kHz", w, Clip::Format::UInt8, w.data);
    w = Wav();
    w.bits = 24;
    w.channels = 2;
    w.rate = 48000;
    w.data = ramp(6 * 50);
    QByteArray widened;
    // A zero goes in front of each little-endian sample, as the new lowest byte. The value
    // 0x123456, stored 56 34 12, becomes 00 56 34 12, which is 0x12345600: the same loudness on
    // the 32-bit scale.
    for (int i = 0; i < w.data.size(); i += 3)
        widened += '\0' + w.data.mid(i, 3);
    row("24-bit stereo widened to 32", w, Clip::Format::Int32, widened);
    w = Wav();
    w.bits = 32;
    w.data = ramp(400);
    row("32-bit integer", w, Clip::Format::Int32, w.data);
    w = Wav();
    w.tag = 3;
    w.bits = 32;
    w.rate = 96000;
    w.data = ramp(400);
    row("32-bit float 96 kHz", w, Clip::Format::Float, w.data);
    w = Wav();
    w.tag = 0xFFFE;
    w.channels = 2;
    w.fmtExtra = extensible(1, 16);
    w.data = ramp(400);
    row("extensible PCM", w, Clip::Format::Int16, w.data);
    w = Wav();
    w.before = chunk("LIST", "INFOISFT\x05\0\0\0qlx\0\0"); // an odd-sized chunk, padded
    w.fmtExtra = le16(0);
    w.data = ramp(400);
    row("fmt with cbSize after an odd LIST chunk", w, Clip::Format::Int16, w.data);
    w = Wav();
    w.dataFirst = true;
    w.data = ramp(400);
    row("data before fmt", w, Clip::Format::Int16, w.data);
    w = Wav();
    w.data = ramp(1000);
    // The header claims 7056 bytes, 80 ms of this format, while 1000 are present. The clip must
    // hold those 1000 and nothing made up after them.
    w.declaredData = 7056;
    row("data cut short plays what is there", w, Clip::Format::Int16, w.data);
    w = Wav();
    w.data = ramp(7);
    // Seven bytes are three 16-bit samples and half of a fourth.
    row("odd byte at the end is dropped", w, Clip::Format::Int16, w.data.left(6));
    // Longer than one slice of the reader, and not a whole number of slices.
    w = Wav();
    w.channels = 2;
    w.data = ramp(4 * 650001);
    row("16-bit stereo over several slices", w, Clip::Format::Int16, w.data);
    w = Wav();
    w.bits = 24;
    w.channels = 2;
    w.data = ramp(6 * 400001);
    QByteArray widenedLong;
    for (int i = 0; i < w.data.size(); i += 3)
        widenedLong += '\0' + w.data.mid(i, 3);
    row("24-bit stereo over several slices", w, Clip::Format::Int32, widenedLong);
    QByteArray wrongRiffSize = Wav().bytes();
    // Overwrites the size field at bytes 4 to 7. The chunks are intact, so the reader must not
    // take its end from that field.
    wrongRiffSize.replace(4, 4, le32(0));
    QTest::newRow("RIFF size 0") << QFile::encodeName(file(QStringLiteral("riff0.wav"), wrongRiffSize))
                                 << Clip::Format::Int16 << 44100 << 1 << Wav().data;
}

void TstSound::goodFileGivesItsSamples()
{
    QFETCH(QByteArray, path);
    QFETCH(Clip::Format, format);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(QByteArray, pcm);

    Clip clip;
    QVERIFY(playOne(path, clip));
    QCOMPARE(clip.origin, Clip::Origin::File);
    QCOMPARE(sound::problemName(clip.problem), "None");
    QCOMPARE(clip.format, format);
    QCOMPARE(clip.sampleRate, rate);
    QCOMPARE(clip.channels, channels);
    QCOMPARE(clip.pcm, pcm);
}

void TstSound::flags_data()
{
    QTest::addColumn<quint32>("flags");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("plays");

    QTest::newRow("SND_FILENAME | SND_ASYNC") << quint32(0x20001) << 1 << true;
    QTest::newRow("SND_FILENAME alone: still returns at once") << quint32(0x20000) << 1 << true;
    QTest::newRow("SND_ASYNC alone: name taken as a file") << quint32(0x0001) << 1 << true;
    QTest::newRow("no flags") << quint32(0) << 1 << true;
    // 0x20003 is SND_FILENAME and SND_ASYNC plus bit 0x2. This and the three rows after it add one
    // flag that makes the call return 0 and play nothing.
    QTest::newRow("SND_NODEFAULT") << quint32(0x20003) << 0 << false;
    QTest::newRow("SND_MEMORY") << quint32(0x0005) << 0 << false;
    QTest::newRow("SND_LOOP") << quint32(0x20009) << 0 << false;
    QTest::newRow("SND_NOSTOP") << quint32(0x20011) << 0 << false;
}

void TstSound::flags()
{
    QFETCH(quint32, flags);
    QFETCH(int, result);
    QFETCH(bool, plays);

    fake_->setPlayDelay(300ms); // a server slow to answer: a waiting call would show
    const QByteArray click = QFile::encodeName(wav00_);
    QElapsedTimer t;
    t.start();
    QCOMPARE(sndPlaySoundA(click.constData(), flags), result);
    // 100 ms is well under the 300 ms the sink takes, so a call that waited for the sink would
    // fail here.
    QVERIFY2(t.elapsed() < 100, "the call must not wait for the sound");
    // A marker sound after it: the first thing the sink gets tells whether the call played.
    const QString marker = file(QStringLiteral("marker.wav"), Wav().bytes());
    // When the click should play, the marker may not be requested until the click has reached the
    // sink, as a newer request can overtake an older one.
    QVERIFY(fake_->waitForEvents(plays ? 1 : 0, 10s));
    QCOMPARE(sndPlaySoundA(QFile::encodeName(marker).constData(), kFlags), 1);
    QVERIFY(fake_->waitForEvents(plays ? 2 : 1, 10s));
    const auto events = fake_->events();
    QCOMPARE(events.size(), std::size_t(plays ? 2 : 1));
    if (plays)
        QCOMPARE(events[0].clip.pcm, samplesOf(wav00_));
    QCOMPARE(events.back().clip.pcm, Wav().data);

    QCOMPARE(sound::requests().size(), std::size_t(2));
    QCOMPARE(sound::requests()[0].flags, flags);
    // A refused call is still logged, with an empty name. Under SND_MEMORY the pointer means sound
    // data and not a string, so it must not be read as one.
    QCOMPARE(sound::requests()[0].name, plays ? click.toStdString() : std::string()); // unread
}

void TstSound::nullNameStops()
{
    QVERIFY(sndPlaySoundA(QFile::encodeName(wav00_).constData(), kFlags) == 1);
    // Waiting for the click first makes sure the null request arrives as an event of its own,
    // after a sound that has started.
    QVERIFY(fake_->waitForEvents(1, 10s));
    QCOMPARE(sndPlaySoundA(nullptr, kFlags), 1);
    QVERIFY(fake_->waitForEvents(2, 10s));
    const auto events = fake_->events();
    QCOMPARE(events.size(), std::size_t(2));
    QCOMPARE(events[1].kind, sound::FakeSink::Event::Kind::Stop);
    QCOMPARE(sound::requests()[1].name, std::string());
}

void TstSound::newerRequestOvertakesSlowFile()
{
    // The huge file takes the sound thread a while to read; the click asked for meanwhile
    // must be what plays last, and the huge file must never start after it.
    const QByteArray huge = QFile::encodeName(hugeFile());
    QCOMPARE(sndPlaySoundA(huge.constData(), kFlags), 1);
    QCOMPARE(sndPlaySoundA(QFile::encodeName(wav00_).constData(), kFlags), 1);
    QVERIFY(fake_->waitForEvents(1, 20s));
    // Leaves time for a wrongly late clip to turn up before the events are read.
    QThread::msleep(300);
    const auto events = fake_->events();
    QVERIFY(!events.empty());
    QCOMPARE(events.back().clip.pcm, samplesOf(wav00_));
    for (std::size_t i = 0; i + 1 < events.size(); ++i)
        QVERIFY2(events[i].clip.pcm.size() == sound::kMaxDataBytes, "only the huge file may come first");
    qInfo("clips played for huge-then-click: %zu", events.size());
}

void TstSound::thousandsOfRequestsLeaveMemoryWhereItWas()
{
    // As in the program: nobody records the requests, and the sink keeps nothing.
    sound::recordRequests(false);
    const auto marker = std::make_shared<CountingSink>(Wav().data.size());
    sound::installSink(marker);
    // Puts the recording and the fake sink back on early returns too; the tests after this one
    // depend on both.
    auto restore = qScopeGuard([this] {
        sound::recordRequests(true);
        sound::clearRequests();
        sound::installSink(fake_);
    });
    const QByteArray click = QFile::encodeName(wav00_);
    const QByteArray missing = QFile::encodeName(dir_.filePath(QStringLiteral("no-such-click.wav")));
    const QByteArray last = QFile::encodeName(file(QStringLiteral("marker.wav"), Wav().bytes()));
    // Requests as fast as the program can make them, then one the sound thread must reach.
    auto clicks = [&](int n) {
        // Most requests in a burst may be overtaken unplayed, so plays cannot be counted one for
        // one. The marker comes last and nothing overtakes it, so a rise in its count shows that
        // the sound thread has caught up and the heap can be measured.
        const int before = marker->plays;
        for (int i = 0; i < n; ++i)
            sndPlaySoundA((i % 2 ? click : missing).constData(), kFlags);
        sndPlaySoundA(last.constData(), kFlags);
        return QTest::qWaitFor([&] { return marker->plays > before; }, 10000);
    };
    // The first two bursts set up what every later one reuses (measured: +17 kB once, then
    // flat within a few hundred bytes over 400 000 requests).
    QVERIFY(clicks(30000));
    QVERIFY(clicks(30000));
    const size_t before = heapInUse();
    QVERIFY(clicks(30000));
    const size_t after = heapInUse();
    qInfo("heap before %zu bytes, after 30000 more requests %zu (%+lld)", before, after,
          static_cast<long long>(after) - static_cast<long long>(before));
    // 16 KiB over 30000 requests is about half a byte per request, so even one leaked byte per
    // request would go over the limit.
    QVERIFY2(after < before + 16 * 1024, "memory grew with the requests");

    // The same measure sees a log when a test keeps one.
    sound::recordRequests(true);
    QVERIFY(clicks(30000));
    const size_t logged = heapInUse();
    // The 30000 clicks and the marker that ends the burst.
    QCOMPARE(sound::requests().size(), std::size_t(30001));
    // At least 32 bytes per logged request, 960000 in all, must show up, and the last check wants
    // the same amount gone after clearing. Without this, a heap figure that never moved would pass
    // the test above.
    QVERIFY2(logged > after + 30000 * 32, "the measure missed the log");
    sound::clearRequests();
    QVERIFY(heapInUse() < logged - 30000 * 32);
}

void TstSound::callReturnsAtOnce()
{
    // A huge file to read, a sink that takes 200 ms to start each sound: the caller's
    // thread still only pays for handing the name over.
    fake_->setPlayDelay(200ms);
    const QByteArray huge = QFile::encodeName(hugeFile());
    const QByteArray click = QFile::encodeName(wav00_);
    QVector<qint64> ns;
    // Even turns ask for the huge file and odd ones for the click, so the last of the 40, number
    // 39, is a click. The check for the last request further down relies on that.
    for (int i = 0; i < 40; ++i) {
        const QByteArray &name = i % 2 ? click : huge;
        const qint64 start = monotonicNs();
        QCOMPARE(sndPlaySoundA(name.constData(), kFlags), 1);
        ns.append(monotonicNs() - start);
        QThread::usleep(2000);
    }
    std::sort(ns.begin(), ns.end());
    qInfo("sndPlaySoundA on the caller's thread: median %.1f us, max %.1f us over %d calls",
          ns[ns.size() / 2] / 1e3, ns.back() / 1e3, int(ns.size()));
    // The limits are 0.5 ms for the median and 20 ms for the slowest call. The second is a tenth
    // of the sink's delay, which leaves room for the scheduler but not for a call that waits on a
    // sound.
    QVERIFY2(ns[ns.size() / 2] < 500000, "median call should take well under a millisecond");
    QVERIFY2(ns.back() < 20000000, "no call may wait on the file or the sink");

    // The last request still wins once the sound thread has caught up (no new event for
    // well over one slow play).
    for (std::size_t seen = std::size_t(-1); seen != fake_->events().size();) {
        // Starting from an impossible count forces at least one round. The loop ends when 600 ms,
        // three times the sink's delay, bring no new event.
        seen = fake_->events().size();
        QThread::msleep(600);
    }
    QVERIFY(!fake_->events().empty());
    QCOMPARE(fake_->events().back().clip.pcm, samplesOf(wav00_));
    // And the huge file, when it does play, is bounded in what is read.
    fake_->clear();
    fake_->setPlayDelay(0ms);
    Clip clip;
    QVERIFY(playOne(huge, clip));
    QCOMPARE(clip.origin, Clip::Origin::File);
    QCOMPARE(clip.pcm.size(), sound::kMaxDataBytes);
}

void TstSound::shippedSoundsAreTheGeneratorsOutput()
{
    struct Sound {
        const char *kind;
        const char *committed;
        int minMs, maxMs;
    };
    for (const Sound &s : {Sound{"click", "tools/wav00.wav", 60, 100}, Sound{"default", "platform/default_sound.wav", 120, 200}}) {
        const QString out = dir_.filePath(QStringLiteral("gen-") + s.kind + ".wav");
        QCOMPARE(QProcess::execute(QStringLiteral(QLX_GENWAV), {QString::fromLatin1(s.kind), out}), 0);
        // Byte for byte, so a change to the generator has to come with newly committed files.
        QCOMPARE(readFile(out), readFile(sourcePath(s.committed)));
        const sound::LoadResult r = sound::loadWavFile(QFile::encodeName(out).toStdString());
        QCOMPARE(sound::problemName(r.problem), "None");
        QCOMPARE(r.clip.format, Clip::Format::Int16);
        QCOMPARE(r.clip.channels, 1);
        QVERIFY(r.clip.durationUs() >= s.minMs * 1000 && r.clip.durationUs() <= s.maxMs * 1000);
    }
    QVERIFY(samplesOf(wav00_) != samplesOf(sourcePath("platform/default_sound.wav")));
    // The build put the click beside the program, where the program looks for it.
    QCOMPARE(readFile(QStringLiteral(QLX_PLACED_CLICK)), readFile(wav00_));
}

// --- once for real, against a private PulseAudio server

void TstSound::serverPlaysTheClip_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("expected");
    QTest::newRow("wav00.wav") << wav00_ << wav00_;
    QTest::newRow("missing file: default sound") << dir_.filePath(QStringLiteral("gone.wav"))
                                                 << sourcePath("platform/default_sound.wav");
}

void TstSound::serverPlaysTheClip()
{
    QFETCH(QString, request);
    QFETCH(QString, expected);
    if (PulseServer::binary().isEmpty())
        QSKIP("pulseaudio is not installed (Debian packages pulseaudio pulseaudio-utils)");
    PulseServer server;
    QString why;
    QVERIFY2(server.start(true, &why), qPrintable(why));
    Recorder rec;
    QVERIFY2(rec.start(server, &why), qPrintable(why));
    // Samples up to this index were recorded before the child existed, so the search for the clip
    // starts here.
    const qint64 before = rec.samples().size();

    // The 600 ms wait lets the clip finish, as both shipped sounds last 200 ms at most. The idle
    // step then measures a program with nothing left to play.
    const ChildRun run = runChild({QStringLiteral("play=") + request, QStringLiteral("wait=600"),
                                   QStringLiteral("idle=2000")},
                                  server.home(), server.address(), 20000, [&rec] { rec.poll(5); });
    // Up to 200 ms more of reading collects what parec still had on the way when the child ended.
    for (int i = 0; i < 20; ++i)
        rec.poll(10);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.stderrLines.isEmpty(), qPrintable(run.stderrLines.join('\n')));
    QCOMPARE(run.calls.size(), 1);

    const QVector<qint16> got = rec.samples();
    const QVector<qint16> clip = int16s(samplesOf(expected));
    const qint64 at = firstLoud(got, before);
    QVERIFY2(at >= 0, "the output received nothing but silence");
    // Both sides are aligned at their first loud sample, since the recording's silence before the
    // clip has no fixed length. A difference of 2 steps is allowed below for rounding on the way
    // through the server.
    const int worst = worstDifference(got, at, clip, firstLoud(clip));
    QVERIFY2(worst <= 2, qPrintable(QStringLiteral("recorded samples differ from the clip by up to %1").arg(worst)));
    // Loud samples from the first to the last must fit within one clip's length, which rules out a
    // repeat or a second sound.
    QVERIFY2(lastLoud(got) - at < clip.size(), "the clip played once, and nothing after it");

    const double latencyMs = (rec.timeOf(at) - run.calls[0].first) / 1e6;
    qInfo("call %.1f us; sound in the server's output about %.1f ms after the call; idle CPU %.3f %% of a core",
          run.calls[0].second / 1e3, latencyMs, run.idleCpu * 100);
    QVERIFY2(latencyMs < 500, "the sound should start promptly");
    // At most 20 ms of CPU time in the 2 s idle step. The lower bound fails a run that printed no
    // figure at all.
    QVERIFY2(run.idleCpu >= 0 && run.idleCpu < 0.01, "an idle program should cost next to no CPU");
}

void TstSound::serverCutsOffTheFirstSound_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<int>("gapMs");
    // An empty first sound stands for the click itself. The click lasts at least 60 ms, so after
    // 30 ms the first one is still playing.
    QTest::newRow("click over click") << QByteArray() << 30;
    QTest::newRow("click over a 1 s tone") << tone(1000, 44100, 1, 440, 8000) << 300;
    // Rate and channel count both differ from the click's 44.1 kHz mono, so the second sound
    // cannot simply go on in the first one's format.
    QTest::newRow("click over a 48 kHz stereo tone") << tone(1000, 48000, 2, 440, 8000) << 300;
}

void TstSound::serverCutsOffTheFirstSound()
{
    QFETCH(QByteArray, first);
    QFETCH(int, gapMs);
    if (PulseServer::binary().isEmpty())
        QSKIP("pulseaudio is not installed (Debian packages pulseaudio pulseaudio-utils)");
    const QString firstPath = first.isEmpty() ? wav00_ : file(QStringLiteral("first.wav"), first);
    PulseServer server;
    QString why;
    QVERIFY2(server.start(true, &why), qPrintable(why));
    Recorder rec;
    QVERIFY2(rec.start(server, &why), qPrintable(why));
    const qint64 before = rec.samples().size();

    const ChildRun run = runChild({QStringLiteral("play=") + firstPath, QStringLiteral("wait=%1").arg(gapMs),
                                   QStringLiteral("play=") + wav00_, QStringLiteral("wait=1500")},
                                  server.home(), server.address(), 20000, [&rec] { rec.poll(5); });
    for (int i = 0; i < 20; ++i)
        rec.poll(10);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.calls.size(), 2);

    const QVector<qint16> got = rec.samples();
    if (qEnvironmentVariableIsSet("QLX_DUMP_RECORDING"))
        writeFile(qEnvironmentVariable("QLX_DUMP_RECORDING"), QByteArray(reinterpret_cast<const char *>(got.constData()), got.size() * 2));
    const QVector<qint16> click = int16s(samplesOf(wav00_));
    const qint64 start = firstLoud(got, before);
    const qint64 end = lastLoud(got);
    QVERIFY2(start >= 0, "the output received nothing but silence");
    // The whole click, from its first sample, ends the recording...
    const qint64 clickLast = lastLoud(click);
    // Aligned from the end this time, because the first sound's samples stand before the click.
    // Had the first sound gone on underneath, the mix would differ from the click by far more than
    // 2.
    const int worst = worstDifference(got, end, click, clickLast);
    QVERIFY2(worst <= 2, qPrintable(QStringLiteral("the second sound is not the whole click (off by %1)").arg(worst)));
    // ...and begins about as long after the first sound began as the calls were apart.
    const double callGapMs = (run.calls[1].first - run.calls[0].first) / 1e6;
    // end - clickLast is where the click's sample 0 lies in the recording. With start 10000, end
    // 26230 and clickLast 3000 that is 23230, which is 13230 samples or 300 ms after the first
    // sound. A click queued behind a 1 s tone would come out near 1000 ms instead.
    const double soundGapMs = (end - clickLast - start) * 1000.0 / 44100;
    qInfo("calls %.1f ms apart; second sound began %.1f ms after the first", callGapMs, soundGapMs);
    QVERIFY2(std::abs(soundGapMs - callGapMs) < 20, "the first sound was not cut off when the second came");
}

void TstSound::silentWithoutServerOrOutput_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("no server") << QStringLiteral("none");
    QTest::newRow("server without output") << QStringLiteral("no-output");
    QTest::newRow("server hung") << QStringLiteral("hung");
}

void TstSound::silentWithoutServerOrOutput()
{
    QFETCH(QString, situation);
    std::unique_ptr<PulseServer> server;
    QTemporaryDir home;
    // A socket path in a fresh directory where nothing listens; the two other situations replace
    // it with the address of a real server.
    QString address = QStringLiteral("unix:") + home.filePath(QStringLiteral("no-server-here"));
    if (situation != QLatin1String("none")) {
        if (PulseServer::binary().isEmpty())
            QSKIP("pulseaudio is not installed (Debian packages pulseaudio pulseaudio-utils)");
        server = std::make_unique<PulseServer>();
        QString why;
        // The hung server gets an output, so that its silence comes from being stopped and not
        // from having nowhere to play. It is paused only after start() has had its answer.
        QVERIFY2(server->start(situation == QLatin1String("hung"), &why), qPrintable(why));
        address = server->address();
        if (situation == QLatin1String("hung"))
            server->pause(true);
    }
    const QString missing = home.filePath(QStringLiteral("gone.wav"));
    const ChildRun run = runChild({QStringLiteral("play=") + wav00_, QStringLiteral("wait=200"),
                                   QStringLiteral("play=") + missing, QStringLiteral("wait=200"),
                                   QStringLiteral("play=") + wav00_, QStringLiteral("wait=300")},
                                  home.path(), address, 15000);
    // Lets the server run again before the checks, which may return early.
    if (server)
        server->pause(false);
    QVERIFY2(run.finished, "the program hung");
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.calls.size(), 3);
    qint64 slowest = 0;
    for (const auto &c : run.calls)
        slowest = std::max(slowest, c.second);
    qInfo("%s: slowest call %.1f us, run %lld ms, stderr: %s", qPrintable(situation), slowest / 1e3,
          run.wallMs, qPrintable(run.stderrLines.join(QStringLiteral(" | "))));
    QVERIFY2(slowest < 20000000, "a call waited on the server");
    // Three plays fail in a row, yet at most one line may be printed.
    QVERIFY2(run.stderrLines.size() <= 1, qPrintable(run.stderrLines.join('\n')));
}

// Every file and folder below `dir`, with its kind, to see whether anything was made there.
QStringList treeOf(const QString &dir)
{
    QStringList all;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // The link test comes first because isDir() follows links, and a link to a folder would
        // otherwise be listed as a folder.
        all << it.filePath() + (it.fileInfo().isSymLink() ? " (link)" : it.fileInfo().isDir() ? "/" : "");
    }
    all.sort();
    return all;
}

// The calls in an strace log that wrote to the file system, or tried to where they may not.
// Opening /dev/zero or /dev/null for writing writes nothing; a folder that exists already
// is not made.
QStringList writesIn(const QByteArray &log)
{
    // Requiring the bracket right after the name picks out the call itself, so a path that merely
    // contains a word such as "link" does not match.
    static const QRegularExpression call(
        QStringLiteral("\\b(open|openat|creat|mkdir|mkdirat|unlink|unlinkat|rmdir|rename|renameat2?|link|linkat|"
                       "symlink|symlinkat|chmod|fchmodat|chown|lchown|fchownat|truncate|utimensat|mknod|mknodat)\\("));
    QStringList writes;
    for (const QByteArray &raw : log.split('\n')) {
        const QString line = QString::fromLocal8Bit(raw);
        const QRegularExpressionMatch m = call.match(line);
        if (!m.hasMatch())
            continue;
        const QString name = m.captured(1);
        // An open without any of these flags can only read.
        if (name.startsWith(QLatin1String("open")) && !line.contains(QRegularExpression(QStringLiteral("O_WRONLY|O_RDWR|O_CREAT|O_TRUNC"))))
            continue;
        if (line.contains(QLatin1String("\"/dev/zero\"")) || line.contains(QLatin1String("\"/dev/null\"")))
            continue;
        // With O_CREAT or mkdir, ENOENT means that something was to be made under a missing
        // folder, so those lines stay in the list. Refusals such as EACCES also stay, because the
        // attempt itself is what must not happen.
        if (line.contains(QLatin1String("= -1 ENOENT")) && !line.contains(QLatin1String("O_CREAT")) && !name.startsWith(QLatin1String("mkdir")))
            continue; // a failed look, not a write
        if (line.contains(QLatin1String("= -1 EEXIST")))
            continue;
        writes << line;
    }
    return writes;
}

void TstSound::connectingWritesNothing_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("plays");
    // The test's own server runs in all four situations. In the last two the child is not told of
    // it, so hearing the click there would be a failure.
    QTest::newRow("server named, no runtime folder") << QStringLiteral("named") << true;
    QTest::newRow("server found in the runtime folder") << QStringLiteral("runtime") << true;
    QTest::newRow("no server, no runtime folder") << QStringLiteral("none") << false;
    QTest::newRow("no server, no XDG_RUNTIME_DIR") << QStringLiteral("no-xdg") << false;
}

void TstSound::connectingWritesNothing()
{
    // An empty home that the child may not write to, as a person's fresh account: no
    // ~/.config/pulse, no cookie, no runtime folder of ours.
    QFETCH(QString, situation);
    QFETCH(bool, plays);
    if (PulseServer::binary().isEmpty())
        QSKIP("pulseaudio is not installed (Debian packages pulseaudio pulseaudio-utils)");
    PulseServer server;
    QString why;
    QVERIFY2(server.start(true, &why), qPrintable(why));
    Recorder rec;
    QVERIFY2(rec.start(server, &why), qPrintable(why));
    const qint64 before = rec.samples().size();

    QTemporaryDir dirs(QStringLiteral("/tmp/qlx-home-XXXXXX"));
    QVERIFY(dirs.isValid());
    const QString home = dirs.filePath(QStringLiteral("home"));
    const QString runtime = dirs.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkdir(home) && QDir().mkdir(runtime));
    if (situation == QLatin1String("runtime")) {
        // The server's socket where libpulse looks for the user's own: runtime/pulse/native.
        QVERIFY(QDir().mkdir(runtime + "/pulse"));
        QVERIFY(QFile::link(server.socketPath(), runtime + "/pulse/native"));
    }
    QVERIFY(::chmod(QFile::encodeName(home).constData(), 0555) == 0);
    // Declared after `dirs`, so the permissions are back before the directory is removed.
    auto writable = qScopeGuard([&] { ::chmod(QFile::encodeName(home).constData(), 0755); });

    QProcessEnvironment env = clientEnvironment(home, server.address());
    env.insert(QStringLiteral("QLX_CHILD_NO_FILE_OVERRIDE"), QStringLiteral("1"));
    // LeakSanitizer cannot work in a process that strace is tracing.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    // These could point libpulse to settings, a cookie or folders outside the empty home, and the
    // test would then not see a fresh account.
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.remove(QStringLiteral("PULSE_COOKIE"));
    env.remove(QStringLiteral("PULSE_CLIENTCONFIG"));
    env.remove(QStringLiteral("PULSE_RUNTIME_PATH"));
    env.remove(QStringLiteral("PULSE_STATE_PATH"));
    env.remove(QStringLiteral("PULSE_CONFIG_PATH"));
    if (situation != QLatin1String("named"))
        env.remove(QStringLiteral("PULSE_SERVER"));
    if (situation == QLatin1String("no-xdg"))
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    else
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);

    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    const QString traceLog = dirs.filePath(QStringLiteral("strace.log"));
    // -f follows threads too, which is needed because the sound thread does the connecting. The
    // filter keeps the calls that take a file name. The log lies beside home and runtime, not
    // inside them, so it does not disturb the comparison of the two trees.
    const QStringList wrapper = strace.isEmpty()
        ? QStringList()
        : QStringList{strace, QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"), traceLog,
                      QStringLiteral("-e"), QStringLiteral("trace=%file")};
    const QStringList homeBefore = treeOf(home), runtimeBefore = treeOf(runtime);
    // libpulse can fall back to a folder of this name in /tmp when it has no runtime folder, and
    // the two trees above would not show it.
    const QStringList tmpBefore = QDir(QStringLiteral("/tmp")).entryList({QStringLiteral("pulse-*")}, QDir::AllEntries | QDir::System);

    const ChildRun run = runChildIn(env, wrapper,
                                    {QStringLiteral("play=") + wav00_, QStringLiteral("wait=700")},
                                    20000, [&rec] { rec.poll(5); });
    for (int i = 0; i < 20; ++i)
        rec.poll(10);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    if (plays) {
        QVERIFY2(run.stderrLines.isEmpty(), qPrintable(run.stderrLines.join('\n')));
        QVERIFY2(firstLoud(rec.samples(), before) >= 0, "the click did not reach the server");
    } else {
        QVERIFY2(firstLoud(rec.samples(), before) < 0, "a server nobody named was found");
    }

    QCOMPARE(treeOf(home), homeBefore);
    QCOMPARE(treeOf(runtime), runtimeBefore);
    QCOMPARE(QDir(QStringLiteral("/tmp")).entryList({QStringLiteral("pulse-*")}, QDir::AllEntries | QDir::System), tmpBefore);
    if (strace.isEmpty()) {
        qInfo("strace is not installed: checked the folders only");
        return;
    }
    const QByteArray log = readFile(traceLog);
    // The child has to open the click, so its name must be in the log. Without this check an empty
    // log would pass as a run that wrote nothing.
    QVERIFY2(log.contains("wav00.wav"), "strace saw nothing of the child");
    const QStringList writes = writesIn(log);
    QVERIFY2(writes.isEmpty(), qPrintable(writes.join('\n')));
}

int main(int argc, char **argv)
{
    // Decided before any QCoreApplication exists, because childMain creates its own and a process
    // may have only one. It also keeps the script arguments away from Qt Test, which would not
    // understand them.
    if (argc >= 2 && std::strcmp(argv[1], "--child") == 0)
        return childMain(argc, argv);
    QCoreApplication app(argc, argv);
    TstSound test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sound.moc"
