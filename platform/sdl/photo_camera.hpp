// The SDL side of the child's photos (photo_camera.cpp): what platform::PhotoCamera promises,
// made, run and closed through these three, so that the program reaches it through the SDL
// code's table and the window uses it directly.
#pragma once

#include "platform/photo_folder.hpp"
#include "platform/platform.hpp"

namespace platform::sdl {

class PhotoCamera;
PhotoCamera* open_photo_camera(engine::Runtime& rt, const Assets& assets, PhotoFolder& folder,
                               platform::PhotoCamera::Pace pace, platform::PhotoCamera::Reporter report);
// What platform::PhotoCamera::develop promises.
void develop(PhotoCamera& camera);
// Waits for a photo still being written, then closes the camera.
void close_photo_camera(PhotoCamera* camera);

struct PhotoCameraCloser {
    void operator()(PhotoCamera* camera) const { close_photo_camera(camera); }
};

}  // namespace platform::sdl
