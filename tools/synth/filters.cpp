#include "filters.hpp"

#include "portable_math.hpp"

namespace synth {

namespace {

// Keep cutoffs inside the range the filters handle well: above a few hertz, and safely below
// the Nyquist frequency (half the sample rate).
double clamp_cutoff(double cutoff_hz, double sample_rate) {
    const double highest = 0.45 * sample_rate;
    if (cutoff_hz < 5.0) return 5.0;
    return cutoff_hz > highest ? highest : cutoff_hz;
}

}  // namespace

void OnePoleLowPass::set_cutoff(double cutoff_hz, double sample_rate) {
    const double cutoff = clamp_cutoff(cutoff_hz, sample_rate);
    coefficient_ = 1.0 - math::exp(-2.0 * math::pi * cutoff / sample_rate);
}

double OnePoleLowPass::process(double x) {
    state_ += coefficient_ * (x - state_);
    return state_;
}

void OnePoleHighPass::set_cutoff(double cutoff_hz, double sample_rate) {
    coefficient_ = math::exp(-2.0 * math::pi * clamp_cutoff(cutoff_hz, sample_rate) / sample_rate);
}

double OnePoleHighPass::process(double x) {
    // (1 + a)/2 scales the gain at the Nyquist frequency to exactly 1.
    state_ = coefficient_ * state_ + 0.5 * (1.0 + coefficient_) * (x - previous_in_);
    previous_in_ = x;
    return state_;
}

void BandPass::set(double centre_hz, double q, double sample_rate) {
    const double centre = clamp_cutoff(centre_hz, sample_rate);
    const double g = math::tan_turns(0.5 * centre / sample_rate);  // tan(π·f/fs)
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

double BandPass::process(double x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return k_ * v1;
}

}  // namespace synth
