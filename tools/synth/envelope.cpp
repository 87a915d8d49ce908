#include "envelope.hpp"

#include "portable_math.hpp"

namespace synth {

namespace {

// The attack/decay/sustain part, as if the note were held for ever.
double held_level(const Envelope& e, double t) {
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (t < e.decay) return 1.0 - (1.0 - e.sustain) * t / e.decay;
    return e.sustain;
}

// ln(1000): −60 dB, where a struck sound is heard as gone.
constexpr double sixty_db = 6.907755278982137;

}  // namespace

double envelope_level(const Envelope& e, double t, double held) {
    if (t < 0.0) return 0.0;
    if (e.shape == Envelope::Shape::decay) {
        if (t < e.attack) return t / e.attack;
        return math::exp(-(t - e.attack) * sixty_db / e.fade);
    }
    if (t < held) return held_level(e, t);
    const double after = t - held;
    if (after >= e.release) return 0.0;
    return held_level(e, held) * (1.0 - after / e.release);
}

double envelope_seconds(const Envelope& e, double held) {
    if (e.shape == Envelope::Shape::decay) return e.attack + e.fade;
    return held + e.release;
}

}  // namespace synth
