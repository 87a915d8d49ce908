// What the main camera shows: where it stands, half the height it sees in world units, and the
// canvas it fills. Turns points between the canvas (pixels, origin bottom-left, y up) and the world,
// for the pointer, the scripts and the picture alike.
#pragma once

#include <vector>

#include "engine/math.hpp"

namespace engine {

struct Camera;

struct CameraView {
    Vec3 at{0, 0, -10};  // with no camera: where the scenes keep theirs
    float half_height = 8;
    Vec2 canvas{1080, 1920};

    // The view through the camera, or the one a scene without a camera shows.
    static CameraView of(const Camera* camera, Vec2 canvas);
    // The main camera: the first enabled camera of an active object, in scene order; else nullptr.
    static Camera* main_camera(const std::vector<Camera*>& cameras);

    float half_width() const { return half_height * canvas.x / canvas.y; }
    float pixels_per_unit() const { return canvas.y / (2 * half_height); }
    // The canvas point (x, y) at distance z in front of the camera, in the world.
    Vec3 to_world(Vec3 screen) const {
        const float half_w = half_width();
        return {at.x + (screen.x / canvas.x * 2 - 1) * half_w, at.y + (screen.y / canvas.y * 2 - 1) * half_height,
                at.z + screen.z};
    }
    float to_screen_x(float world_x) const { return ((world_x - at.x) / half_width() + 1) * 0.5f * canvas.x; }
    float to_screen_y(float world_y) const { return ((world_y - at.y) / half_height + 1) * 0.5f * canvas.y; }
    Vec2 to_screen(Vec3 world) const { return {to_screen_x(world.x), to_screen_y(world.y)}; }
};

}  // namespace engine
