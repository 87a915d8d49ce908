/*
 * Builds a complete WAV file in memory, then writes it to disk in one go. The header is put
 * together from four-letter tags and little-endian numbers, and the samples follow it directly.
 * Both sizes in the header come from the sample count, so they are known before the first byte is
 * stored.
 */
#include "wav.hpp"

#include <fstream>
#include <stdexcept>
#include <string>

namespace synth {

namespace {

// WAV numbers are little-endian whatever the machine, so we write them byte by byte.
void put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The array type takes exactly four letters plus the terminating zero, so a tag of another length
// does not compile.
void put_tag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> encode_wav(const Sound& sound) {
    constexpr std::uint32_t channels = 1;
    constexpr std::uint32_t bytes_per_sample = 2;
    const auto data_bytes = static_cast<std::uint32_t>(sound.samples.size() * bytes_per_sample);
    const auto rate = static_cast<std::uint32_t>(sound.sample_rate);

    std::vector<std::uint8_t> out;
    out.reserve(44 + data_bytes);
    put_tag(out, "RIFF");
    // The size leaves out the tag and itself, 8 of the 44 header bytes. Three samples give 6 data
    // bytes, 42 here and a file of 50.
    put(out, 36 + data_bytes, 4);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put(out, 16, 4);  // size of the format block
    put(out, 1, 2);   // PCM
    put(out, channels, 2);
    put(out, rate, 4);
    put(out, rate * channels * bytes_per_sample, 4);  // bytes per second
    put(out, channels * bytes_per_sample, 2);         // bytes per frame
    put(out, 8 * bytes_per_sample, 2);                // bits per sample
    put_tag(out, "data");
    put(out, data_bytes, 4);
    for (const std::int16_t sample : sound.samples) put(out, static_cast<std::uint16_t>(sample), 2);
    return out;
}

void write_wav(const std::filesystem::path& file, const Sound& sound) {
    const std::vector<std::uint8_t> bytes = encode_wav(sound);
    // A failed open leaves the stream in a failed state, `write` then does nothing, and the test
    // below reports it.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
}

}  // namespace synth
