// The slime folder's script class in the game's registry.
#include "slime/register.hpp"

#include "slime/made_slime.hpp"

namespace slime {

void register_scripts(engine::ScriptRegistry& registry) { registry.add<::made_slime>("made_slime"); }

}  // namespace slime
