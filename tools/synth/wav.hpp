// Writing sounds as WAV files: 16-bit PCM, mono, little-endian, the plain format every audio
// library (SDL2's included) loads.
#pragma once

#include "synth.hpp"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace synth {

std::vector<std::uint8_t> encode_wav(const Sound& sound);

// Throws std::runtime_error if the file cannot be written.
void write_wav(const std::filesystem::path& file, const Sound& sound);

}  // namespace synth
