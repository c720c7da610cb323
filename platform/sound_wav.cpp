#include "platform/sound_wav.h"

#include <cerrno>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The built-in sound's WAV image, generated at build time from platform/default_sound.wav.
extern const unsigned char qlx_default_sound_wav[];
extern const unsigned int qlx_default_sound_wav_size;

namespace sound {

const char *problemName(Problem p)
{
    switch (p) {
    case Problem::None: return "None";
    case Problem::CannotOpen: return "CannotOpen";
    case Problem::NotAFile: return "NotAFile";
    case Problem::ReadFailed: return "ReadFailed";
    case Problem::Empty: return "Empty";
    case Problem::TruncatedHeader: return "TruncatedHeader";
    case Problem::NotRiff: return "NotRiff";
    case Problem::NotWave: return "NotWave";
    case Problem::NoFormat: return "NoFormat";
    case Problem::UnsupportedFormat: return "UnsupportedFormat";
    case Problem::NoData: return "NoData";
    case Problem::NoSamples: return "NoSamples";
    case Problem::TooManyChunks: return "TooManyChunks";
    case Problem::Cancelled: return "Cancelled";
    }
    return "?";
}

int Clip::bytesPerFrame() const
{
    const int bytes = format == Format::UInt8 ? 1 : format == Format::Int16 ? 2 : 4;
    return bytes * channels;
}

namespace {

// Reads up to `n` bytes at `offset` into `into`: the count read, fewer past the end of
// the source, or -1 on an I/O error.
using ReadAt = std::function<qint64(qint64 offset, qint64 n, char *into)>;

bool readInto(const ReadAt &readAt, qint64 offset, qint64 n, QByteArray &out)
{
    out.resize(n);
    const qint64 got = readAt(offset, n, out.data());
    out.truncate(qMax<qint64>(got, 0));
    return got >= 0;
}

quint32 le32(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
}
quint16 le16(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return quint16(u[0] | u[1] << 8);
}

constexpr quint16 kTagPcm = 1;
constexpr quint16 kTagFloat = 3;
constexpr quint16 kTagExtensible = 0xFFFE;
// The tail shared by the PCM and float sub-format GUIDs of the extensible wrapper.
constexpr char kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, char(0x80),
                                0x00, 0x00, char(0xAA), 0x00, 0x38, char(0x9B), 0x71};

struct Format {
    Clip::Format format;
    int fileBytesPerSample; // 3 for 24-bit, which we widen to 32
    int channels;
    int rate;
};

Problem checkFormat(const QByteArray &fmt, Format &out)
{
    quint16 tag = le16(fmt.constData());
    const int channels = le16(fmt.constData() + 2);
    const quint32 rate = le32(fmt.constData() + 4);
    const int blockAlign = le16(fmt.constData() + 12);
    const int bits = le16(fmt.constData() + 14);
    if (tag == kTagExtensible) {
        if (fmt.size() < 40 || le16(fmt.constData() + 16) < 22
            || std::memcmp(fmt.constData() + 26, kGuidTail, sizeof kGuidTail) != 0)
            return Problem::UnsupportedFormat;
        tag = le16(fmt.constData() + 24);
    }
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 192000)
        return Problem::UnsupportedFormat;
    if (tag == kTagPcm && bits == 8)
        out.format = Clip::Format::UInt8;
    else if (tag == kTagPcm && bits == 16)
        out.format = Clip::Format::Int16;
    else if (tag == kTagPcm && (bits == 24 || bits == 32))
        out.format = Clip::Format::Int32;
    else if (tag == kTagFloat && bits == 32)
        out.format = Clip::Format::Float;
    else
        return Problem::UnsupportedFormat;
    out.fileBytesPerSample = bits / 8;
    if (blockAlign != out.fileBytesPerSample * channels)
        return Problem::UnsupportedFormat;
    out.channels = channels;
    out.rate = int(rate);
    return Problem::None;
}

