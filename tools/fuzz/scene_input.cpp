// The game's script registry for the scene fuzz targets.
#include "tools/fuzz/scene_input.hpp"

#include "game/scripts.hpp"

namespace fuzz {

const engine::ScriptRegistry& game_registry() {
    static const engine::ScriptRegistry registry = [] {
        engine::ScriptRegistry r;
        game::register_scripts(r);
        return r;
    }();
    return registry;
}

}  // namespace fuzz
