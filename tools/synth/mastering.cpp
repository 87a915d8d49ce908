#include "mastering.hpp"

#include "filters.hpp"
#include "portable_math.hpp"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

double peak_of(const std::vector<double>& samples) {
    double peak = 0.0;
    for (const double x : samples) peak = std::max(peak, std::fabs(x));
    return peak;
}

// Below the knee a sample passes untouched; above it the curve bends smoothly towards 1.
double soft_knee(double x) {
    constexpr double knee = 0.7;
    const double magnitude = std::fabs(x);
    if (magnitude <= knee) return x;
    const double bent = knee + (1.0 - knee) * math::tanh((magnitude - knee) / (1.0 - knee));
    return x < 0 ? -bent : bent;
}

}  // namespace

void remove_dc(std::vector<double>& samples, int sample_rate) {
    OnePoleHighPass high;
    high.set_cutoff(20.0, sample_rate);
    for (double& x : samples) x = high.process(x);
}

std::vector<double> fold_loop(const std::vector<double>& rendered, std::size_t loop_samples) {
    std::vector<double> loop(rendered.begin(), rendered.begin() + static_cast<long>(loop_samples));
    const std::size_t overlap = rendered.size() - loop_samples;
    for (std::size_t i = 0; i < overlap; ++i) {
        const double u = (static_cast<double>(i) + 0.5) / static_cast<double>(overlap);
        loop[i] = loop[i] * math::sin_turns(0.25 * u) + rendered[loop_samples + i] * math::cos_turns(0.25 * u);
    }
    return loop;
}

void fade_edges(std::vector<double>& samples, int sample_rate) {
    const auto fade_in = std::min(samples.size(), static_cast<std::size_t>(sample_rate / 1000));
    const auto fade_out = std::min(samples.size(), static_cast<std::size_t>(sample_rate / 200));
    for (std::size_t i = 0; i < fade_in; ++i) samples[i] *= static_cast<double>(i) / static_cast<double>(fade_in);
    for (std::size_t i = 0; i < fade_out; ++i)
        samples[samples.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade_out);
}

void limit_and_level(std::vector<double>& samples, double drive_db, double peak_db) {
    const double peak = peak_of(samples);
    if (peak == 0.0) return;
    const double drive = math::db_to_gain(drive_db) / peak;
    for (double& x : samples) x = soft_knee(x * drive);
    const double scale = math::db_to_gain(peak_db) / peak_of(samples);
    for (double& x : samples) x *= scale;
}

std::vector<std::int16_t> to_pcm16(const std::vector<double>& samples) {
    std::vector<std::int16_t> pcm;
    pcm.reserve(samples.size());
    for (const double x : samples) {
        const double scaled = std::clamp(x * 32767.0, -32767.0, 32767.0);
        pcm.push_back(static_cast<std::int16_t>(std::lround(scaled)));
    }
    return pcm;
}

}  // namespace synth
