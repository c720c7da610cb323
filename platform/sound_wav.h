// Reading a WAV file into samples the sound output can take, and saying why when we can't.
//
// We check the file ourselves instead of handing it to the audio library and watching its
// status: that status is not reliable (with no sound server it reports success forever).
// Accepted: a regular file holding RIFF/WAVE with a "fmt " chunk of integer PCM (8, 16, 24
// or 32 bits) or 32-bit float, plain or in the extensible wrapper, 1 to 8 channels, 1 kHz
// to 192 kHz, and a "data" chunk with at least one whole frame. Chunks may come in any
// order; unknown chunks are skipped. A data chunk that claims more bytes than the file
// holds plays the whole frames that are there. At most kMaxDataBytes of samples are read.
// Does not resample, convert channels or decode compressed formats.
//
// The work per file is bounded whatever it holds: the chunk walk gives up after
// kMaxChunks headers (each costs one read, and a file of zeros is nothing but empty
// chunks), chunks are skipped without being read, and the size is taken once, so a file
// that grows while we read it is read only up to where it ended then. A caller's
// `cancelled` test is asked between chunks and between slices of the samples, so a newer
// request need not wait for the rest of an old file.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <functional>
#include <string>

namespace sound {

// Why a request plays the default sound instead of its file. None for a file's own clip.
enum class Problem {
    None,
    CannotOpen,        // missing, no permission, name too long, empty name
    NotAFile,          // a directory, FIFO, device or socket
    ReadFailed,        // an I/O error while reading
    Empty,             // zero bytes
    TruncatedHeader,   // shorter than the RIFF/WAVE header, or a fmt chunk cut short
    NotRiff,           // does not start with "RIFF"
    NotWave,           // RIFF, but of another form than "WAVE"
    NoFormat,          // no "fmt " chunk
    UnsupportedFormat, // compressed, 0 channels, odd sample size, absurd rate...
    NoData,            // no "data" chunk
    NoSamples,         // a data chunk without one whole frame
    TooManyChunks,     // more chunks before fmt and data than kMaxChunks
    Cancelled,         // given up for a newer request; plays nothing
};
const char *problemName(Problem p);

struct Clip {
    enum class Origin { File, Default };
    enum class Format { UInt8, Int16, Int32, Float };

    Origin origin = Origin::Default;
    Problem problem = Problem::None; // for a Default clip played in place of a file: why
    Format format = Format::Int16;
    int sampleRate = 0;
    int channels = 0;
    QByteArray pcm; // whole frames, interleaved, little-endian in `format`

    int bytesPerFrame() const;
    qint64 frames() const { return bytesPerFrame() ? pcm.size() / bytesPerFrame() : 0; }
    qint64 durationUs() const { return sampleRate ? frames() * 1000000 / sampleRate : 0; }
};

// The most sample bytes read from one file (about a minute and a half of CD-quality
// stereo). Longer files play their beginning; this bounds memory and the time before the
// first sample: reading 16 MiB takes about 10 ms here, 64 MiB took 36 ms and more.
constexpr qint64 kMaxDataBytes = 16 * 1024 * 1024;
// The most chunk headers looked at. Real files have a handful at the top level; a
// thousand reads of eight bytes still take about a millisecond.
constexpr int kMaxChunks = 1024;
// The samples are read, widened and checked for cancellation in slices of about this size.
constexpr qint64 kSliceBytes = 1024 * 1024;

// Asked now and then while a file is read; true gives up with Problem::Cancelled.
using Cancelled = std::function<bool()>;

struct LoadResult {
    Problem problem = Problem::None;
    Clip clip; // valid when problem is None; origin File
};

// Opens, checks and reads `path` (bytes as given, not re-encoded). Never blocks on a FIFO.
LoadResult loadWavFile(const std::string &path, const Cancelled &cancelled = {});

// The same checks on a WAV image in memory (used for our built-in sound).
LoadResult parseWav(const QByteArray &image, const Cancelled &cancelled = {});

// The built-in default sound, decoded once. Origin Default, problem None.
const Clip &defaultClip();

} // namespace sound
