// The script registry of the whole game: each subsystem registers its own classes.
#include "game/scripts.hpp"

#include "ads/register.hpp"
#include "mechanics/register.hpp"
#include "parents/register.hpp"
#include "play/register.hpp"
#include "shell/register.hpp"
#include "slime/register.hpp"
#include "steps/activator_foam/register.hpp"
#include "steps/glue_mixing/register.hpp"
#include "steps/sugar_soap/register.hpp"
#include "steps/toothpaste_colour/register.hpp"

namespace game {

// Passes the same registry to ten subsystems in a fixed order, and each adds its own classes to
// it. The namespace before each call matters: plain register_scripts(registry) in here would name
// this function again and recurse. A new subsystem needs its header included above and a call
// here.
void register_scripts(engine::ScriptRegistry& registry) {
    parents::register_scripts(registry);
    shell::register_scripts(registry);
    mechanics::register_scripts(registry);
    activator_foam::register_scripts(registry);
    glue_mixing::register_scripts(registry);
    sugar_soap::register_scripts(registry);
    toothpaste_colour::register_scripts(registry);
    ads::register_scripts(registry);
    slime::register_scripts(registry);
    play::register_scripts(registry);
}

}  // namespace game
