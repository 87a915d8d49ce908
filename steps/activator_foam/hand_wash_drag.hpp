// The hand-wash bottle. Carried over the plate it settles there and turns, and a pointing hand
// shows where to press it. Its own collider tells its state: on while unplaced, off once placed.
#pragma once

#include "engine/behaviour.hpp"

namespace activator_foam {

class hand_wash_drag final : public engine::Behaviour {
public:
    float x = 0;
    float y = 0;

    engine::GameObject* hand_wash_indicator = nullptr;
    engine::GameObject* hand_Pointing2_for_handwash = nullptr;
    engine::AudioSource* selectsnd = nullptr;
    engine::AudioSource* back = nullptr;
    engine::AudioSource* lingling = nullptr;

    void bind(engine::Binder& b) override;
    void on_update() override;
    void on_mouse_down() override;
    void on_mouse_drag() override;
    void on_mouse_up() override;

    engine::Routine hands_Pointing();

private:
    bool placed() const;
};

}  // namespace activator_foam
