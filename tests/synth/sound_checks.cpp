/*
 * Turns WAV files and 16-bit samples into doubles, measures their levels and loop seams, lists
 * recipe files and hashes bytes. Both ways of getting samples divide by 32768, so a level taken
 * from a file compares directly with one taken from a fresh render. The level and seam measures
 * share the same RMS and decibel helpers, and the seam verdict works only on the figures measured
 * before it. No state is kept between calls.
 */
#include "sound_checks.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace synth_test {

namespace {

// Starts at the highest byte and shifts the lower ones in: 0x44 0xAC gives 0xAC, then 0xAC44,
// which is 44100. The caller must make sure that the bytes lie inside the buffer.
std::uint32_t little_endian(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | b[at + static_cast<std::size_t>(i)];
    return value;
}

double rms(const std::vector<double>& samples, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += samples[i] * samples[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// Zero gain gets a finite floor, since the logarithm would give minus infinity and the difference
// of two silent levels would then be NaN.
double to_db(double gain) { return gain > 0.0 ? 20.0 * std::log10(gain) : -200.0; }

// Takes a copy because nth_element reorders it. The index is rounded down: 50 values give 48.51,
// so index 48, the second largest. The list must not be empty.
double percentile_99(std::vector<double> values) {
    const auto at = static_cast<long>(0.99 * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + at, values.end());
    return values[static_cast<std::size_t>(at)];
}

}  // namespace

// A file that cannot be opened reads as zero bytes and so is refused by the same size check as a
// file that is too short.
std::optional<WavFile> read_wav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return std::nullopt;

    WavFile wav;
    bool have_format = false;
    // Walk the chunks; a reader must skip any it does not know.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        const std::size_t size = little_endian(b, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > b.size()) return std::nullopt;
        if (id == "fmt ") {
            if (little_endian(b, body, 2) != 1) return std::nullopt;  // PCM only
            wav.channels = static_cast<int>(little_endian(b, body + 2, 2));
            wav.sample_rate = static_cast<int>(little_endian(b, body + 4, 4));
            wav.bits = static_cast<int>(little_endian(b, body + 14, 2));
            have_format = true;
        } else if (id == "data") {
            // The sample width must be known before the data can be decoded, so a data chunk ahead
            // of the format chunk is refused.
            if (!have_format || wav.bits != 16) return std::nullopt;
            // The cast to a signed 16-bit type restores the sign: 0xFFFF becomes -1, not 65535. An
            // odd last byte is left out.
            for (std::size_t i = 0; i + 1 < size; i += 2)
                wav.samples.push_back(static_cast<std::int16_t>(little_endian(b, body + i, 2)) / 32768.0);
            return wav;
        }
        // Chunks are padded to an even length, and the size field does not count the pad byte: a
        // body at 20 with size 5 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

std::vector<double> to_unit(const std::vector<std::int16_t>& pcm) {
    std::vector<double> out;
    for (const std::int16_t s : pcm) out.push_back(s / 32768.0);
    return out;
}

double peak_db(const std::vector<double>& samples) {
    double peak = 0.0;
    for (const double x : samples) peak = std::max(peak, std::fabs(x));
    return to_db(peak);
}

double rms_db(const std::vector<double>& samples) { return to_db(rms(samples, 0, samples.size())); }

double mean(const std::vector<double>& samples) {
    double sum = 0.0;
    for (const double x : samples) sum += x;
    return samples.empty() ? 0.0 : sum / static_cast<double>(samples.size());
}

// The loop must hold at least two whole windows, or there are no neighbours to compare. At 44100
// Hz a window is 882 samples; a tail shorter than a window adds nothing to the levels.
Seam measure_seam(const std::vector<double>& loop, int sample_rate) {
    Seam seam;
    seam.step = std::fabs(loop.front() - loop.back());
    std::vector<double> steps;
    for (std::size_t i = 0; i + 1 < loop.size(); ++i) steps.push_back(std::fabs(loop[i + 1] - loop[i]));
    seam.typical_step = percentile_99(steps);

    // Window levels, with silence counted as -80 dB so that the quiet between ticks compares.
    const auto window = static_cast<std::size_t>(sample_rate / 50);
    std::vector<double> levels;
    for (std::size_t at = 0; at + window <= loop.size(); at += window)
        levels.push_back(std::max(-80.0, to_db(rms(loop, at, at + window))));
    std::vector<double> jumps;
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) jumps.push_back(std::fabs(levels[i + 1] - levels[i]));
    seam.level_jump_db = std::fabs(levels.front() - levels.back());
    seam.typical_level_jump_db = percentile_99(jumps);
    return seam;
}

bool is_seamless(const Seam& seam) {
    return seam.step <= seam.typical_step && seam.level_jump_db <= std::max(3.0, seam.typical_level_jump_db);
}

std::vector<std::filesystem::path> recipe_files(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no specified order, so sorting keeps the order of the tests stable.
    std::sort(files.begin(), files.end());
    return files;
}

// The XOR comes before the multiplication, which wraps modulo 2^64. The pinned golden hash depends
// on both constants and on this order.
std::uint64_t fnv1a(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const std::uint8_t b : bytes) {
        hash ^= b;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

}  // namespace synth_test
