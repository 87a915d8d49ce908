// Degrees per second about the object's own y, x and z axes, each the negative way round; the three
// turns are made one after the other, in that order, every frame.
#include "mechanics/rotate_flare_holder.hpp"

#include "engine/runtime.hpp"

namespace mechanics {

void RotateFlareHolder::on_update() {
    const float dt = rt().delta_time();
    transform().rotate({0, -60 * dt, 0});
    transform().rotate({-30 * dt, 0, 0});
    transform().rotate({0, 0, -12 * dt});
}

}  // namespace mechanics
