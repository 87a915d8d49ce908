// The pump's press and release, and the soap flag it raises while it is held down.
#include "steps/sugar_soap/three_hand_soap_cap.hpp"

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "engine/runtime.hpp"
#include "steps/sugar_soap/local_motion.hpp"
#include "tween/tween.hpp"

namespace sugar_soap {

namespace {
constexpr float kPumpTime = 0.3f;
}

void three_hand_soap_cap::bind(engine::Binder& binder) {
    binder.field("soap_fall", soap_fall);
    binder.field("click_snd", click_snd);
    binder.field("fall_snd", fall_snd);
    binder.field("hand_indicator", hand_indicator);
}

void three_hand_soap_cap::on_update() {
    // Soap runs only once the pump has gone all the way down while it is still held, and stops
    // once it has been let go and has left the bottom.
    const bool down = engine::same_position(transform().local_position(), kPumpDown);
    if (down && b) {
        soap_layer1_opesity = true;
        engine::set_active(soap_fall, true);
    }
    if (!down && !b) {
        soap_layer1_opesity = false;
        engine::set_active(soap_fall, false);
    }
}

void three_hand_soap_cap::on_mouse_down() {
    // A press goes down from wherever the pump is, even on its way back up from a tap.
    tween::stop(game_object());
    move_local(game_object(), kPumpDown, kPumpTime, 0);
    b = true;
    pressed_at = rt().time();
    engine::play(click_snd);
    fallsnd_run = start(fallsnd());
    engine::set_active(hand_indicator, false);
}

// Let go, the pump comes up. A tap let go before the pump has got to the bottom still shows a
// whole dip and is heard whole: the pump goes on down to the bottom before it comes up (no soap
// runs: it is no longer held there), and its click is left to ring out.
void three_hand_soap_cap::on_mouse_up() {
    const float held = float(rt().time() - pressed_at);
    const bool tap = held < kPumpTime;
    const bool bottom = engine::same_position(transform().local_position(), kPumpDown);
    move_local(game_object(), kPumpUp, kPumpTime, tap && !bottom ? kPumpTime - held : 0);
    b = false;
    engine::stop(fall_snd);
    if (!tap) engine::stop(click_snd);
    stop(fallsnd_run);
    engine::set_active(hand_indicator, true);
}

engine::Routine three_hand_soap_cap::fallsnd() {
    co_await engine::wait(0.6f);
    engine::play(fall_snd);
}

}  // namespace sugar_soap
