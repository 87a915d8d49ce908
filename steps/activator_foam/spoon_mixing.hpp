// The stirring spoon. Dragged, it is kept in a small rectangle over the cup; every entry of the
// spoon into the cup's stir area is one stir and makes the powder in the cup a tenth more
// transparent. The 10th stir finishes the borax water and brings in the cornstarch box and scoop.
#pragma once

#include <cstdint>

#include "engine/behaviour.hpp"

namespace activator_foam {

class spoon_mixing final : public engine::Behaviour {
public:
    float x = 0;
    float y = 0;
    std::int32_t count = 0;
    float alphaLevel = 1;

    engine::GameObject* fade_layer = nullptr;
    engine::GameObject* mixing_water_particle = nullptr;
    engine::GameObject* complete_mix_water = nullptr;
    engine::AudioSource* spoon_snd = nullptr;
    engine::AudioSource* mixingsnd = nullptr;
    engine::AudioSource* tool_enter_move = nullptr;
    engine::AudioSource* level = nullptr;
    engine::AudioSource* move2 = nullptr;

    void bind(engine::Binder& b) override;
    void on_update() override;
    void on_mouse_down() override;
    void on_mouse_drag() override;
    void on_mouse_up() override;
    void on_trigger_enter(engine::BoxCollider& other) override;

    // The 10th stir finishes the step.
    void nextscene();
    engine::Routine fade_layer_on();
    engine::Routine fade_layer_off();
    engine::Routine this_sprite();

private:
    engine::ObjectRef stirring_spoon{*this, "spoon mixing"};
    engine::ObjectRef stir_area{*this, "whater decrease alpha coll"};
    engine::ObjectRef cup_powder{*this, "powder cup mix anm 1"};
    engine::ObjectRef cup{*this, "cup"};
    engine::ObjectRef corn{*this, "corn"};
    engine::ObjectRef scoop{*this, "spoon2"};
};

}  // namespace activator_foam
