// Spins its object while the mixing spoon of recipe 3 ("mixingSpoon2") stirs, and holds it at the
// angle it has reached when the spoon is let go.
#pragma once

#include "engine/behaviour.hpp"

namespace sugar_soap {

class three_rotate_mixing_layer final : public engine::Behaviour {
public:
    void on_update() override;

private:
    engine::ObjectRef spoon{*this, "mixingSpoon2"};
};

}  // namespace sugar_soap
