/*
 * Measures and shapes a finished mix held as doubles, mostly in place. Two functions set the
 * level, both bending high peaks with the same soft knee: one is told how hard to drive the mix,
 * the other finds the drive by measuring the loudness of each trial. Both return early on silence,
 * which has no peak to divide by.
 */
#include "mastering.hpp"

#include "filters.hpp"
#include "portable_math.hpp"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

// Gives 0 for an empty buffer as well as a silent one; callers test for that before dividing.
double peak_of(const std::vector<double>& samples) {
    double peak = 0.0;
    for (const double x : samples) peak = std::max(peak, std::fabs(x));
    return peak;
}

// Below the knee a sample passes untouched; above it the curve bends smoothly towards 1.
double soft_knee(double x) {
    // The bent part leaves the knee with slope 1, so there is no corner where the two meet. An
    // input of 1.0 comes out as 0.7 + 0.3 * tanh(1), about 0.928.
    constexpr double knee = 0.7;
    const double magnitude = std::fabs(x);
    if (magnitude <= knee) return x;
    const double bent = knee + (1.0 - knee) * math::tanh((magnitude - knee) / (1.0 - knee));
    return x < 0 ? -bent : bent;
}

// One second-order filter section (direct form I).
struct Biquad {
    // Scaled so that a0 is 1, which is why `process` does not divide.
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double process(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The K-weighting of loudness meters, made for any sample rate from its analogue design: a high
// shelf of +4 dB from about 1.7 kHz, then a high pass at 38 Hz.
std::vector<double> k_weighted(const std::vector<double>& samples, int sample_rate) {
    const double fs = static_cast<double>(sample_rate);
    // tan(π·f/fs) makes up for the frequency warping of the bilinear transform, so the corner
    // stays in place at any sample rate.
    double k = math::tan_turns(1681.974450955533 / (2.0 * fs));
    const double q_shelf = 0.7071752369554196;
    const double vh = math::db_to_gain(3.999843853973347);
    const double vb = math::exp2(0.4996667741545416 * math::log2(vh));
    double a0 = 1.0 + k / q_shelf + k * k;
    Biquad shelf{(vh + vb * k / q_shelf + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q_shelf + k * k) / a0,
                 2.0 * (k * k - 1.0) / a0, (1.0 - k / q_shelf + k * k) / a0};
    k = math::tan_turns(38.13547087602444 / (2.0 * fs));
    const double q_pass = 0.5003270373238773;
    a0 = 1.0 + k / q_pass + k * k;
    Biquad pass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q_pass + k * k) / a0};
    std::vector<double> out;
    out.reserve(samples.size());
    for (const double x : samples) out.push_back(pass.process(shelf.process(x)));
    return out;
}

std::vector<double> scaled(const std::vector<double>& samples, double gain) {
    std::vector<double> out(samples);
    for (double& x : out) x *= gain;
    return out;
}

}  // namespace

double loudness(const std::vector<double>& samples, int sample_rate) {
    if (samples.empty()) return -100.0;
    const std::vector<double> w = k_weighted(samples, sample_rate);
    // At 48000 Hz this is 9600 samples. A shorter sound is averaged over its own length, not
    // padded with silence.
    const std::size_t window = std::min(w.size(), static_cast<std::size_t>(sample_rate / 5));
    double sum = 0.0;
    for (std::size_t i = 0; i < window; ++i) sum += w[i] * w[i];
    double loudest = sum;
    for (std::size_t i = window; i < w.size(); ++i) {
        // Slides the window by one sample, adding the newest square and dropping the oldest, so
        // the cost does not grow with the window.
        sum += w[i] * w[i] - w[i - window] * w[i - window];
        loudest = std::max(loudest, sum);
    }
    // The floor keeps the logarithm finite for silence.
    const double mean_square = std::max(loudest / static_cast<double>(window), 1e-20);
    return -0.691 + math::gain_to_db(std::sqrt(mean_square));
}

void level_loudness(std::vector<double>& samples, int sample_rate, double target, double ceiling_db) {
    const double peak = peak_of(samples);
    if (peak == 0.0) return;
    const double ceiling = math::db_to_gain(ceiling_db);
    const std::vector<double> unit = scaled(samples, 1.0 / peak);
    // As `unit` peaks at 1, this gain is also the peak that plain scaling would give. If `unit`
    // measures -20 and the target is -14, the gain is 6 dB, about 2.0, far over a ceiling of -1 dB
    // (0.891), so the knee is needed.
    const double gain = math::db_to_gain(target - loudness(unit, sample_rate));
    if (gain <= ceiling) {
        samples = scaled(unit, gain);
        return;
    }
    // `drive` pushes the peak-1 mix into the knee, whose top is then set at the ceiling.
    auto shaped = [&](double drive) {
        std::vector<double> out(unit.size());
        // The knee's output for the loudest sample; dividing by it puts the peak at the ceiling
        // whatever the drive.
        const double top = soft_knee(drive);
        for (std::size_t i = 0; i < unit.size(); ++i) out[i] = ceiling * soft_knee(unit[i] * drive) / top;
        return out;
    };
    double low = 1.0, high = 64.0;
    for (int i = 0; i < 24; ++i) {
        // Drive is a ratio, so the range is halved geometrically: the first trial is 8, not 32.5.
        const double mid = std::sqrt(low * high);
        (loudness(shaped(mid), sample_rate) < target ? low : high) = mid;
    }
    // `high` is the lowest drive tried that reached the target, or 64 if none did.
    samples = shaped(high);
}

void remove_dc(std::vector<double>& samples, int sample_rate) {
    OnePoleHighPass high;
    high.set_cutoff(20.0, sample_rate);
    for (double& x : samples) x = high.process(x);
}

// Needs a render at least as long as the loop and an overlap no longer than it. With 1100 samples
// for a loop of 1000, samples 1000 to 1099 are mixed into 0 to 99; the first is almost wholly
// sample 1000, which follows on from 999.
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
    // At 48000 Hz the fades take 48 and 240 samples. In a sound too short for both they overlap
    // and multiply.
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
    // The peak is measured again because the knee has changed it. `peak_db` is signed: -1 puts the
    // peak at about 0.891.
    const double scale = math::db_to_gain(peak_db) / peak_of(samples);
    for (double& x : samples) x *= scale;
}

std::vector<std::int16_t> to_pcm16(const std::vector<double>& samples) {
    std::vector<std::int16_t> pcm;
    pcm.reserve(samples.size());
    for (const double x : samples) {
        // Clamping comes before the narrowing cast, so an overshoot cannot wrap round to the other
        // sign. The range is symmetric: -32768 is never written.
        const double scaled = std::clamp(x * 32767.0, -32767.0, 32767.0);
        pcm.push_back(static_cast<std::int16_t>(std::lround(scaled)));
    }
    return pcm;
}

}  // namespace synth
