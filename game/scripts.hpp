// Every script class of the game, by the class names the scene files use.
#pragma once

#include "engine/registry.hpp"

namespace game {

void register_scripts(engine::ScriptRegistry& registry);

}  // namespace game
