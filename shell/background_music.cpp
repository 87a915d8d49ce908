// Starting the music once for the whole run.
#include "shell/background_music.hpp"

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "engine/runtime.hpp"

namespace shell {

void background_music::bind(engine::Binder& b) { b.field("music", music); }

void background_music::on_start() {
    for (auto& other : rt().objects()) {
        // The first test keeps the object from finding itself, and an object that goes with its
        // scene does not count as carrying the tune.
        if (other.get() == &game_object() || !other->survives_scene_change()) continue;
        if (auto* playing = other->find_script<background_music>(); playing && playing->started())
            return game_object().destroy();
    }
    // Later copies search only among surviving objects, so without this mark they would not find
    // this one and would start the tune again.
    game_object().dont_destroy_on_load();
    engine::set_loop(music, true);
    engine::play(music);
}

}  // namespace shell
