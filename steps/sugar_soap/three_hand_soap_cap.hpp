// The pump head of the hand-soap bottle. Pressed, it goes down; held down once it has got there,
// soap runs into the bowl; let go, it comes up and the soap stops.
#pragma once

#include "engine/behaviour.hpp"
#include "engine/math.hpp"

namespace sugar_soap {

// The pump head's places on its bottle: pressed all the way down, and let go.
inline constexpr engine::Vec3 kPumpDown{0.125f, 2.77f, 0};
inline constexpr engine::Vec3 kPumpUp{0.132f, 2.917f, 0};

class three_hand_soap_cap final : public engine::Behaviour {
public:
    // Soap is running; the soap layer reads it. The pump's own, so a recipe started again never
    // begins with soap running.
    bool soap_layer1_opesity = false;

    // The falling-soap stream.
    engine::GameObject* soap_fall = nullptr;
    engine::AudioSource* click_snd = nullptr;
    engine::AudioSource* fall_snd = nullptr;
    engine::GameObject* hand_indicator = nullptr;

    void bind(engine::Binder& b) override;
    void on_update() override;
    void on_mouse_down() override;
    void on_mouse_up() override;

    engine::Routine fallsnd();

private:
    // Held down, and since when.
    bool b = false;
    double pressed_at = 0;
    engine::RoutineHandle fallsnd_run;
};

}  // namespace sugar_soap
