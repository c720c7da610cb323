// genwav: writes the program's two built-in sounds as 16-bit PCM mono WAV files.
//
//   genwav click   OUT.wav   the click sound the program plays (shipped as wav00.wav)
//   genwav default OUT.wav   the sound played when a requested file cannot be played
//
// Both are synthesised from a few sine partials under a smooth envelope, so they can be
// regenerated and reviewed instead of being opaque binaries. The output is deterministic:
// the committed files are byte-for-byte what this tool writes, and a test checks that.
// Plain C++ on purpose: the tool needs no Qt.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

struct Partial {
    double hz;
    double amplitude;  // relative to full scale
    double decayPerMs; // exponential decay rate of this partial
};

// Sum of decaying partials, a raised-cosine attack and a raised-cosine fade to zero at the
// end, so the sound starts and stops without a pop.
std::vector<std::int16_t> synthesise(double ms, double attackMs, double fadeMs,
                                     const std::vector<Partial> &partials)
{
    const int frames = int(std::lround(ms * kRate / 1000.0));
    const int attack = int(std::lround(attackMs * kRate / 1000.0));
    const int fade = int(std::lround(fadeMs * kRate / 1000.0));
    std::vector<std::int16_t> out(frames);
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        double v = 0;
        for (const Partial &p : partials)
            v += p.amplitude * std::exp(-p.decayPerMs * t * 1000.0) * std::sin(2 * kPi * p.hz * t);
        double env = 1.0;
        if (i < attack)
            env *= 0.5 - 0.5 * std::cos(kPi * i / attack);
        if (i >= frames - fade)
            env *= 0.5 - 0.5 * std::cos(kPi * (frames - 1 - i) / fade);
        long s = std::lround(v * env * 32767.0);
        if (s > 32767)
            s = 32767;
        if (s < -32768)
            s = -32768;
        out[i] = std::int16_t(s);
    }
    return out;
}

// A soft wooden tick: a bright partial that dies within a few milliseconds over a warmer
// body that rings a little longer. 80 ms in all.
std::vector<std::int16_t> click()
{
    return synthesise(80, 0.6, 20,
                      {{2350, 0.42, 0.16}, {1175, 0.30, 0.055}, {587, 0.20, 0.03}});
}

// A short two-tone chime, clearly different from the click: 150 ms.
std::vector<std::int16_t> defaultSound()
{
    return synthesise(150, 4, 40,
                      {{880, 0.30, 0.004}, {1320, 0.16, 0.008}, {1760, 0.05, 0.02}});
}

void put32(std::string &b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(char((v >> (8 * i)) & 0xff));
}
void put16(std::string &b, std::uint16_t v)
{
    b.push_back(char(v & 0xff));
    b.push_back(char(v >> 8));
}

std::string wav(const std::vector<std::int16_t> &samples)
{
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::string b;
    b += "RIFF";
    put32(b, 4 + 8 + 16 + 8 + dataBytes);
    b += "WAVE";
    b += "fmt ";
    put32(b, 16);
    put16(b, 1); // PCM
    put16(b, 1); // mono
    put32(b, kRate);
    put32(b, kRate * 2);
    put16(b, 2);
    put16(b, 16);
    b += "data";
    put32(b, dataBytes);
    for (std::int16_t s : samples)
        put16(b, std::uint16_t(s));
    return b;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "click") != 0 && std::strcmp(argv[1], "default") != 0)) {
        std::fprintf(stderr, "usage: genwav click|default OUT.wav\n");
        return 2;
    }
    const std::string bytes = wav(std::strcmp(argv[1], "click") == 0 ? click() : defaultSound());
    std::ofstream f(argv[2], std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), std::streamsize(bytes.size()));
    f.close();
    if (!f) {
        std::fprintf(stderr, "genwav: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
