// The stirring spoon's handlers, its stir count and the timed sequences of the finished mix.
#include "steps/activator_foam/spoon_mixing.hpp"

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "mechanics/draggable.hpp"
#include "mechanics/motion_scripts.hpp"

namespace activator_foam {

namespace {
// Over the cup, bounds included.
constexpr mechanics::Rect kStirRect{-0.5f, 1.13f, 1.73f, 3};
// Alpha starts at 1, so ten steps of -0.1 bring it down to about 0 and the powder is gone on the
// stir that completes the mix. Change this and the stir count together.
constexpr float kAlphaStep = -0.1f;
constexpr std::int32_t kStirsToComplete = 10;
}  // namespace

void spoon_mixing::bind(engine::Binder& b) {
    b.field("fade_layer", fade_layer);
    b.field("mixing_water_particle", mixing_water_particle);
    b.field("complete_mix_water", complete_mix_water);
    b.field("spoon_snd", spoon_snd);
    b.field("mixingsnd", mixingsnd);
    b.field("tool_enter_move", tool_enter_move);
    b.field("level", level);
    b.field("move2", move2);
}

void spoon_mixing::on_update() { mechanics::store_pointer(*this, x, y); }

void spoon_mixing::on_mouse_down() { engine::play(spoon_snd); }

void spoon_mixing::on_mouse_drag() {
    mechanics::follow_pointer(*this, x, y);
    // Must come after the follow, which can carry the spoon outside the rectangle; the clamp then
    // brings it back.
    mechanics::clamp_flat(transform(), kStirRect);
    engine::set_active(mixing_water_particle, true);
}

// No rest position: the spoon stays where it is let go.
void spoon_mixing::on_mouse_up() {
    engine::set_active(mixing_water_particle, false);
    // The sound is started by a stir, not by the press, so after a release it stays silent until
    // the spoon next enters the stir area.
    engine::stop(mixingsnd);
}

void spoon_mixing::on_trigger_enter(engine::BoxCollider& other) {
    if (other.game_object().name() != stir_area.name() || name() != stirring_spoon.name()) return;
    count += 1;
    alphaLevel += kAlphaStep;
    cup_powder->sprite().color = engine::Color::white(alphaLevel);
    // Called after the count has gone up, so the tenth entry is seen as 10 in the same call.
    nextscene();
    engine::play(mixingsnd);
}

void spoon_mixing::nextscene() {
    // Equality, not "at least": an eleventh entry cannot start the finishing sequences a second
    // time.
    if (count != kStirsToComplete) return;
    stirring_spoon->script<mechanics::spoonmove_aftermixing>().set_enabled(true);
    cup->script<mechanics::cupmove_after_mixing_brox>().set_enabled(true);
    corn->script<mechanics::Obj_Movement>().set_enabled(true);
    scoop->script<mechanics::Obj_Movement>().set_enabled(true);
    game_object().collider().enabled = false;
    start(fade_layer_on());
    engine::set_active(complete_mix_water, true);
    start(this_sprite());
    engine::play(tool_enter_move);
}

// Counted from the tenth stir, the layer shows at 2 s and goes at 10 s.
engine::Routine spoon_mixing::fade_layer_on() {
    co_await engine::wait(2.0f);
    engine::set_active(fade_layer, true);
    start(fade_layer_off());
}

engine::Routine spoon_mixing::fade_layer_off() {
    co_await engine::wait(8.0f);
    engine::set_active(fade_layer, false);
}

// Times add up from the tenth stir: the spoon's sprite is hidden at 1 s, `level` plays at 1.5 s
// and `move2` at 5.5 s. Only the sprite is switched off, and the routine runs on.
engine::Routine spoon_mixing::this_sprite() {
    co_await engine::wait(1.0f);
    game_object().sprite().enabled = false;
    co_await engine::wait(0.5f);
    engine::play(level);
    co_await engine::wait(4.0f);
    engine::play(move2);
}

}  // namespace activator_foam
