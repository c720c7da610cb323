// Plays clips through QAudioSink, in pull mode from a buffer holding the clip's samples.
//
// Why QAudioSink rather than QSoundEffect: we have already read and checked the samples,
// so we hand over exactly those bytes; QSoundEffect would take a URL and read and decode
// the file a second time with its own rules, and its status and isPlaying are what we
// must not rely on. QSoundEffect is itself built on QAudioSink, so this is less machinery.
//
// Restarting: a new clip stops the stream (dropping what is queued) and starts it again
// on the new buffer; a stream of another format or device is replaced. A stream is closed
// a little after its clip's length, so an idle program holds no stream open. We decide
// that from the clip's duration, not from the sink's state, which turns Idle as soon as
// the buffer is handed over rather than when the sound ends.
//
// Qt Multimedia reports a missing server or device on stderr, sometimes more than once;
// messages raised on the sound thread are ours to word, so they are dropped and we print
// a single line instead.

#include "platform/sound_server_sink.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QTimer>

#include <cstdio>
#include <mutex>

namespace sound {
namespace {

thread_local bool quietThread = false;
QtMessageHandler previousHandler = nullptr;

void soundThreadFilter(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (quietThread)
        return;
    if (previousHandler)
        previousHandler(type, context, text);
}

void quietenThisThread()
{
    static std::once_flag installed;
    std::call_once(installed, [] { previousHandler = qInstallMessageHandler(soundThreadFilter); });
    quietThread = true;
}

QAudioFormat toQt(const Clip &clip)
{
    QAudioFormat f;
    f.setSampleRate(clip.sampleRate);
    f.setChannelCount(clip.channels);
    switch (clip.format) {
    case Clip::Format::UInt8: f.setSampleFormat(QAudioFormat::UInt8); break;
    case Clip::Format::Int16: f.setSampleFormat(QAudioFormat::Int16); break;
    case Clip::Format::Int32: f.setSampleFormat(QAudioFormat::Int32); break;
    case Clip::Format::Float: f.setSampleFormat(QAudioFormat::Float); break;
    }
    return f;
}

// How long after a clip's nominal end its stream is closed: room for the server's latency.
constexpr int kReleaseMarginMs = 500;

class ServerSink final : public Sink {
public:
    ServerSink()
    {
        quietenThisThread();
        release_.setSingleShot(true);
        QObject::connect(&release_, &QTimer::timeout, [this] { close(); });
    }
    ~ServerSink() override { close(); }

    void play(const Clip &clip) override
    {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            close();
            static bool said = false;
            if (!said) {
                said = true;
                const QByteArray app = QCoreApplication::applicationName().toLocal8Bit();
                std::fprintf(stderr, "%s: no sound server or audio output found; sounds stay silent\n",
                             app.isEmpty() ? "sound" : app.constData());
            }
            return;
        }
        const QAudioFormat format = toQt(clip);
        if (out_ && (out_->format() != format || device_ != device))
            close();
        if (out_) {
            out_->stop();
        } else {
            out_ = std::make_unique<QAudioSink>(device, format);
            device_ = device;
        }
        buffer_.close();
        buffer_.setData(clip.pcm);
        buffer_.open(QIODevice::ReadOnly);
        out_->start(&buffer_);
        release_.start(int(clip.durationUs() / 1000) + kReleaseMarginMs);
    }

    void stop() override { close(); }

private:
    void close()
    {
        release_.stop();
        if (out_) {
            out_->stop();
            out_.reset();
        }
        buffer_.close();
    }

    std::unique_ptr<QAudioSink> out_;
    QAudioDevice device_;
    QBuffer buffer_;
    QTimer release_;
};

} // namespace

std::shared_ptr<Sink> makeServerSink()
{
    return std::make_shared<ServerSink>();
}

} // namespace sound
