#include "synth.hpp"

#include "layer.hpp"
#include "mastering.hpp"

#include <cmath>

namespace synth {

std::size_t length_in_samples(const Recipe& recipe) {
    return static_cast<std::size_t>(std::lround(recipe.seconds * recipe.sample_rate));
}

double length_in_seconds(const Recipe& recipe) {
    return static_cast<double>(length_in_samples(recipe)) / recipe.sample_rate;
}

Sound render(const Recipe& recipe) {
    const std::size_t length = length_in_samples(recipe);
    // A loop is rendered a cross-fade longer than itself; the extra is folded into its start.
    const std::size_t extra = recipe.loop ? static_cast<std::size_t>(std::lround(recipe.crossfade * recipe.sample_rate)) : 0;

    std::vector<double> mix(length + extra, 0.0);
    for (std::size_t i = 0; i < recipe.layers.size(); ++i) {
        // Each layer has its own noise, so adding or changing one layer leaves the others as they were.
        const std::uint64_t layer_seed = recipe.seed ^ ((i + 1) * 0x9E3779B97F4A7C15ULL);
        const std::vector<double> layer = render_layer(recipe.layers[i], mix.size(), recipe.sample_rate, layer_seed);
        for (std::size_t s = 0; s < mix.size(); ++s) mix[s] += layer[s];
    }

    remove_dc(mix, recipe.sample_rate);
    if (recipe.loop) {
        mix = fold_loop(mix, length);
    } else {
        fade_edges(mix, recipe.sample_rate);
    }
    limit_and_level(mix, recipe.drive_db, recipe.peak_db);
    level_loudness(mix, recipe.sample_rate, kLoudness, recipe.peak_db);
    return {recipe.sample_rate, to_pcm16(mix)};
}

}  // namespace synth
