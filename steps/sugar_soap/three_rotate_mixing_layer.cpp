// The spinning mixture's per-frame rule.
#include "steps/sugar_soap/three_rotate_mixing_layer.hpp"

#include "engine/game_object.hpp"
#include "steps/sugar_soap/three_mixing_spoon_drag.hpp"
#include "tween/tween.hpp"

namespace sugar_soap {

void three_rotate_mixing_layer::on_update() {
    if (!spoon->script<three_mixing_spoon_drag>().rotate_anm) return tween::stop(game_object());
    // 800 whole turns over 1000 s: 288 degrees a second. The same request every frame is let run.
    tween::rotate_by(game_object(), {{"x", 0.0f}, {"y", 0.0f}, {"z", 800.0f}, {"time", 1000.0f}, {"easetype", "linear"},
                                     {"islocal", true}, {"looptype", "none"}});
}

}  // namespace sugar_soap