LoadResult parse(qint64 size, const ReadAt &readAt, const Cancelled &cancelled)
{
    LoadResult r;
    auto fail = [&r](Problem p) {
        r.problem = p;
        r.clip = Clip(); // and the samples read so far go at once
        return r;
    };
    if (size == 0)
        return fail(Problem::Empty);
    QByteArray head;
    if (!readInto(readAt, 0, 12, head))
        return fail(Problem::ReadFailed);
    if (head.size() < 4 || std::memcmp(head.constData(), "RIFF", 4) != 0)
        return fail(head.size() < 4 && QByteArrayLiteral("RIFF").startsWith(head)
                        ? Problem::TruncatedHeader : Problem::NotRiff);
    if (head.size() < 12)
        return fail(Problem::TruncatedHeader);
    if (std::memcmp(head.constData() + 8, "WAVE", 4) != 0)
        return fail(Problem::NotWave);

    // Walk the chunks up to the end of the file; the RIFF size field is often wrong.
    QByteArray fmt;
    bool fmtTruncated = false;
    qint64 dataOffset = -1, dataSize = 0;
    qint64 at = 12;
    int chunks = 0;
    while (at + 8 <= size && (fmt.isEmpty() || dataOffset < 0)) {
        if (++chunks > kMaxChunks)
            return fail(Problem::TooManyChunks);
        if (cancelled && cancelled())
            return fail(Problem::Cancelled);
        QByteArray chunk;
        if (!readInto(readAt, at, 8, chunk))
            return fail(Problem::ReadFailed);
        if (chunk.size() < 8)
            break;
        const qint64 length = le32(chunk.constData() + 4);
        const qint64 body = at + 8;
        if (std::memcmp(chunk.constData(), "fmt ", 4) == 0 && fmt.isEmpty()) {
            if (!readInto(readAt, body, qMin<qint64>(length, 40), fmt))
                return fail(Problem::ReadFailed);
            if (length < 16 || fmt.size() < 16) {
                fmtTruncated = true;
                break;
            }
        } else if (std::memcmp(chunk.constData(), "data", 4) == 0 && dataOffset < 0) {
            dataOffset = body;
            dataSize = qMax<qint64>(0, qMin(length, size - body));
        }
        at = body + length + (length & 1);
    }
    // A fmt chunk cut short, or a file that ends inside a chunk header before any fmt.
    if (fmtTruncated || (fmt.isEmpty() && at < size))
        return fail(Problem::TruncatedHeader);
    if (fmt.isEmpty())
        return fail(Problem::NoFormat);
    Format f;
    if (const Problem p = checkFormat(fmt, f); p != Problem::None)
        return fail(p);
    if (dataOffset < 0)
        return fail(Problem::NoData);

    const qint64 frameBytes = qint64(f.fileBytesPerSample) * f.channels;
    const qint64 frames = qMin(dataSize, kMaxDataBytes) / frameBytes;
    if (frames == 0)
        return fail(Problem::NoSamples);

    // Slice by slice, so that a newer request is not kept waiting for the rest, and a
    // 24-bit slice is widened while it is still in the cache.
    Clip &c = r.clip;
    const bool widen = f.fileBytesPerSample == 3; // the output takes no 24-bit samples
    const qint64 sliceBytes = qMax<qint64>(1, kSliceBytes / frameBytes) * frameBytes;
    const qint64 wanted = frames * frameBytes;
    c.pcm.resize(widen ? wanted / 3 * 4 : wanted);
    QByteArray slice(widen ? sliceBytes : 0, Qt::Uninitialized);
    qint64 done = 0;
    while (done < wanted) {
        if (cancelled && cancelled())
            return fail(Problem::Cancelled);
        const qint64 asked = qMin(sliceBytes, wanted - done);
        char *into = widen ? slice.data() : c.pcm.data() + done;
        const qint64 got = readAt(dataOffset + done, asked, into);
        if (got < 0)
            return fail(Problem::ReadFailed);
        const qint64 whole = got / frameBytes * frameBytes; // the file may have shrunk
        if (widen) {
            // Each 24-bit sample becomes the top three bytes of a 32-bit one, keeping its value.
            const char *in = slice.constData();
            char *out = c.pcm.data() + done / 3 * 4;
            for (qint64 i = 0; i < whole / 3; ++i, in += 3, out += 4) {
                out[0] = 0;
                out[1] = in[0];
                out[2] = in[1];
                out[3] = in[2];
            }
        }
        done += whole;
        if (got < asked)
            break;
    }
    c.pcm.truncate(widen ? done / 3 * 4 : done);
    if (c.pcm.isEmpty())
        return fail(Problem::NoSamples);
    c.origin = Clip::Origin::File;
    c.format = f.format;
    c.sampleRate = f.rate;
    c.channels = f.channels;
    return r;
}

} // namespace

LoadResult loadWavFile(const std::string &path, const Cancelled &cancelled)
{
    LoadResult r;
    // O_NONBLOCK keeps a FIFO from stalling us in open() until a writer comes; we refuse
    // anything that is not a regular file right after.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        r.problem = Problem::CannotOpen;
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        r.problem = Problem::NotAFile;
        return r;
    }
    r = parse(qint64(st.st_size), [fd](qint64 offset, qint64 n, char *into) -> qint64 {
        qint64 done = 0;
        while (done < n) {
            const ssize_t k = ::pread(fd, into + done, size_t(n - done), off_t(offset + done));
            if (k < 0 && errno == EINTR)
                continue;
            if (k < 0)
                return -1;
            if (k == 0)
                break;
            done += k;
        }
        return done;
    }, cancelled);
    ::close(fd);
    return r;
}

LoadResult parseWav(const QByteArray &image, const Cancelled &cancelled)
{
    return parse(image.size(), [&image](qint64 offset, qint64 n, char *into) -> qint64 {
        const qint64 k = qBound<qint64>(0, image.size() - offset, n);
        if (k > 0)
            std::memcpy(into, image.constData() + offset, size_t(k));
        return k;
    }, cancelled);
}

const Clip &defaultClip()
{
    static const Clip clip = [] {
        Clip c = parseWav(QByteArray::fromRawData(
                              reinterpret_cast<const char *>(qlx_default_sound_wav),
                              int(qlx_default_sound_wav_size)))
                     .clip;
        c.pcm.detach(); // own the bytes rather than point into the image
        c.origin = Clip::Origin::Default;
        return c;
    }();
    return clip;
}

} // namespace sound
