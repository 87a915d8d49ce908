// The hand-soap bottle, brought in once the sugar is in. It tilts while it is carried; let go in its
// drop window over the bowl it stays there, tilted, and its pump can be pressed. Let go anywhere
// else, it goes back to its rest upright.
#pragma once

#include "engine/behaviour.hpp"
#include "steps/sugar_soap/drop_places.hpp"

namespace sugar_soap {

class three_hand_soap_drag final : public engine::Behaviour {
public:
    engine::AudioSource* pick_snd = nullptr;
    engine::AudioSource* leave_snd = nullptr;
    engine::AudioSource* fixpos_snd = nullptr;
    DropPlaces places;
    engine::GameObject* finger_indicator_1 = nullptr;
    // The hint on the pump.
    engine::GameObject* hand_indicator = nullptr;

    void bind(engine::Binder& b) override;
    void on_update() override;
    void on_mouse_down() override;
    void on_mouse_drag() override;
    void on_mouse_up() override;

    engine::Routine indicatorr();

private:
    float x = 0;
    float y = 0;
    engine::ObjectRef pump{*this, "hand-soap-cap"};
};

}  // namespace sugar_soap
