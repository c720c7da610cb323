#include "shell/randomsource.h"

#include <QTime>
#include <bit>
#include <cstdint>

namespace {

// SplitMix64 (Steele, Lea and Flood): a small generator whose every output is a good hash of
// its state. A reseed folds the seed's bits into the state and hashes once more, so the state
// depends on every seed so far.
class ClockSeededRandom : public RandomSource {
public:
    void Randomize(double seed) override { state_ = mix(state_ ^ std::bit_cast<std::uint64_t>(seed)); }
    float Rnd() override
    {
        // 24 bits fill a float's mantissa exactly, so the result is below 1.
        return float(next() >> 40) / float(1 << 24);
    }

private:
    static std::uint64_t mix(std::uint64_t z)
    {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint64_t next() { return mix(state_ += 0x9E3779B97F4A7C15ull); }

    std::uint64_t state_ = 0x853C49E6748FEA9Bull;
};

std::unique_ptr<RandomSource> &installed()
{
    static std::unique_ptr<RandomSource> source;
    return source;
}

} // namespace

RandomSource &Random()
{
    std::unique_ptr<RandomSource> &s = installed();
    if (!s)
        s = std::make_unique<ClockSeededRandom>();
    return *s;
}

void setRandomSource(std::unique_ptr<RandomSource> source) { installed() = std::move(source); }

double SecondsSinceMidnight() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }
