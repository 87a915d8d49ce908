// The loop seam check itself must tell a seamless loop from a clicking one, or the sound-set
// test could pass loops that click. Each case is a signal as the synthesiser would make it.
#include "sound_checks.hpp"

#include "mastering.hpp"
#include "random.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using namespace synth_test;

constexpr int rate = 44100;
constexpr std::size_t loop_samples = 44100;   // 1 s
constexpr std::size_t extra = 4410;           // a 0.1 s cross-fade

// Band-limited noise, like the hiss and pour loops are made of.
std::vector<double> soft_noise(std::size_t n, std::uint64_t seed) {
    synth::Random random(seed);
    std::vector<double> x(n);
    double low = 0.0;
    for (double& s : x) {
        low += 0.2 * (random.bipolar() - low);
        s = 0.5 * low;
    }
    return x;
}

std::vector<double> sine(std::size_t n, double hz) {
    std::vector<double> x(n);
    for (std::size_t i = 0; i < n; ++i) x[i] = 0.5 * std::sin(2.0 * M_PI * hz * static_cast<double>(i) / rate);
    return x;
}

struct Case {
    const char* name;
    std::function<std::vector<double>()> make;
    bool seamless;
};

const Case cases[] = {
    {"noise folded by the synthesiser", [] { return synth::fold_loop(soft_noise(loop_samples + extra, 1), loop_samples); }, true},
    {"off-cycle tone folded by the synthesiser", [] { return synth::fold_loop(sine(loop_samples + extra, 443.3), loop_samples); }, true},
    {"tone cut mid-cycle", [] { return sine(loop_samples, 443.3); }, false},
    {"noise that fades in at its start", [] {
         std::vector<double> x = soft_noise(loop_samples, 2);
         for (std::size_t i = 0; i < 2205; ++i) x[i] *= static_cast<double>(i) / 2205.0;
         return x;
     }, false},
    {"noise that ends louder than it starts", [] {
         std::vector<double> x = soft_noise(loop_samples, 3);
         for (std::size_t i = 0; i < x.size(); ++i) x[i] *= 0.2 + 0.8 * static_cast<double>(i) / static_cast<double>(x.size());
         return x;
     }, false},
};

TEST(LoopSeam, TellsSeamlessLoopsFromClickingOnes) {
    for (const Case& c : cases) {
        const Seam seam = measure_seam(c.make(), rate);
        EXPECT_EQ(is_seamless(seam), c.seamless)
            << c.name << ": step " << seam.step << " vs typical " << seam.typical_step << ", loudness jump " << seam.level_jump_db
            << " dB vs typical " << seam.typical_level_jump_db << " dB";
    }
}

}  // namespace
