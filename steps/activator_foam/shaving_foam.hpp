// The shaving-foam can. Once it has reached the plate, the next drag holds it there spraying; two
// seconds later the foam lies in the plate, the can leaves and the hand-wash bottle comes in.
#pragma once

#include "engine/behaviour.hpp"

namespace activator_foam {

class shaving_foam final : public engine::Behaviour {
public:
    float x = 0;
    float y = 0;
    // The can has been over the plate at least once; never cleared.
    bool fit_position = false;

    engine::GameObject* shaving_foam_indicator = nullptr;
    engine::AudioSource* clicksnd = nullptr;
    engine::AudioSource* backsnd = nullptr;
    engine::AudioSource* lingling = nullptr;
    engine::AudioSource* spray = nullptr;
    engine::AudioSource* move_out = nullptr;

    void bind(engine::Binder& b) override;
    void on_update() override;
    void on_mouse_down() override;
    void on_mouse_drag() override;
    void on_mouse_up() override;

    engine::Routine rotaion_anm_off();
    engine::Routine spry();

private:
    // Spraying, or sent away after it: from then on it ignores the finger.
    bool leaving();
    engine::ObjectRef cap{*this, "shaving-foam_cap"};
    engine::ObjectRef foam_in_plate{*this, "shavefoam_inplate"};
    engine::ObjectRef can{*this, "shaving-foam"};
    engine::ObjectRef hand_wash{*this, "hand-wash"};
};

}  // namespace activator_foam
