// A jar of toppings on the shelf under the mat. Pressed, it puts a topping in the child's
// fingers (a different colour each time); the topping follows the finger, and let go over the
// slime it sticks there, elsewhere it drops back into the jar. Glitter is shaken: while the
// finger holds it over the slime it sprinkles flecks as it goes.
#pragma once

#include "engine/actions.hpp"
#include "engine/behaviour.hpp"
#include "play/decorations.hpp"

struct squishy_slime;

struct topping_jar : engine::Behaviour {
    play::Topping kind = play::Topping::bead;
    engine::GameObject* slime = nullptr;  // the object that carries squishy_slime
    engine::AudioSource* pick = nullptr;
    engine::AudioSource* stick = nullptr;
    engine::AudioSource* back = nullptr;
    engine::AudioSource* sprinkle = nullptr;

    void bind(engine::Binder& b) override;
    void on_update() override;
    void on_mouse_down() override;
    void on_mouse_drag() override;
    void on_mouse_up() override;

private:
    squishy_slime* the_slime();
    std::uint32_t picked_ = 0;
    float wiggle_ = 0;          // the jar's little hop when a topping is taken, fading out
    double next_fleck_ = 0;
    double next_tinkle_ = 0;
};
