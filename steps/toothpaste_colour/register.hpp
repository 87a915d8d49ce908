// The script classes of recipe 2's toothpaste and colour steps.
#pragma once

#include "engine/registry.hpp"

namespace toothpaste_colour {

void register_scripts(engine::ScriptRegistry& registry);

}  // namespace toothpaste_colour
