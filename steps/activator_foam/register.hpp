// The script classes of the activator, powder and foam steps, registered by their scene names.
#pragma once

#include "engine/registry.hpp"

namespace activator_foam {

void register_scripts(engine::ScriptRegistry& registry);

}  // namespace activator_foam
