// The script registry of the whole game: each subsystem registers its own classes.
#include "game/scripts.hpp"

#include "mechanics/register.hpp"
#include "shell/register.hpp"
#include "steps/activator_foam/register.hpp"

namespace game {

void register_scripts(engine::ScriptRegistry& registry) {
    shell::register_scripts(registry);
    mechanics::register_scripts(registry);
    activator_foam::register_scripts(registry);
}

}  // namespace game
