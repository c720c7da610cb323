// Plays clips through the desktop's sound server with libpulse, the client library that
// PulseAudio and PipeWire's PulseAudio service both answer.
//
// Why libpulse and not Qt Multimedia: Qt 6.4's audio output on Linux is itself a thin
// layer over libpulse, but it waits on the server without any time limit while holding a
// process-wide lock. With a server that accepts the connection and then never answers (a
// hung desktop sound service), the sound thread stalls there and the program's exit then
// blocks on the same lock in Qt's static destructors for libpulse's 30 s reply timeout. It
// also prints its own warnings and never reconnects once the first connection failed.
// Talking to libpulse directly, every wait is ours: at most kWaitMs, cut short by
// shutdown(), nothing global is held, and a server that appears later is found.
//
// One context; one playback stream at a time, kept while clips of the same sample format
// follow one another. A new clip flushes what the stream still holds (the cut-off) and
// writes the new samples from the first frame. The stream waits for its data and is then
// started at once, so a late thread never makes the server skip the clip's first samples;
// it is closed a little after its clip's nominal end, so an idle program holds no stream.
// No stream state or "is playing" query decides anything.

#include "platform/sound_server_sink.h"

#include "platform/sound_client_setup.h"

#include <QCoreApplication>
#include <QTimer>

#include <pulse/pulseaudio.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>

namespace sound {
namespace {

constexpr int kWaitMs = 2000;           // longest wait for the server to answer
constexpr int kRetryAfterMs = 5000;     // after a failure, before trying to connect again
constexpr int kReleaseMarginMs = 500;   // stream kept open past the clip's end
constexpr int kTargetLatencyMs = 40;    // server-side buffer we ask for
constexpr qint64 kFirstWriteBytes = 1 << 20; // written at once; the rest on request

// Callbacks of the libpulse thread wake waiters here; shutdown() wakes them for good.
std::mutex gWaitMutex;
std::condition_variable gWaitChanged;
std::atomic<bool> gInterrupted{false};

void wakeWaiters()
{
    { std::lock_guard lock(gWaitMutex); }
    gWaitChanged.notify_all();
}

void sayOnce()
{
    static std::atomic<bool> said{false};
    if (gInterrupted || said.exchange(true)) // a wait cut short by shutdown proves nothing
        return;
    const QByteArray app = QCoreApplication::instance()
        ? QCoreApplication::applicationName().toLocal8Bit() : QByteArray("sound");
    std::fprintf(stderr, "%s: no sound server or audio output found; sounds stay silent\n",
                 app.constData());
}

pa_sample_format_t paFormat(Clip::Format f)
{
    switch (f) {
    case Clip::Format::UInt8: return PA_SAMPLE_U8;
    case Clip::Format::Int16: return PA_SAMPLE_S16LE;
    case Clip::Format::Int32: return PA_SAMPLE_S32LE;
    case Clip::Format::Float: return PA_SAMPLE_FLOAT32LE;
    }
    return PA_SAMPLE_INVALID;
}

class PulseSink final : public Sink {
public:
    PulseSink()
    {
        release_.setSingleShot(true);
        QObject::connect(&release_, &QTimer::timeout, [this] { closeStream(); });
    }
    ~PulseSink() override { disconnect(); }

    void play(const Clip &clip) override
    {
        pa_sample_spec spec{paFormat(clip.format), quint32(clip.sampleRate), quint8(clip.channels)};
        if (!pa_sample_spec_valid(&spec) || clip.pcm.isEmpty())
            return;
        if (!connect()) {
            sayOnce();
            return;
        }
        pa_threaded_mainloop_lock(loop_);
        // A stream of another format, or one the server has dropped (its output removed),
        // is replaced.
        if (stream_ && (!pa_sample_spec_equal(&spec, &spec_) || pa_stream_get_state(stream_) != PA_STREAM_READY))
            closeStreamLocked();
        bool ok = stream_ || openStreamLocked(spec);
        if (ok) {
            if (written_ > 0) { // the cut-off: drop whatever of the last clip is still queued
                if (pa_operation *op = pa_stream_flush(stream_, nullptr, nullptr))
                    pa_operation_unref(op);
            }
            pcm_ = clip.pcm;
            written_ = 0;
            writeLocked(qMin<qint64>(pcm_.size(), kFirstWriteBytes));
            // The stream holds still until it has its data (prebuffering), so no sample is
            // skipped however late this thread got here; then it starts even when the clip
            // is shorter than the prebuffer.
            if (pa_operation *op = pa_stream_trigger(stream_, nullptr, nullptr))
                pa_operation_unref(op);
        }
        pa_threaded_mainloop_unlock(loop_);
        if (ok) {
            release_.start(int(clip.durationUs() / 1000) + kReleaseMarginMs);
        } else {
            sayOnce();
        }
    }

