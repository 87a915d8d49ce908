// The first empty sugar spoon, the first tool of recipe 3. Dragged onto the sugar plate it scoops
// at once, still under the finger: it gives way to the first full spoon and the heap on the plate
// shrinks. Let go anywhere else, it glides back to its place.
#pragma once

#include "engine/behaviour.hpp"

namespace sugar_soap {

class three_empty_spoon_sugar_drag final : public engine::Behaviour {
public:
    // The first full spoon, inactive until the scoop.
    engine::GameObject* spoon_trigger = nullptr;
    engine::AudioSource* pick_snd = nullptr;
    engine::AudioSource* leave_snd = nullptr;
    engine::GameObject* finger_indicator_1 = nullptr;

    void bind(engine::Binder& b) override;
    void on_start() override;
    void on_update() override;
    void on_mouse_down() override;
    void on_mouse_drag() override;
    void on_mouse_up() override;

    engine::Routine tool_entersnd();

private:
    float x = 0;
    float y = 0;
    engine::ObjectRef plate_heap{*this, "sugar-in-sugar-plate"};
};

}  // namespace sugar_soap
