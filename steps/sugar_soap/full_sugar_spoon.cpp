// The full sugar spoon's handlers, its pour and its timed sequences, read from its row.
#include "steps/sugar_soap/full_sugar_spoon.hpp"

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "mechanics/draggable.hpp"
#include "mechanics/motion_scripts.hpp"
#include "steps/sugar_soap/local_motion.hpp"
#include "steps/sugar_soap/press_and_return.hpp"
#include "tween/tween.hpp"

namespace sugar_soap {

namespace {
// The spoon tips a little as it pours.
constexpr float kPourTurn = 2.336f;
constexpr float kPourTurnTime = 0.7f;
// The sugar leaves the spoon for the bowl from 1 s to 6 s after the drop.
constexpr float kSugarDelay = 1;
constexpr float kSugarTime = 5;
// Then the spoon swings away, from 5.1 s to 7.1 s.
constexpr float kAwayDelay = 5.1f;
constexpr float kAwayTime = 2;
// A full spoon let go where it does not belong goes back in 0.2 s.
constexpr float kFullSpoonBack = 0.2f;
}  // namespace

full_sugar_spoon::full_sugar_spoon(const FullSpoonKind& kind) : kind_(kind), sugar_in_spoon(*this, kind.spoon_heap) {
    if (!kind.plate.empty()) sugar_plate.emplace(*this, kind.plate);
    if (!kind.next_tool.empty()) next_tool.emplace(*this, kind.next_tool);
}

void full_sugar_spoon::bind(engine::Binder& b) {
    b.field("archive_snd", archive_snd);
    b.field("pick_snd", pick_snd);
    b.field("leave_snd", leave_snd);
    b.field("fixpos_snd", fixpos_snd);
    b.field("powder_snd", powder_snd);
    if (!kind_.cheer.empty()) b.field(kind_.cheer, cheer_snd);
    b.field(kind_.then_sound, then_snd);
    places.bind(b);
    b.field("sugar_fall_particle", sugar_fall_particle);
    if (!kind_.next_spoon.empty()) b.field(kind_.next_spoon, next_spoon);
    b.field("finger_indicator_1", finger_indicator_1);
    if (!kind_.next_tool_hint.empty()) b.field(kind_.next_tool_hint, next_tool_hint);
}

void full_sugar_spoon::on_start() {
    engine::play(archive_snd);
    start(indicator());
}

void full_sugar_spoon::on_update() {
    mechanics::store_pointer(*this, x, y);
    const engine::Vec3 at = transform().local_position();
    // Its animation brings it up from the plate and ends exactly at its rest.
    if (engine::same_position(at, places.rest())) game_object().animator().enabled = false;
    if (engine::same_position(at, kind_.put_away_at) && !game_object().collider().enabled) {
        game_object().set_active(false);
        engine::set_active(next_spoon, true);
    }
    if (!game_object().active()) engine::set_active(finger_indicator_1, false);
}

// Caught while it still rises from the plate, or as it glides back to its rest, the spoon comes
// away with the finger: its rise or its glide ends there instead of holding it on its way.
void full_sugar_spoon::on_mouse_down() {
    game_object().animator().enabled = false;
    tween::stop(game_object());
    picked_up(pick_snd, finger_indicator_1);
}

void full_sugar_spoon::on_mouse_drag() { mechanics::follow_pointer(*this, x, y); }

// Let go outside its drop window, a spoon already held over the bowl stays; any other goes back
// to its rest.
void full_sugar_spoon::on_mouse_up() {
    if (mechanics::in_window(transform(), places.drop_window())) return pour();
    if (engine::same_position(transform().local_position(), places.fix())) return;
    sent_back(game_object(), places.rest(), kFullSpoonBack, leave_snd, finger_indicator_1);
}

// The drop: the spoon held at its place over the bowl, never to be picked up again, tipping, the
// grains falling and the sugar moving from its heap to the bowl's.
void full_sugar_spoon::pour() {
    transform().set_local_position(places.fix());
    game_object().collider().enabled = false;
    // Its step is done: its hint goes.
    engine::set_active(finger_indicator_1, false);
    rotate_local(game_object(), kPourTurn, kPourTurnTime, 0);
    engine::set_active(sugar_fall_particle, true);
    scale_local(*sugar_in_spoon, {0, 0, 0}, kSugarTime, kSugarDelay);
    scale_local(*sugar_in_bowl, {kind_.bowl_heap, kind_.bowl_heap, kind_.bowl_heap}, kSugarTime, kSugarDelay);
    move_local(game_object(), kind_.swings_to, kAwayTime, kAwayDelay, kInBack);
    if (sugar_plate) move_local(**sugar_plate, kind_.plate_to, kAwayTime, kAwayDelay, kInBack);
    if (next_tool) (*next_tool)->script<mechanics::Obj_Movement>().set_enabled(true);
    engine::play(fixpos_snd);
    start(powdersnd());
    if (!kind_.next_tool_hint.empty()) start(indicator1());
}

engine::Routine full_sugar_spoon::indicator() {
    co_await engine::wait(1.5f);
    // A spoon poured already (within the 1.5 s) needs no hint.
    if (game_object().collider().enabled) engine::set_active(finger_indicator_1, true);
}

engine::Routine full_sugar_spoon::powdersnd() {
    co_await engine::wait(0.6f);
    engine::play(powder_snd);
    co_await engine::wait(4.0f);
    engine::stop(powder_snd);
    engine::play(cheer_snd);
    co_await engine::wait(kind_.then_after);
    engine::play(then_snd);
}

engine::Routine full_sugar_spoon::indicator1() {
    co_await engine::wait(8.5f);
    engine::set_active(next_tool_hint, true);
}

}  // namespace sugar_soap
