// The soap stream's per-frame rule and its timed sequence.
#include "steps/sugar_soap/three_soap_fall.hpp"

#include "engine/game_object.hpp"

namespace sugar_soap {

void three_soap_fall::on_update() { start(layer1()); }

engine::Routine three_soap_fall::layer1() {
    co_await engine::wait(0.2f);
    game_object().animator().enabled = true;
}

}  // namespace sugar_soap
