// The flare spinner: turns its object about its own axes for as long as it is active.
#pragma once

#include "engine/behaviour.hpp"

namespace mechanics {

class RotateFlareHolder final : public engine::Behaviour {
public:
    void on_update() override;
};

}  // namespace mechanics
