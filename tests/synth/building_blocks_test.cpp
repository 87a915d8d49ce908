// The synthesiser's building blocks do what the recipes rely on: our own maths agrees with the
// C library, notes have their pitches, waves sound at the frequency asked for and stay centred,
// filters pass and stop what they should, and envelopes never jump (a jump is a click).
#include "envelope.hpp"
#include "filters.hpp"
#include "notes.hpp"
#include "oscillator.hpp"
#include "portable_math.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

constexpr double rate = 44100.0;

TEST(PortableMath, AgreesWithTheCLibrary) {
    struct Case {
        const char* name;
        std::function<double(double)> ours, reference;
        double from, to, tolerance;
        bool relative;
    };
    // The tangent's range stops at 0.24 turns, just before its pole at a quarter turn. Functions
    // with results of very different sizes are judged by relative error: exp2 runs from 2^-40 to
    // 2^40, where no single absolute tolerance would suit both ends.
    const Case cases[] = {
        {"sin", synth::math::sin_turns, [](double t) { return std::sin(2.0 * M_PI * t); }, -3.0, 3.0, 1e-9, false},
        {"tan", synth::math::tan_turns, [](double t) { return std::tan(2.0 * M_PI * t); }, 0.0, 0.24, 1e-8, true},
        {"exp2", synth::math::exp2, [](double x) { return std::exp2(x); }, -40.0, 40.0, 1e-12, true},
        {"exp", synth::math::exp, [](double x) { return std::exp(x); }, -20.0, 20.0, 1e-12, true},
        {"log2", [](double x) { return synth::math::log2(x); }, [](double x) { return std::log2(x); }, 1e-6, 1e6, 1e-12, false},
        {"tanh", synth::math::tanh, [](double x) { return std::tanh(x); }, -25.0, 25.0, 1e-12, false},
    };
    for (const Case& c : cases) {
        double worst = 0.0;
        for (int i = 0; i <= 20000; ++i) {
            const double x = c.from + (c.to - c.from) * i / 20000.0;
            const double want = c.reference(x);
            double error = std::fabs(c.ours(x) - want);
            if (c.relative) error /= std::fabs(want);
            // At x = 0 the tangent's reference is 0, and an exact result gives 0 / 0, which is
            // NaN. With `worst` as the first argument, std::max then keeps `worst`; a wrong result
            // there gives infinity and fails.
            worst = std::max(worst, error);
        }
        EXPECT_LT(worst, c.tolerance) << c.name;
    }
}

TEST(Notes, NamesGiveEqualTemperedPitches) {
    // Sharps, flats and a negative octave are covered. Bb3 is the same note as A#4 one octave
    // down, so its pitch is half: 466.1638 / 2 = 233.0819.
    const std::pair<const char*, double> cases[] = {
        {"A4", 440.0}, {"C4", 261.6256}, {"A#4", 466.1638}, {"Bb3", 233.0819}, {"E6", 1318.510}, {"C8", 4186.009}, {"C-1", 8.1758},
    };
    for (const auto& [name, hz] : cases) EXPECT_NEAR(synth::note_to_hz(name), hz, 1e-3) << name;
    // Each of these lacks a part, has one too many or has them in the wrong order, or uses an
    // unknown letter; a throw is required rather than some default pitch.
    for (const char* bad : {"", "H4", "A", "C#", "4A", "A44", "Cx4"}) EXPECT_THROW(synth::note_to_hz(bad), std::invalid_argument) << bad;
}

TEST(Oscillators, SoundAtTheirFrequencyAndStayCentred) {
    struct Case {
        const char* name;
        synth::Wave wave;
        double duty;
    };
    const Case cases[] = {
        {"sine", synth::Wave::sine, 0.5},   {"triangle", synth::Wave::triangle, 0.5}, {"square", synth::Wave::square, 0.5},
        {"thin pulse", synth::Wave::pulse, 0.2}, {"saw", synth::Wave::saw, 0.5},
    };
    for (const Case& c : cases) {
        synth::Oscillator osc(c.wave, c.duty, 1);
        // This first sample and the 44099 of the loop make exactly one second, so the number of
        // rising crossings is the frequency in hertz. It may be off by one, because a cycle can be
        // cut at either end.
        double previous = osc.next(440.0, rate), sum = previous;
        int rising = 0;
        for (int i = 1; i < 44100; ++i) {
            const double x = osc.next(440.0, rate);
            // Count upward crossings of the wave's own middle, one per cycle.
            if (previous < 0.0 && x >= 0.0) ++rising;
            sum += x;
            previous = x;
        }
        EXPECT_NEAR(rising, 440, 1) << c.name;
        // The thin pulse is the telling case: switching between -1 and 1 with a fifth of the cycle
        // high, it would average 0.2 - 0.8 = -0.6 if it were not centred.
        EXPECT_LT(std::fabs(sum / 44100.0), 0.01) << c.name << " is off centre";
    }
}

