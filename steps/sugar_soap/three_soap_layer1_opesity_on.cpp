// The soap layer's ramp and the end of the soap step.
#include "steps/sugar_soap/three_soap_layer1_opesity_on.hpp"

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "mechanics/motion_scripts.hpp"
#include "steps/sugar_soap/local_motion.hpp"
#include "steps/sugar_soap/three_hand_soap_cap.hpp"

namespace sugar_soap {

namespace {
// A fixed step a frame: full after 334 frames of running soap.
constexpr float kSoapPerFrame = 0.003f;
constexpr engine::Vec3 kPumpLocked{0.125f, 2.951f, 0};
constexpr engine::Vec3 kBottleGone{-6.83f, 1.87f, 0};
}  // namespace

void three_soap_layer1_opesity_on::bind(engine::Binder& b) {
    b.field("soap_fall", soap_fall);
    b.field("fall_snd", fall_snd);
    b.field("fantastic_snd", fantastic_snd);
    b.field("spoon_snd", spoon_snd);
    b.field("hand_indicator", hand_indicator);
}

void three_soap_layer1_opesity_on::on_update() {
    engine::SpriteRenderer& layer = game_object().sprite();
    const bool soap_layer1_opesity = pump->script<three_hand_soap_cap>().soap_layer1_opesity;
    if (soap_layer1_opesity) {
        layer.color = engine::Color::white(layer.color.a + kSoapPerFrame);
        game_object().animator().enabled = true;
        if (layer.color.a >= 1) complete();
    }
    if (!soap_layer1_opesity) game_object().animator().enabled = false;
    if (layer.color.a >= 1) engine::set_active(hand_indicator, false);
}

// Runs again on every frame the pump is still held once the layer is full: each action gives the
// same result when repeated, except the praise, which is heard once.
void three_soap_layer1_opesity_on::complete() {
    pump->collider().enabled = false;
    engine::set_active(soap_fall, false);
    game_object().animator().enabled = false;
    move_local(*pump, kPumpLocked, 0.3f, 0);
    // Only in the first such frame is the pump still at the bottom.
    if (engine::same_position(pump->transform().local_position(), kPumpDown))
        move_local(*bottle, kBottleGone, 1.5f, 0, kInBack);
    mixing_spoon->script<mechanics::Obj_Movement>().set_enabled(true);
    engine::stop(fall_snd);
    if (praised) return;
    praised = true;
    engine::play(fantastic_snd);
    start(spoonsndd());
}

engine::Routine three_soap_layer1_opesity_on::spoonsndd() {
    co_await engine::wait(2.2f);
    engine::play(spoon_snd);
}

}  // namespace sugar_soap
