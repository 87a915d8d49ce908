// The script classes of this folder, registered by their scene names.
#pragma once

#include "engine/registry.hpp"

namespace slime {

void register_scripts(engine::ScriptRegistry& registry);

}  // namespace slime
