// The script classes of recipe 1's glue and rub-mixing steps.
#pragma once

#include "engine/registry.hpp"

namespace glue_mixing {

void register_scripts(engine::ScriptRegistry& registry);

}  // namespace glue_mixing
