// The basic waveforms. Each oscillator keeps its own phase in whole turns and is advanced one
// sample at a time at whatever frequency the caller asks for, so pitch sweeps and vibrato are
// just a changing argument.
#pragma once

#include "random.hpp"

#include <cstdint>

namespace synth {

enum class Wave { sine, triangle, square, pulse, saw, noise };

class Oscillator {
public:
    // `duty` is the high share of a pulse (0.5 makes a square); `seed` feeds the noise wave.
    Oscillator(Wave wave, double duty, std::uint64_t seed);

    // The next sample in [-1, 1].
    double next(double frequency_hz, double sample_rate);

private:
    Wave wave_;
    double duty_;
    double phase_ = 0.0;
    Random noise_;
};

}  // namespace synth
