// The water glass, the first tool of its scene. Carried over the cup it is held there tipped; the
// water in it turns into a falling stream, the cup fills, and a few seconds later the glass leaves
// while the cup, the borax spoon and the powder box come in.
#pragma once

#include "engine/behaviour.hpp"

namespace activator_foam {

class glass_drag final : public engine::Behaviour {
public:
    float x = 0;
    float y = 0;
    // Where the glass stood when the scene began: its rest position.
    engine::Vec3 initialPos{};

    engine::GameObject* glass_Shadow = nullptr;
    engine::GameObject* water_particle = nullptr;
    engine::AudioSource* select_tool_sound = nullptr;
    engine::AudioSource* up_sound = nullptr;
    engine::AudioSource* archive = nullptr;
    engine::AudioSource* water_snd = nullptr;
    engine::AudioSource* move2 = nullptr;
    engine::AudioSource* tool_enter_move = nullptr;

    void bind(engine::Binder& b) override;
    void on_start() override;
    void on_update() override;
    void on_mouse_down() override;
    void on_mouse_drag() override;
    void on_mouse_up() override;

    engine::Routine water_fall();
    engine::Routine water_fall_close();
    engine::Routine glass_move();
    engine::Routine water_sndd();

private:
    // Sent away by `glass_move`: its Obj_Movement is on.
    bool leaving();
    void let_go_on_its_way();

    engine::ObjectRef glass{*this, "glass"};
    engine::ObjectRef glass_indicator{*this, "glass-indicator"};
    engine::ObjectRef water{*this, "water"};
    engine::ObjectRef stream{*this, "water_fall"};
    engine::ObjectRef cup_water{*this, "cup water"};
    engine::ObjectRef cup{*this, "cup"};
    engine::ObjectRef spoon{*this, "spoon"};
    engine::ObjectRef powder_box{*this, "powder box"};
};

}  // namespace activator_foam
