// Playing one layer of a recipe into a buffer: its notes (one, a list, or scattered), each with
// its pitch bend, vibrato, partials and envelope; then the layer's vowels, filters and tremolo.
#pragma once

#include "recipe.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

// `samples` is the length of the buffer (for a loop, a little more than the loop itself).
std::vector<double> render_layer(const Layer& layer, std::size_t samples, int sample_rate, std::uint64_t seed);

}  // namespace synth
