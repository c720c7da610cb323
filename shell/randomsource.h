// RandomSource: the random-number generator the program reseeds from the clock. The splash
// window draws from it; tests put a source of fixed draws in its place.
//
// Reseeding mixes the clock into the current state instead of replacing it, so two reseeds
// with the same clock reading still give two different draws.
#pragma once

#include <memory>

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Mixes a seed (the clock reading) into the generator's state.
    virtual void Randomize(double seed) = 0;
    // The next number r, 0 <= r < 1.
    virtual float Rnd() = 0;
};

// The program's random source.
RandomSource &Random();

// Puts another source in place of the program's own; nullptr brings the own one back.
void setRandomSource(std::unique_ptr<RandomSource> source);

// The clock reading a reseed takes: seconds since midnight, local time, with their fraction.
double SecondsSinceMidnight();
