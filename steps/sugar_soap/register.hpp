// The script classes of recipe 3's sugar and soap steps.
#pragma once

#include "engine/registry.hpp"

namespace sugar_soap {

void register_scripts(engine::ScriptRegistry& registry);

}  // namespace sugar_soap
