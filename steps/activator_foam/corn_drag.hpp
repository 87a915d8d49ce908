// The cornstarch box. Carried over the scoop it is held there pouring: the heap in the scoop grows,
// powder falls from the box, and the box, the scoop and the plate start their motions. The first
// drag after the pour makes the box unpickable.
#pragma once

#include "engine/behaviour.hpp"

namespace activator_foam {

class corn_drag final : public engine::Behaviour {
public:
    float x = 0;
    float y = 0;

    engine::GameObject* corn_particle = nullptr;
    engine::AudioSource* click3 = nullptr;
    engine::AudioSource* back = nullptr;
    engine::AudioSource* archive = nullptr;
    engine::AudioSource* add_powder = nullptr;
    engine::AudioSource* tool_enter = nullptr;

    void bind(engine::Binder& b) override;
    void on_update() override;
    void on_mouse_down() override;
    void on_mouse_drag() override;
    void on_mouse_up() override;

    engine::Routine corn_particle_off();
    engine::Routine sound();

private:
    // Sent away: its leaving motion is on, and from then on it ignores the finger.
    bool leaving();
    void let_go_on_its_way();
    engine::ObjectRef corn{*this, "corn"};
    engine::ObjectRef corn_indicator{*this, "corn indicator"};
    engine::ObjectRef scoop_borax{*this, "scoop_borax"};
    engine::ObjectRef scoop{*this, "spoon2"};
    engine::ObjectRef plate{*this, "plate"};
};

}  // namespace activator_foam
