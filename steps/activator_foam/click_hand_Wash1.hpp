// The press target of the hand-wash bottle. The first press pumps foam into the plate and, three
// seconds later, asks for a second press; the second press pumps again, sends the bottle away and
// brings in the glue bottle of the scene's glue step.
#pragma once

#include "engine/behaviour.hpp"

namespace activator_foam {

class click_hand_Wash1 final : public engine::Behaviour {
public:
    // Pressed once and ready for the second press.
    bool a = false;

    engine::GameObject* hand_Pointing2_for_handwash = nullptr;
    engine::AudioSource* click = nullptr;
    engine::AudioSource* spray = nullptr;
    engine::AudioSource* move2 = nullptr;
    engine::AudioSource* toolselect = nullptr;

    void bind(engine::Binder& b) override;
    void on_mouse_down() override;

    engine::Routine again_click();
    engine::Routine sprayy();
    engine::Routine outt();

private:
    void show_pointing_hand(bool on);

    engine::ObjectRef foam{*this, "bowl_handwashfoam"};
    engine::ObjectRef hand_wash{*this, "hand-wash"};
    engine::ObjectRef glue_drag{*this, "glue drag"};
};

}  // namespace activator_foam
