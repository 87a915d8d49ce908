// The sound manifest the game reads: for each sound its file, its length in seconds (the engine
// uses it to know how long a sound "plays" when nothing is heard, as in headless runs) and
// whether it loops seamlessly.
#pragma once

#include "recipe.hpp"

#include <vector>

#include <nlohmann/json.hpp>

namespace synth {

// { "sounds": { "<name>": { "file": "<name>.wav", "seconds": 0.08, "loopable": false }, ... } }
nlohmann::json make_manifest(const std::vector<Recipe>& recipes);

}  // namespace synth
