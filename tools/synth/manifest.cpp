/*
 * Collects the recipes into one JSON object keyed by name, so a name given twice keeps only the
 * last recipe's entry.
 */
#include "manifest.hpp"

#include "synth.hpp"

namespace synth {

nlohmann::json make_manifest(const std::vector<Recipe>& recipes) {
    nlohmann::json sounds = nlohmann::json::object();
    for (const Recipe& recipe : recipes) {
        sounds[recipe.name] = {
            {"file", recipe.name + ".wav"},
            {"seconds", length_in_seconds(recipe)},
            {"loopable", recipe.loop},
        };
    }
    return {{"sounds", sounds}};
}

}  // namespace synth
