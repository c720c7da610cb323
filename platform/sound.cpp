// The request side of sndPlaySoundA and the sound thread that serves it.
//
// The caller's thread only logs the request (while a test records them), stores it as
// the one pending request and, if none is queued yet, wakes the sound thread. The sound
// thread takes the newest pending request, loads and checks the file (or picks the
// default sound) and hands the clip to the active sink. A request overtaken by a newer
// one while its file is being read is given up at once, in the middle of the file: it
// would have been cut off at once anyway, and the newer one never waits behind it,
// neither for the rest of the file nor at the sink. shutdown() gives it up the same way.
// The mutex is only held to swap the pending request, never while reading a file or
// talking to the server.

#include "platform/sound.h"

#include "platform/sound_server_sink.h"
#include "platform/sound_sink.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

namespace {

struct Pending {
    std::string name;
    bool stop = false; // a null name: stop what plays
};

// One per sound thread, living on it. A thread left behind by shutdown() keeps its own.
class Player : public QObject {
public:
    void drain();
    void teardown();

private:
    sound::Sink &sinkFor(const std::shared_ptr<sound::Sink> &wanted);

    std::shared_ptr<sound::Sink> active_;
    std::shared_ptr<sound::Sink> server_;
};

struct Engine {
    std::mutex mutex;
    std::vector<sound::Request> log;
    bool recording = false;
    QThread *thread = nullptr;
    Player *player = nullptr;
    QCoreApplication *shutdownRegisteredFor = nullptr;
    std::optional<Pending> pending;
    // Counts requests handed to the sound thread, and shutdowns: a load whose count is no
    // longer the newest is given up.
    std::atomic<std::uint64_t> generation{0};
    bool drainQueued = false;
    std::shared_ptr<sound::Sink> installed;
    std::function<void(const sound::Request &)> observer; // UI thread only
};

// Never destroyed: a sound thread left behind may still reach it while the process exits.
Engine &engine()
{
    static Engine *e = new Engine;
    return *e;
}

void shutdownAtExit() { sound::shutdown(); }

// Starts the sound thread if there is none. Called with the mutex held.
void ensureThread(Engine &e)
{
    if (e.thread)
        return;
    auto *app = QCoreApplication::instance();
    if (e.shutdownRegisteredFor != app) {
        qAddPostRoutine(shutdownAtExit);
        e.shutdownRegisteredFor = app;
    }
    e.thread = new QThread;
    e.thread->setObjectName(QStringLiteral("qlx-sound"));
    e.player = new Player;
    e.player->moveToThread(e.thread);
    e.thread->start();
}

void Player::drain()
{
    Engine &e = engine();
    for (;;) {
        Pending p;
        std::shared_ptr<sound::Sink> wanted;
        std::uint64_t generation;
        {
            std::lock_guard lock(e.mutex);
            if (e.player != this)
                return; // shut down; the pending request, if any, belongs to a newer thread
            if (!e.pending) {
                e.drainQueued = false;
                return;
            }
            p = std::move(*e.pending);
            e.pending.reset();
            wanted = e.installed;
            generation = e.generation;
        }
        auto overtaken = [&e, generation] { return e.generation.load(std::memory_order_relaxed) != generation; };
        sound::Clip clip;
        if (!p.stop) {
            sound::LoadResult r = sound::loadWavFile(p.name, overtaken);
            if (r.problem == sound::Problem::None) {
                clip = std::move(r.clip);
            } else {
                clip = sound::defaultClip();
                clip.problem = r.problem;
            }
        }
        if (overtaken())
            continue; // a newer request, or shutdown, came while we read the file

        sound::Sink &sink = sinkFor(wanted);
        if (p.stop)
            sink.stop();
        else
            sink.play(clip);
    }
}

sound::Sink &Player::sinkFor(const std::shared_ptr<sound::Sink> &wanted)
{
    std::shared_ptr<sound::Sink> next = wanted;
    if (!next) {
        if (!server_)
            server_ = sound::makeServerSink();
        next = server_;
    }
    if (active_ && active_ != next)
        active_->stop();
    active_ = next;
    return *active_;
}

void Player::teardown()
{
    if (active_)
        active_->stop();
    active_.reset();
    server_.reset(); // its Qt objects live on this thread, so they must die here
    QThread::currentThread()->quit();
}

} // namespace

std::int32_t sndPlaySoundA(const char *pszSound, std::uint32_t fuSound)
{
    const bool supported = (fuSound & ~(SND_ASYNC | SND_FILENAME)) == 0;
    Pending p;
    p.stop = supported && !pszSound;
    if (supported && pszSound)
        p.name = pszSound;

    Engine &e = engine();
    if (e.observer)
        e.observer({p.name, fuSound});
    std::lock_guard lock(e.mutex);
    if (e.recording)
        e.log.push_back({p.name, fuSound});
    if (!supported)
        return 0;
    if (!QCoreApplication::instance())
        return 1;
    ensureThread(e);
    e.pending = std::move(p);
    ++e.generation;
    if (!e.drainQueued) {
        e.drainQueued = true;
        Player *player = e.player;
        QMetaObject::invokeMethod(player, [player] { player->drain(); }, Qt::QueuedConnection);
    }
    return 1;
}

namespace sound {

const std::vector<Request> &requests() { return engine().log; }

void setRequestObserver(std::function<void(const Request &)> observer) { engine().observer = std::move(observer); }

void recordRequests(bool on)
{
    std::lock_guard lock(engine().mutex);
    engine().recording = on;
}

void clearRequests()
{
    std::lock_guard lock(engine().mutex);
    std::vector<Request>().swap(engine().log);
}

void installSink(std::shared_ptr<Sink> sink)
{
    std::lock_guard lock(engine().mutex);
    engine().installed = std::move(sink);
}

void shutdown()
{
    Engine &e = engine();
    QThread *thread;
    Player *player;
    {
        std::lock_guard lock(e.mutex);
        thread = e.thread;
        player = e.player;
        e.thread = nullptr;
        e.player = nullptr;
        e.pending.reset();
        e.drainQueued = false;
        ++e.generation;
    }
    if (!thread)
        return;
    sound::interruptServerWaits();
    QMetaObject::invokeMethod(player, [player] { player->teardown(); }, Qt::QueuedConnection);
    if (thread->wait(QDeadlineTimer(1000))) {
        delete player;
        delete thread;
    }
    // Otherwise the thread is stuck in the server or on a disk: leave it, and its player,
    // to end with the process. Deleting a running QThread would abort the program.
}

} // namespace sound
