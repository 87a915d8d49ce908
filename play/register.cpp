#include "play/register.hpp"

#include "play/made_slime.hpp"

namespace play {

void register_scripts(engine::ScriptRegistry& registry) { registry.add<::made_slime>("made_slime"); }

}  // namespace play
