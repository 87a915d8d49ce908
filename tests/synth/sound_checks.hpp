// Measurements the synthesiser's tests share: a WAV reader written independently of the
// synthesiser's writer, levels, and the loop-seam check.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace synth_test {

struct WavFile {
    int channels = 0;
    int sample_rate = 0;
    int bits = 0;
    std::vector<double> samples;  // in [-1, 1]
};

// Reads a PCM WAV file's format and 16-bit samples; nullopt if it is not one.
std::optional<WavFile> read_wav(const std::filesystem::path& file);

std::vector<double> to_unit(const std::vector<std::int16_t>& pcm);

double peak_db(const std::vector<double>& samples);
double rms_db(const std::vector<double>& samples);
double mean(const std::vector<double>& samples);

// How a loop's seam compares with its inside. Both the sample step and the change of loudness
// (RMS of 20 ms windows) across the seam are set against the 99th percentile of the same
// measure between neighbours inside the loop: a bubbling texture may change a lot from one
// moment to the next, so what matters is that the seam is no worse than the loop itself.
struct Seam {
    double step = 0.0;                // |first − last|
    double typical_step = 0.0;        // of |x[i+1] − x[i]| inside
    double level_jump_db = 0.0;       // between the last window and the first
    double typical_level_jump_db = 0.0;  // between neighbouring windows inside
};

Seam measure_seam(const std::vector<double>& loop, int sample_rate);

// No click and no jump in loudness: the seam is no worse than typical inside (and a change of
// loudness below 3 dB always passes).
bool is_seamless(const Seam& seam);

std::vector<std::filesystem::path> recipe_files(const std::filesystem::path& directory);

std::uint64_t fnv1a(const std::vector<std::uint8_t>& bytes);

}  // namespace synth_test
