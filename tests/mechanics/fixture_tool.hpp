// A draggable tool made only for the tests of the shared core. It is built like the game's tools,
// from the helpers of mechanics/draggable.hpp, in the order a tool's step gives them: a placement
// window on its position, a trigger check with "target", a pour position below the window, the pour-animation hold with a placed
// sound and a pouring-sound sequence, an indicator, a shadow, a rest position. Fields of the test
// scene switch on the variations that only some tools have.
#pragma once

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "mechanics/draggable.hpp"
#include "mechanics/motion_scripts.hpp"

namespace testing_support {

struct fixture_tool : engine::Behaviour {
    static constexpr mechanics::Window kWindow{mechanics::Coords::world, -1.6f, 3, 3.4f, 5};
    static constexpr engine::Vec3 kPour{-1.3f, 3.34f, 0};
    static constexpr engine::Vec3 kRest{-2.21f, -0.47f, 0};
    static constexpr mechanics::Rect kClamp{-0.5f, 1.13f, 1.73f, 3};

    float x = 0, y = 0;
    engine::AudioSource* pick_up = nullptr;
    engine::AudioSource* put_down = nullptr;
    engine::AudioSource* placed = nullptr;
    engine::AudioSource* pouring = nullptr;
    engine::AudioSource* step = nullptr;     // played every time the step runs
    engine::AudioSource* touched = nullptr;  // played when the trigger check holds
    engine::GameObject* shadow = nullptr;
    // Variations.
    float screen_offset = 0;
    bool local_window = false;
    bool local_rest = false;
    bool hold = true;              // pour-animation hold
    bool close_on_pour = false;    // the step makes the tool unpickable
    bool clamp = false;            // kept in kClamp while dragged, and no rest position
    bool attention = false;        // rest recorded at start; its glass_effects paused while dragged
    engine::Vec3 start_position{};

    engine::ObjectRef indicator{*this, "tool indicator"};

    void bind(engine::Binder& b) override {
        b.field("x", x);
        b.field("y", y);
        b.field("pick_up", pick_up);
        b.field("put_down", put_down);
        b.field("placed", placed);
        b.field("pouring", pouring);
        b.field("step", step);
        b.field("touched", touched);
        b.field("shadow", shadow);
        b.field("screen_offset", screen_offset);
        b.field("local_window", local_window);
        b.field("local_rest", local_rest);
        b.field("hold", hold);
        b.field("close_on_pour", close_on_pour);
        b.field("clamp", clamp);
        b.field("attention", attention);
    }

    mechanics::Window window() const {
        mechanics::Window w = kWindow;
        w.coords = local_window ? mechanics::Coords::local : mechanics::Coords::world;
        return w;
    }
    mechanics::Place rest() const {
        if (attention) return {mechanics::Coords::world, start_position};
        return {local_rest ? mechanics::Coords::local : mechanics::Coords::world, kRest};
    }
    engine::GameObject& pour_animation() { return game_object(); }

    void on_start() override { start_position = transform().position(); }

    void on_update() override {
        mechanics::store_pointer(*this, x, y);
        if (mechanics::in_window(transform(), window())) pour();
    }

    void pour() {
        transform().set_position(kPour);
        pour_animation().animator().enabled = true;
        mechanics::show_sprite(shadow, false);
        mechanics::show_sprite(*indicator, false);
        if (close_on_pour) game_object().collider().enabled = false;
        engine::play(step);
    }

    void on_trigger_enter(engine::BoxCollider& other) override {
        if (mechanics::trigger_check(*this, other, "target", "tool")) engine::play(touched);
    }

    void on_mouse_down() override { engine::play(pick_up); }

    void on_mouse_drag() override {
        mechanics::follow_pointer(*this, x, y, screen_offset);
        if (clamp) mechanics::clamp_flat(transform(), kClamp);
        mechanics::show_sprite(shadow, false);
        if (attention) mechanics::pause_attention(game_object().script<mechanics::glass_effects>());
        if (hold && mechanics::hold_if_poured(transform(), pour_animation(), kPour)) return;
        mechanics::show_sprite(*indicator, true);
    }

    void on_mouse_up() override {
        if (!clamp) mechanics::put(transform(), rest());
        mechanics::show_sprite(shadow, true);
        const bool held = hold && mechanics::hold_if_poured(transform(), pour_animation(), kPour);
        if (held) {
            mechanics::show_sprite(shadow, false);
            engine::play(placed);
            start(pour_sound());
        }
        if (attention) mechanics::resume_attention_if_home(game_object().script<mechanics::glass_effects>(), start_position);
        mechanics::show_sprite(*indicator, false);
        if (!held) engine::play(put_down);
    }

    engine::Routine pour_sound() {
        co_await engine::wait(0.7f);
        engine::play(pouring);
    }
};

}  // namespace testing_support
