// The falling-soap stream from the pump into the bowl: its animation starts a moment after the
// stream is first switched on.
#pragma once

#include "engine/behaviour.hpp"

namespace sugar_soap {

class three_soap_fall final : public engine::Behaviour {
public:
    void on_update() override;
    engine::Routine layer1();
};

}  // namespace sugar_soap
