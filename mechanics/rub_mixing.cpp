// The mixing spoons' shared plain stages and sounds.
#include "mechanics/rub_mixing.hpp"

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "mechanics/motion_scripts.hpp"

namespace mechanics {

// Serves the handlers of the mixing spoons with steps that keep no state here: the rub count, the
// pictures and the sounds all come in as arguments. The count switches pictures on and off, and a
// picture's active state then decides whether its animator is touched. The routines at the end
// wait between their steps instead of blocking the caller.
void swap_plain_stage(int count, engine::GameObject* mix0, engine::GameObject* mix1, engine::GameObject* mix2) {
    if (count == kPlainSecondStage) {
        engine::set_active(mix1, true);
        engine::set_active(mix0, false);
    }
    if (count == kPlainThirdStage) {
        // The first picture is not touched here, as rub 10 already switched it off.
        engine::set_active(mix1, false);
        engine::set_active(mix2, true);
    }
}

void move_plain_stages(const std::array<engine::GameObject*, 3>& shown, const std::array<engine::ObjectRef, 3>& named,
                       bool on) {
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (engine::is_active(shown[i])) named[i]->animator().enabled = on;
}

bool sent_away(const engine::GameObject& spoon) {
    // A motion script that the spoon lacks counts as not on.
    const auto on = [](const engine::Behaviour* motion) { return motion && motion->enabled(); };
    return on(spoon.find_script<chamach1_after_mix>()) || on(spoon.find_script<chamach1_again_after_mix>());
}

void start_mixing_sound(engine::AudioSource* glu) {
    engine::set_loop(glu, true);
    engine::play(glu);
}

void stop_mixing_sound(engine::AudioSource* glu) {
    engine::stop(glu);
    engine::set_loop(glu, false);
}

engine::Routine level_then_move(engine::AudioSource* levelsnd, engine::AudioSource* spoon_or_plate_move) {
    co_await engine::wait(0.4f);
    engine::play(levelsnd);
    // Counted from the level sound, so the last sound comes 3.4 s after the start.
    co_await engine::wait(3.0f);
    engine::play(spoon_or_plate_move);
}

engine::Routine switch_off_after(engine::GameObject* layer, float seconds) {
    co_await engine::wait(seconds);
    engine::set_active(layer, false);
}

}  // namespace mechanics
