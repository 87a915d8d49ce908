// The window, the sound, the offscreen shots and the photos, as one table of functions. On the desktop they
// live in a module of their own beside the program (libslime_sdl.so, with SDL and SDL_image
// behind it; SDL_mixer and SDL_ttf are modules of their own that it loads later), loaded at the first window or shot: a headless run that shoots nothing
// never loads SDL or the libraries it pulls in (X11, the sound servers, the decoders). Tests and
// builds without the module link the same code into the program.
#pragma once

#include <functional>
#include <string>

#include "platform/platform.hpp"

namespace platform::sdl {

class OffscreenShooter;

struct Module {
    int (*run_window)(engine::Runtime& rt, const Assets& assets, const WindowOptions& options, std::string& error);
    void (*open_in_browser)(const std::string& url, const std::function<void(const std::string&)>& report);
    OffscreenShooter* (*open_shooter)(engine::Runtime& rt, const Assets& assets, HeadlessShooter::Reporter report);
    bool (*write_shot)(OffscreenShooter& shooter, const std::string& file, std::string& error);
    void (*close_shooter)(OffscreenShooter* shooter);
    void (*set_shot_overlay)(OffscreenShooter& shooter, Overlay* overlay);
    PhotoCamera* (*open_photo_camera)(engine::Runtime& rt, const Assets& assets, PhotoFolder& folder,
                                      platform::PhotoCamera::Pace pace, platform::PhotoCamera::Reporter report);
    void (*develop)(PhotoCamera& camera);
    void (*close_photo_camera)(PhotoCamera* camera);
};

// The table of this program: the linked code's, or the module's, loaded on the first call.
// nullptr, with the reason in `error`, when the module cannot be loaded.
const Module* module(std::string& error);

// The linked code's own table (platform/sdl/module.cpp).
const Module& code_table();

}  // namespace platform::sdl

// The module's one entry, found by name when it is loaded.
extern "C" const platform::sdl::Module* slime_sdl_module();
