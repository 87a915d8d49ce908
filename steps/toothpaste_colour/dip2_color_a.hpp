// A picture that fades in from transparent once its object is switched on (a colour's puddle on
// the plate): painted white at alpha 0 when it starts, then 0.01 more alpha every frame.
#pragma once

#include "engine/behaviour.hpp"

namespace toothpaste_colour {

class dip2_color_a final : public engine::Behaviour {
public:
    void on_start() override;
    void on_update() override;
};

}  // namespace toothpaste_colour
