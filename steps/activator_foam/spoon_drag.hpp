// The borax spoon, a tool from five seconds after the powder box poured. Carried over the cup it is
// held there and tips: its heap shrinks, powder falls into the cup, the spoon starts to leave and
// the stirring spoon comes in. Its window is on its position relative to its parent.
#pragma once

#include "engine/behaviour.hpp"

namespace activator_foam {

class spoon_drag final : public engine::Behaviour {
public:
    float x = 0;
    float y = 0;

    engine::GameObject* spoon_indicator = nullptr;
    engine::GameObject* powder_fall_inglass_particle = nullptr;
    engine::GameObject* powder_fall_inglass_particle2 = nullptr;
    engine::AudioSource* slect_toolsnd = nullptr;
    engine::AudioSource* up_sound = nullptr;
    engine::AudioSource* archive = nullptr;
    engine::AudioSource* powder_sounds = nullptr;
    engine::AudioSource* tool_out = nullptr;
    engine::AudioSource* tool_enter2 = nullptr;

    void bind(engine::Binder& b) override;
    void on_update() override;
    void on_mouse_down() override;
    void on_mouse_drag() override;
    void on_mouse_up() override;

    engine::Routine brox_fall_in_cup();
    engine::Routine anm_off();
    engine::Routine powder_sndds();

private:
    // Sent away: its leaving motion is on, and from then on it ignores the finger.
    bool leaving();
    void let_go_on_its_way();
    engine::ObjectRef spoon{*this, "spoon"};
    engine::ObjectRef borax_heap{*this, "borax in spoon"};
    engine::ObjectRef stirring_spoon{*this, "spoon mixing"};
    engine::ObjectRef cup_powder{*this, "powder cup mix anm 1"};
};

}  // namespace activator_foam
