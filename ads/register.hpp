// The script classes of the advertising folder, registered by their scene names.
#pragma once

#include "engine/registry.hpp"

namespace ads {

void register_scripts(engine::ScriptRegistry& registry);

}  // namespace ads
