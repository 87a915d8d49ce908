/*
 * Fills the caller's registry with the game's script types, each paired with its class name as a
 * string.
 */
#include "play/register.hpp"

#include "play/go_to_screen.hpp"
#include "play/photo_gallery.hpp"
#include "play/squishy_slime.hpp"
#include "play/take_photo.hpp"
#include "play/topping_jar.hpp"

namespace play {

void register_scripts(engine::ScriptRegistry& registry) {
    // The compiler never compares the string with the type, so a renamed class needs its string
    // and the scenes changed together.
    registry.add<squishy_slime>("squishy_slime");
    registry.add<go_to_screen>("go_to_screen");
    registry.add<topping_jar>("topping_jar");
    registry.add<take_photo>("take_photo");
    registry.add<photo_gallery>("photo_gallery");
}

}  // namespace play
