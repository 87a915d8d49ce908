// Recipe 2's water glass, carried over the plate: there it settles and pours, the water spreads on
// the plate and the toothpaste tube comes in. The water sounds follow each release of the settled
// glass.
#pragma once

#include "engine/behaviour.hpp"

namespace toothpaste_colour {

class glass_for_plate_drag final : public engine::Behaviour {
public:
    float x = 0;
    float y = 0;
    engine::GameObject* Shadow = nullptr;
    engine::GameObject* fall_water_particle = nullptr;
    engine::GameObject* glass_for_plate_2 = nullptr;
    engine::AudioSource* pick_out_tool = nullptr;
    engine::AudioSource* pick_up_tool = nullptr;
    engine::AudioSource* particles_sparkle = nullptr;
    engine::AudioSource* watersnd = nullptr;
    engine::AudioSource* tool_enter_move = nullptr;
    engine::AudioSource* spoon_or_plate_move = nullptr;

    void bind(engine::Binder& b) override;
    void on_update() override;
    void on_mouse_down() override;
    void on_mouse_drag() override;
    void on_mouse_up() override;

    engine::Routine water_soundd();

private:
    bool placed();

    engine::ObjectRef glass{*this, "glass-for-plate-1"};
    engine::ObjectRef indicator{*this, "glass-for-plate-indicator"};
    engine::ObjectRef bowl_water{*this, "bowl_water"};
    engine::ObjectRef toothpaste{*this, "toothpaste-1"};
};

}  // namespace toothpaste_colour
