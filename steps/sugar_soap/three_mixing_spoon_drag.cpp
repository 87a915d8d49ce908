// The mixing spoon's press, drag, release and rubs, and the start of the clock.
#include "steps/sugar_soap/three_mixing_spoon_drag.hpp"

#include <algorithm>

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "engine/runtime.hpp"
#include "mechanics/draggable.hpp"
#include "mechanics/motion_scripts.hpp"
#include "steps/sugar_soap/local_motion.hpp"

namespace sugar_soap {

namespace {
// The bowl: where the spoon must come during a drag to start stirring, and, once it has, the
// rectangle its world position is kept in (bounds included) for the rest of the scene.
constexpr mechanics::Window kBowlWindow{mechanics::Coords::local, -1.23f, 1.6f, 1.2f, 4.46f};
constexpr mechanics::Rect kBowl{-1.23f, 1.6f, 1.2f, 4.46f};
constexpr engine::Vec3 kRest{2.27f, -1.78f, 0};
// The rub that starts the cheers and the clock's sounds.
constexpr int kCheerRub = 46;

engine::Vec3 kept_in_bowl(engine::Vec3 p) {
    return {std::clamp(p.x, kBowl.left, kBowl.right), std::clamp(p.y, kBowl.bottom, kBowl.top), 0};
}
}  // namespace

void three_mixing_spoon_drag::bind(engine::Binder& b) {
    b.field("alpha_value", alpha_value);
    b.field("transparent_layer", transparent_layer);
    b.field("click_snd", click_snd);
    b.field("leave_snd", leave_snd);
    b.field("mixing_snd", mixing_snd);
    b.field("mixing_snd2", mixing_snd2);
    b.field("yeh_snd", yeh_snd);
    b.field("clock_snd", clock_snd);
    b.field("clock_enter_snd", clock_enter_snd);
    b.field("wow_snd", wow_snd);
    b.field("com_particle", com_particle);
    b.field("com_particle2", com_particle2);
    b.field("com_particle3", com_particle3);
    b.field("LoadingBar", LoadingBar);
}

void three_mixing_spoon_drag::on_mouse_down() { engine::play(click_snd); }

void three_mixing_spoon_drag::on_mouse_drag() {
    // Finished, the spoon is on its way out and no longer follows the finger: pulled back into
    // the bowl by every drag, it would come back under the finger each time its move away ended.
    if (layers.finished()) return start_clock();
    mechanics::follow_pointer(*this, x, y);
    if (mechanics::in_window(transform(), kBowlWindow)) p = true;
    if (!p) return;
    mechanics::clamp_flat(transform(), kBowl);
    mechanics::show_sprite(*spoon_picture, false);
    mechanics::show_sprite(*sugar_in_bowl, false);
    rotate_anm = true;
}

void three_mixing_spoon_drag::on_mouse_up() {
    mechanics::show_sprite(*spoon_picture, true);
    // A spoon that has stirred stands in the bowl at z 0 and stays where it is let go; one that
    // never reached the bowl goes back to its rest.
    const engine::Vec3 at = transform().position();
    if (!layers.finished() && !engine::same_position(at, kept_in_bowl(at))) {
        move_local(game_object(), kRest, 0.2f, 0);
        engine::play(leave_snd);
    }
    rotate_anm = false;
    if (layers.finished()) {
        game_object().collider().enabled = false;
        // The rub that finishes the mixture may come in the frame of the release itself, with no
        // drag event after it to start the clock.
        start_clock();
    }
    engine::stop(mixing_snd);
    engine::stop(mixing_snd2);
    count = 0;
}

void three_mixing_spoon_drag::on_trigger_enter(engine::BoxCollider& other) {
    if (!mechanics::trigger_check(*this, other, "mixcollider", "mixingSpoon2") || !rotate_anm) return;
    rub();
}

void three_mixing_spoon_drag::rub() {
    rt().log("count");
    const bool first_of_drag = count == 0;
    ++count;
    ++count_snd;
    if (first_of_drag) mixsnd();
    if (count_snd == kCheerRub) start(yehnd());
    layers.advance(alpha_value);
}

void three_mixing_spoon_drag::mixsnd() {
    if (!game_object().collider().enabled) return;
    engine::play(mixing_snd);
    engine::play(mixing_snd2);
}

void three_mixing_spoon_drag::start_clock() {
    if (clock_started) return;
    clock_started = true;
    game_object().collider().enabled = false;
    scale_local(*caption, {1, 1, 1}, 2.0f, 2.0f, kInOutBack);
    scale_local(*caption, {0, 1, 1}, 1.5f, 5.0f, kInBack);
    clock->script<mechanics::Obj_Movement>().set_enabled(true);
    hour_hand->animator().enabled = true;
    minute_hand->animator().enabled = true;
}

}  // namespace sugar_soap
