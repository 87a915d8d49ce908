// The cornstarch scoop. It becomes pickable once it rests exactly at its place beside the plate;
// carried over the plate it is held there and tips, its heap shrinks, cornstarch falls onto the
// plate, and the shaving-foam can comes in.
#pragma once

#include "engine/behaviour.hpp"

namespace activator_foam {

class spoon2_drag final : public engine::Behaviour {
public:
    float x = 0;
    float y = 0;

    engine::GameObject* corn_fall_inplate_particle = nullptr;
    engine::GameObject* corn_fall_inplate_particle2 = nullptr;
    engine::AudioSource* tool_select = nullptr;
    engine::AudioSource* back_tool1 = nullptr;
    engine::AudioSource* archive = nullptr;
    engine::AudioSource* powder_snddd = nullptr;
    engine::AudioSource* tool_enter = nullptr;

    void bind(engine::Binder& b) override;
    void on_update() override;
    void on_mouse_down() override;
    void on_mouse_drag() override;
    void on_mouse_up() override;

    engine::Routine bowl_cornstarch();
    engine::Routine powder_sndddd();

private:
    // Sent away: its leaving motion is on, and from then on it ignores the finger.
    bool leaving();
    void let_go_on_its_way();
    engine::ObjectRef scoop{*this, "spoon2"};
    engine::ObjectRef scoop_borax{*this, "scoop_borax"};
    engine::ObjectRef shaving_foam_can{*this, "shaving-foam"};
    engine::ObjectRef cornstarch_layer{*this, "bowl_cornstarch"};
    engine::ObjectRef scoop_indicator{*this, "spoon2 indicator"};
};

}  // namespace activator_foam
