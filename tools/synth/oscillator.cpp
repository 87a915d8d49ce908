#include "oscillator.hpp"

#include "portable_math.hpp"

#include <cmath>

namespace synth {

namespace {

// PolyBLEP: rounds off the jump of a square or saw over one sample on each side. Without it the
// jumps alias into a gritty buzz on high notes, the harsh sound a child's game must not make.
double blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double wrap(double turns) { return turns - std::floor(turns); }

}  // namespace

Oscillator::Oscillator(Wave wave, double duty, std::uint64_t seed) : wave_(wave), duty_(duty), noise_(seed) {}

double Oscillator::next(double frequency_hz, double sample_rate) {
    const double dt = frequency_hz / sample_rate;
    const double t = phase_;
    phase_ = wrap(phase_ + dt);

    switch (wave_) {
        case Wave::sine:
            return math::sin_turns(t);
        case Wave::triangle:
            return t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
        case Wave::saw:
            return 2.0 * t - 1.0 - blep(t, dt);
        case Wave::square:
        case Wave::pulse: {
            const double duty = wave_ == Wave::square ? 0.5 : duty_;
            double value = t < duty ? 1.0 : -1.0;
            value += blep(t, dt);
            value -= blep(wrap(t - duty), dt);
            // Remove the pulse's own offset (2·duty − 1) so a thin pulse has no DC.
            return value - (2.0 * duty - 1.0);
        }
        case Wave::noise:
            return noise_.bipolar();
    }
    return 0.0;
}

}  // namespace synth
