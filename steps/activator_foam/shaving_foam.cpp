// The shaving-foam can's handlers and timed sequences, in the order its spray goes.
#include "steps/activator_foam/shaving_foam.hpp"

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "mechanics/draggable.hpp"
#include "mechanics/motion_scripts.hpp"

namespace activator_foam {

namespace {
// Over the plate.
constexpr mechanics::Window kWindow{mechanics::Coords::world, -4.62f, -1.54f, 1.54f, 5};
constexpr engine::Vec3 kPour{-3.32f, 2.6f, 0};  // local
constexpr mechanics::Place kRest{mechanics::Coords::local, {-1.08f, -0.71f, 0}};
constexpr engine::Vec3 kCapAfterSpray{0.2042f, 2.3f, 0};  // local, on the cap
}  // namespace

void shaving_foam::bind(engine::Binder& b) {
    b.field("shaving_foam_indicator", shaving_foam_indicator);
    b.field("clicksnd", clicksnd);
    b.field("backsnd", backsnd);
    b.field("lingling", lingling);
    b.field("spray", spray);
    b.field("move_out", move_out);
}

// The can is not moved here: the window test only sets fit_position, and the next on_mouse_drag
// places the can and starts the spray.
void shaving_foam::on_update() {
    mechanics::store_pointer(*this, x, y);
    if (!mechanics::in_window(transform(), kWindow)) return;
    fit_position = true;
    engine::set_active(shaving_foam_indicator, false);
}

void shaving_foam::on_mouse_down() { engine::play(clicksnd); }

void shaving_foam::on_mouse_drag() {
    // One spray: held on, the can sprays once and then goes with its leaving motion.
    if (leaving()) return;
    mechanics::follow_pointer(*this, x, y);
    if (fit_position) {
        transform().set_local_position(kPour);
        // The running animator makes leaving() true, so the next drag event returns early and
        // rotaion_anm_off is not started twice.
        game_object().animator().enabled = true;
        game_object().collider().enabled = false;
        start(rotaion_anm_off());
    } else {
        engine::set_active(shaving_foam_indicator, true);
    }
}

void shaving_foam::on_mouse_up() {
    // A can already spraying or leaving is not put back at rest; the release only hides the
    // indicator and plays the placed sound.
    if (leaving()) {
        engine::set_active(shaving_foam_indicator, false);
        return engine::play(lingling);
    }
    // The can held at its spraying place stays there.
    if (transform().local_position().x != kPour.x && transform().position().y != kPour.y) mechanics::put(transform(), kRest);
    engine::set_active(shaving_foam_indicator, false);
    engine::play(fit_position ? lingling : backsnd);
}

// Two stages are covered: the animator runs during the first two seconds of the spray, and
// shavefoam_after_fall is on afterwards.
bool shaving_foam::leaving() {
    return game_object().animator().enabled || can->script<mechanics::shavefoam_after_fall>().enabled();
}

engine::Routine shaving_foam::rotaion_anm_off() {
    co_await engine::wait(2.0f);
    // The animator goes off and shavefoam_after_fall comes on with no wait between them. A wait
    // put in here would leave leaving() false for a while, and a drag could start a second spray.
    game_object().animator().enabled = false;
    cap->transform().set_local_position(kCapAfterSpray);
    foam_in_plate->animator().enabled = true;
    can->script<mechanics::shavefoam_rotate_afterfal>().set_enabled(true);
    can->script<mechanics::shavefoam_after_fall>().set_enabled(true);
    hand_wash->script<mechanics::Obj_Movement>().set_enabled(true);
    start(spry());
}

// Started two seconds after the can is placed, so counted from the placing the spray sounds from
// 2.6 s to 4.1 s and move_out plays at 5.5 s.
engine::Routine shaving_foam::spry() {
    co_await engine::wait(0.6f);
    engine::play(spray);
    co_await engine::wait(1.5f);
    engine::stop(spray);
    co_await engine::wait(1.4f);
    engine::play(move_out);
}

}  // namespace activator_foam
