// The second empty sugar spoon, which takes the first full spoon's place once that one has poured.
// It scoops as the first did and gives way to the second full spoon; the heap on the plate shrinks
// to its last bit.
#pragma once

#include "engine/behaviour.hpp"

namespace sugar_soap {

class three_empty_spoon_sugar_drag_1 final : public engine::Behaviour {
public:
    engine::AudioSource* pick_snd = nullptr;
    engine::AudioSource* leave_snd = nullptr;
    // The second full spoon, inactive until the scoop.
    engine::GameObject* spoon_trigger_2 = nullptr;
    engine::GameObject* finger_indicator_1 = nullptr;

    void bind(engine::Binder& b) override;
    void on_start() override;
    void on_update() override;
    void on_mouse_down() override;
    void on_mouse_drag() override;
    void on_mouse_up() override;

private:
    float x = 0;
    float y = 0;
    engine::ObjectRef plate_heap{*this, "sugar-in-sugar-plate"};
};

}  // namespace sugar_soap
