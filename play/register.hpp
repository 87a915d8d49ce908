// The play scene's and the photo gallery's scripts, registered by the class names the scenes use.
#pragma once

#include "engine/registry.hpp"

namespace play {

void register_scripts(engine::ScriptRegistry& registry);

}  // namespace play
