// The settled toothpaste tube's press target: one press squeezes the paste, which fills the plate
// frame by frame while the mixing spoon glides in; once the paste is full the tube turns and leaves.
#pragma once

#include "engine/behaviour.hpp"

namespace toothpaste_colour {

class toothpaste_click final : public engine::Behaviour {
public:
    engine::GameObject* toothpasete_push_layers = nullptr;
    float alpha_speed = 0;  // paste alpha added every frame
    engine::GameObject* hand_Pointing2_for_toothpast = nullptr;
    engine::AudioSource* toothpaste_sound = nullptr;
    engine::AudioSource* move2 = nullptr;

    // The tube has been pressed. The press target's own, so a recipe made again waits for a new press.
    bool e = false;

    void bind(engine::Binder& b) override;
    void on_update() override;
    void on_mouse_down() override;

    engine::Routine tooth_soundd_off();

private:
    engine::ObjectRef tube{*this, "toothpaste-1"};
    engine::ObjectRef figure_tip{*this, "toothpaste-3"};
    engine::ObjectRef paste{*this, "bowl_toothpaste"};
    engine::ObjectRef spoon{*this, "chamach1"};
};

}  // namespace toothpaste_colour
