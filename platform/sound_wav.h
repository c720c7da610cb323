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
#pragma once

#include <QByteArray>
#include <QtGlobal>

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

// The most sample bytes read from one file (about six minutes of CD-quality stereo).
// Longer files play their beginning; this bounds memory and the time spent reading.
constexpr qint64 kMaxDataBytes = 64 * 1024 * 1024;

struct LoadResult {
    Problem problem = Problem::None;
    Clip clip; // valid when problem is None; origin File
};

// Opens, checks and reads `path` (bytes as given, not re-encoded). Never blocks on a FIFO.
LoadResult loadWavFile(const std::string &path);

// The same checks on a WAV image in memory (used for our built-in sound).
LoadResult parseWav(const QByteArray &image);

// The built-in default sound, decoded once. Origin Default, problem None.
const Clip &defaultClip();

} // namespace sound
