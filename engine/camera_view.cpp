// The view through the main camera.
#include "engine/camera_view.hpp"

#include "engine/game_object.hpp"

namespace engine {

// Builds the view from a camera's position and ortho_size, and picks the camera to use; with a
// null camera only the canvas is taken over, and position and half height keep their defaults.
CameraView CameraView::of(const Camera* camera, Vec2 canvas) {
    CameraView view;
    view.canvas = canvas;
    if (camera) {
        view.at = camera->game_object().transform().position();
        view.half_height = camera->ortho_size;
    }
    return view;
}

Camera* CameraView::main_camera(const std::vector<Camera*>& cameras) {
    for (Camera* c : cameras) {
        const GameObject& o = c->game_object();
        if (c->enabled && o.active() && !o.destroyed()) return c;
    }
    return nullptr;
}

}  // namespace engine
