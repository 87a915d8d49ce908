// The tube's handlers, its settling over the plate and the pointing hand that follows.
#include "steps/toothpaste_colour/toothpasete_drag.hpp"

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "mechanics/draggable.hpp"

namespace toothpaste_colour {

namespace {
// Over the plate.
constexpr mechanics::Window kWindow{mechanics::Coords::local, 1.1f, 4.44f, 8.07f, 10.89f};
// Inside the window: the tube settles again on every frame until it is sent away.
constexpr mechanics::Place kPour{mechanics::Coords::local, {2.415778f, 9.083241f, 0}};
constexpr mechanics::Place kRest{mechanics::Coords::local, {2.46f, 2.58f, 0}};
}  // namespace

void toothpasete_drag::bind(engine::Binder& b) {
    b.field("hand_Pointing2_for_toothpaste", hand_Pointing2_for_toothpaste);
    b.field("tool_select", tool_select);
    b.field("back_tool_1", back_tool_1);
    b.field("lingling", lingling);
}

void toothpasete_drag::on_update() {
    mechanics::store_pointer(*this, x, y);
    if (!mechanics::in_window(transform(), kWindow)) return;
    const bool settling_now = !t;
    mechanics::put(transform(), kPour);
    t = true;
    this_Animator();
    mechanics::show_sprite(*indicator, false);
    game_object().collider().enabled = false;
    // Only when it first settles: switched on again on every later frame, the press target could be
    // pressed again after the press that turned it off, for as long as the tube stays over the plate.
    if (settling_now) press_target->collider().enabled = true;
}

void toothpasete_drag::this_Animator() {
    if (!t) return;
    game_object().animator().enabled = true;
    start(hand_Pointing2_toothpaste());
}

void toothpasete_drag::on_mouse_down() { engine::play(tool_select); }

void toothpasete_drag::on_mouse_drag() {
    mechanics::follow_pointer(*this, x, y);
    mechanics::show_sprite(*indicator, true);
    mechanics::show_sprite(game_object(), false);
    show_squeezing_figure(true);
    if (placed()) {
        mechanics::put(transform(), kPour);
        mechanics::show_sprite(*indicator, false);
    }
}

void toothpasete_drag::on_mouse_up() {
    mechanics::put(transform(), kRest);
    mechanics::show_sprite(game_object(), true);
    show_squeezing_figure(false);
    if (placed()) {
        mechanics::put(transform(), kPour);
        mechanics::show_sprite(*indicator, false);
        mechanics::show_sprite(game_object(), false);
        show_squeezing_figure(true);
        engine::play(lingling);
    }
    mechanics::show_sprite(*indicator, false);
    if (!placed()) engine::play(back_tool_1);
}

engine::Routine toothpasete_drag::hand_Pointing2_toothpaste() {
    co_await engine::wait(1.5f);
    mechanics::show_sprite(hand_Pointing2_for_toothpaste, true);
    if (hand_Pointing2_for_toothpaste) hand_Pointing2_for_toothpaste->animator().enabled = true;
}

bool toothpasete_drag::placed() { return game_object().animator().enabled; }

void toothpasete_drag::show_squeezing_figure(bool on) {
    mechanics::show_sprite(*press_target, on);
    mechanics::show_sprite(*figure_tip, on);
}

}  // namespace toothpaste_colour
