// A sound that comes a fixed time after its object is first switched on (the whoosh of the colour
// bottles gliding in under the flash).
#pragma once

#include "engine/behaviour.hpp"

namespace toothpaste_colour {

class bottle_sound final : public engine::Behaviour {
public:
    engine::AudioSource* bottles_sound = nullptr;
    float speed = 0;  // seconds before the sound

    void bind(engine::Binder& b) override;
    void on_start() override;

    engine::Routine play_after_delay();
};

}  // namespace toothpaste_colour
