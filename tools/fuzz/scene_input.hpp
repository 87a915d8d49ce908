// What the scene fuzz targets share: the name their input goes by, and the registry of every
// script class of the game.
#pragma once

#include "engine/registry.hpp"

namespace fuzz {

inline constexpr const char* kSceneFile = "fuzz.json";

// Made once, on first use.
const engine::ScriptRegistry& game_registry();

}  // namespace fuzz
