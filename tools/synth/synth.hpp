// Turning a recipe into a finished sound: the synthesiser's one entry point.
#pragma once

#include "recipe.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

struct Sound {
    int sample_rate = 44100;
    std::vector<std::int16_t> samples;  // mono, 16-bit
};

// The length a recipe's sound will have, known without rendering it (the manifest uses this).
std::size_t length_in_samples(const Recipe& recipe);
double length_in_seconds(const Recipe& recipe);

// The same recipe always gives the same samples, bit for bit.
Sound render(const Recipe& recipe);

}  // namespace synth