TEST(Oscillators, NoiseIsCentredAndFull) {
    synth::Oscillator noise(synth::Wave::noise, 0.5, 7);
    double sum = 0.0, squares = 0.0;
    for (int i = 0; i < 100000; ++i) {
        const double x = noise.next(0.0, rate);
        sum += x;
        squares += x * x;
    }
    EXPECT_LT(std::fabs(sum / 100000.0), 0.01);
    // The root mean square of such noise is about 0.577. Noise of half the range would also be
    // centred, but would give about 0.289 and fail here.
    EXPECT_NEAR(std::sqrt(squares / 100000.0), 1.0 / std::sqrt(3.0), 0.01);  // uniform in [-1, 1]
}

// Gain in dB of a filter for a steady sine, measured after it has settled.
double gain_db(const std::function<double(double)>& filter, double hz) {
    double in = 0.0, out = 0.0;
    for (int i = 0; i < 44100; ++i) {
        const double x = std::sin(2.0 * M_PI * hz * i / rate);
        const double y = filter(x);
        // The first half second passes through the filter without being measured. The second half
        // holds whole cycles of each frequency tested below, so a phase shift in the output does
        // not distort the sums.
        if (i >= 22050) {
            in += x * x;
            out += y * y;
        }
    }
    // The sums are of squares, hence 10 and not 20 before the logarithm: half the power gives
    // about -3 dB.
    return 10.0 * std::log10(out / in);
}

TEST(Filters, PassAndStopWhatTheyShould) {
    struct Case {
        const char* kind;
        double hz, min_db, max_db;
    };
    // The one-pole filters have their cutoff at 1000 Hz, where about -3 dB is due. Beyond it they
    // fall by about 20 dB for every tenfold step in frequency, so the far limits are wide. The
    // band-pass is tested at its centre and at a quarter and four times that frequency.
    const Case cases[] = {
        {"lowpass", 100, -0.2, 0.01},    {"lowpass", 1000, -3.5, -2.5},  {"lowpass", 10000, -40, -15},
        {"highpass", 10000, -0.2, 0.01}, {"highpass", 1000, -3.5, -2.5}, {"highpass", 50, -40, -20},
        {"bandpass", 1000, -0.3, 0.3},   {"bandpass", 250, -40, -15},    {"bandpass", 4000, -40, -15},
    };
    for (const Case& c : cases) {
        // Every case gets a new filter, so no state carries over from the last one. The lambda
        // shares ownership of it, which keeps the filter alive after its branch ends and lets
        // std::function copy the lambda without copying the state.
        std::function<double(double)> filter;
        const std::string kind = c.kind;
        if (kind == "lowpass") {
            auto f = std::make_shared<synth::OnePoleLowPass>();
            f->set_cutoff(1000, rate);
            filter = [f](double x) { return f->process(x); };
        } else if (kind == "highpass") {
            auto f = std::make_shared<synth::OnePoleHighPass>();
            f->set_cutoff(1000, rate);
            filter = [f](double x) { return f->process(x); };
        } else {
            auto f = std::make_shared<synth::BandPass>();
            f->set(1000, 4, rate);
            filter = [f](double x) { return f->process(x); };
        }
        const double db = gain_db(filter, c.hz);
        EXPECT_GE(db, c.min_db) << c.kind << " at " << c.hz << " Hz";
        EXPECT_LE(db, c.max_db) << c.kind << " at " << c.hz << " Hz";
    }
}

TEST(Envelopes, NeverJumpAndEndInSilence) {
    using Shape = synth::Envelope::Shape;
    struct Case {
        const char* name;
        synth::Envelope envelope;
        double held;
    };
    const Case cases[] = {
        {"held past its decay", {Shape::adsr, 0.01, 0.05, 0.5, 0.1, 0.0}, 0.3},
        {"let go during its attack", {Shape::adsr, 0.2, 0.05, 0.5, 0.1, 0.0}, 0.05},
        {"let go during its decay", {Shape::adsr, 0.01, 0.2, 0.2, 0.05, 0.0}, 0.1},
        {"struck", {Shape::decay, 0.002, 0.0, 1.0, 0.01, 0.3}, 0.0},
    };
    for (const Case& c : cases) {
        const double dt = 1e-6;
        // The release is part of this time, so the loop also covers the moment of letting go,
        // where an envelope that did not start its release from the level reached would jump.
        const double end = synth::envelope_seconds(c.envelope, c.held);
        // The steepest honest slope is a full rise over the shortest stage.
        const double shortest = std::min({c.envelope.attack, c.envelope.release, c.envelope.decay > 0 ? c.envelope.decay : 1.0});
        // Starting from 0 makes an envelope that begins above silence show up as a jump in the
        // first step.
        double previous = 0.0, worst = 0.0;
        for (double t = 0.0; t < end; t += dt) {
            const double level = synth::envelope_level(c.envelope, t, c.held);
            worst = std::max(worst, std::fabs(level - previous));
            previous = level;
        }
        // With a shortest stage of 0.01 s, a step of 1e-6 s may change the level by at most
        // 1.01e-4; the extra hundredth leaves room for rounding.
        EXPECT_LE(worst, 1.01 * dt / shortest) << c.name;
        // The end need not be exactly 0: up to 0.0011 may remain, about 59 dB below a full level
        // of 1.
        EXPECT_LE(synth::envelope_level(c.envelope, end, c.held), 0.0011) << c.name;
    }
}

}  // namespace
