// The slime folder's script classes in the game's registry.
#include "slime/register.hpp"

#include "slime/made_slime.hpp"
#include "slime/made_slime_look.hpp"

namespace slime {

void register_scripts(engine::ScriptRegistry& registry) {
    registry.add<::made_slime>("made_slime");
    registry.add<made_slime_look>("made_slime_look");
}

}  // namespace slime
