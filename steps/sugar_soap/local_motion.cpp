// Local, non-looping requests of the tweening facility.
#include "steps/sugar_soap/local_motion.hpp"

#include "tween/tween.hpp"

namespace sugar_soap {

// `to` is a position relative to the object's parent, and the move runs once after `delay`.
void move_local(engine::GameObject& o, engine::Vec3 to, float time, float delay, std::string_view ease) {
    tween::move_to(o, {{"x", to.x}, {"y", to.y}, {"z", to.z}, {"time", time}, {"delay", delay}, {"islocal", true},
                       {"easetype", ease}, {"looptype", "none"}});
}

// `degrees` is the angle to end at, not an amount to add: 2.336 ends at 2.336 from whatever angle
// the object had. Tilts about x and y are brought to 0.
void rotate_local(engine::GameObject& o, float degrees, float time, float delay) {
    tween::rotate_to(o, {{"x", 0.0f}, {"y", 0.0f}, {"z", degrees}, {"time", time}, {"delay", delay}, {"islocal", true},
                         {"easetype", kLinear}, {"looptype", "none"}});
}

void scale_local(engine::GameObject& o, engine::Vec3 to, float time, float delay, std::string_view ease) {
    tween::scale_to(o, {{"scale", to}, {"time", time}, {"delay", delay}, {"islocal", true}, {"easetype", ease},
                        {"looptype", "none"}});
}

}  // namespace sugar_soap