    void stop() override { closeStream(); }

private:
    // --- the context: connected once, again after a failure once kRetryAfterMs passed
    bool connect()
    {
        if (context_) {
            pa_threaded_mainloop_lock(loop_);
            const bool ready = pa_context_get_state(context_) == PA_CONTEXT_READY;
            pa_threaded_mainloop_unlock(loop_);
            if (ready)
                return true;
            disconnect(); // the server went away; start over
        }
        const auto now = std::chrono::steady_clock::now();
        if (failedAt_ && now - *failedAt_ < std::chrono::milliseconds(kRetryAfterMs))
            return false;
        if (gInterrupted)
            return false;
        loop_ = pa_threaded_mainloop_new();
        if (!loop_ || pa_threaded_mainloop_start(loop_) < 0) {
            disconnect();
            failedAt_ = now;
            return false;
        }
        pa_threaded_mainloop_lock(loop_);
        pa_proplist *props = pa_proplist_new();
        const QByteArray app = QCoreApplication::instance()
            ? QCoreApplication::applicationName().toUtf8() : QByteArray("sound");
        pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, app.constData());
        pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "event");
        context_ = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop_), app.constData(), props);
        pa_proplist_free(props);
        bool ok = false;
        if (context_) {
            // Connecting must write nothing: no runtime folder or cookie made (see
            // sound_client_setup.h), and never a sound server started for us.
            const ClientSetup setup = clientSetup();
            if (!setup.cookieFile.isEmpty())
                pa_context_load_cookie_from_file(context_, setup.cookieFile.constData());
            pa_context_set_state_callback(context_, [](pa_context *, void *) { wakeWaiters(); }, nullptr);
            if (pa_context_connect(context_, setup.server.isEmpty() ? nullptr : setup.server.constData(),
                                   PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
                waitLocked([this] {
                    const pa_context_state_t s = pa_context_get_state(context_);
                    return s == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(s);
                });
                ok = pa_context_get_state(context_) == PA_CONTEXT_READY;
            }
        }
        pa_threaded_mainloop_unlock(loop_);
        if (!ok) {
            disconnect();
            failedAt_ = now;
        }
        return ok;
    }

    void disconnect()
    {
        release_.stop();
        if (!loop_)
            return;
        pa_threaded_mainloop_lock(loop_);
        closeStreamLocked();
        if (context_) {
            pa_context_set_state_callback(context_, nullptr, nullptr);
            pa_context_disconnect(context_);
            pa_context_unref(context_);
            context_ = nullptr;
        }
        pa_threaded_mainloop_unlock(loop_);
        pa_threaded_mainloop_stop(loop_);
        pa_threaded_mainloop_free(loop_);
        loop_ = nullptr;
    }

    // --- the stream, with the context's lock held
    bool openStreamLocked(const pa_sample_spec &spec)
    {
        pa_channel_map map;
        if (!pa_channel_map_init_extend(&map, spec.channels, PA_CHANNEL_MAP_WAVEEX))
            return false;
        stream_ = pa_stream_new(context_, "sound", &spec, &map);
        if (!stream_)
            return false;
        spec_ = spec;
        pa_stream_set_state_callback(stream_, [](pa_stream *, void *) { wakeWaiters(); }, nullptr);
        pa_stream_set_write_callback(
            stream_, [](pa_stream *, size_t n, void *self) { static_cast<PulseSink *>(self)->writeLocked(qint64(n)); },
            this);
        pa_buffer_attr attr;
        attr.maxlength = quint32(-1);
        attr.tlength = quint32(pa_usec_to_bytes(kTargetLatencyMs * 1000, &spec));
        attr.prebuf = quint32(-1); // the server's default: the target length
        attr.minreq = quint32(-1);
        attr.fragsize = quint32(-1);
        const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY);
        if (pa_stream_connect_playback(stream_, nullptr, &attr, flags, nullptr, nullptr) < 0) {
            closeStreamLocked();
            return false;
        }
        waitLocked([this] {
            const pa_stream_state_t s = pa_stream_get_state(stream_);
            return s == PA_STREAM_READY || !PA_STREAM_IS_GOOD(s);
        });
        if (pa_stream_get_state(stream_) != PA_STREAM_READY) {
            closeStreamLocked();
            return false;
        }
        return true;
    }

    // Writes up to `n` more bytes of the clip, whole frames only.
    void writeLocked(qint64 n)
    {
        if (!stream_)
            return;
        const qint64 frame = qint64(pa_frame_size(&spec_));
        const qint64 k = qMin(n, pcm_.size() - written_) / frame * frame;
        if (k <= 0)
            return;
        if (pa_stream_write(stream_, pcm_.constData() + written_, size_t(k), nullptr, 0, PA_SEEK_RELATIVE) == 0)
            written_ += k;
    }

    void closeStream()
    {
        release_.stop();
        if (!loop_)
            return;
        pa_threaded_mainloop_lock(loop_);
        closeStreamLocked();
        pa_threaded_mainloop_unlock(loop_);
    }

    void closeStreamLocked()
    {
        if (!stream_)
            return;
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_set_write_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
        pcm_.clear();
        written_ = 0;
    }

    // Waits, with the lock held on entry and exit, until `done` or kWaitMs or shutdown.
    void waitLocked(const std::function<bool()> &done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        while (!done() && !gInterrupted && std::chrono::steady_clock::now() < deadline) {
            pa_threaded_mainloop_unlock(loop_);
            {
                // Short slices: a wake-up that lands between done() and the wait is not lost.
                std::unique_lock lock(gWaitMutex);
                gWaitChanged.wait_for(lock, std::chrono::milliseconds(10));
            }
            pa_threaded_mainloop_lock(loop_);
        }
    }

    pa_threaded_mainloop *loop_ = nullptr;
    pa_context *context_ = nullptr;
    pa_stream *stream_ = nullptr;
    pa_sample_spec spec_{};
    QByteArray pcm_;    // the clip being written
    qint64 written_ = 0;
    std::optional<std::chrono::steady_clock::time_point> failedAt_;
    QTimer release_;
};

} // namespace

std::shared_ptr<Sink> makeServerSink()
{
    gInterrupted = false;
    return std::make_shared<PulseSink>();
}

void interruptServerWaits()
{
    gInterrupted = true;
    wakeWaiters();
}

} // namespace sound
