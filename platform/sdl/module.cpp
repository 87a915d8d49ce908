// The table of the window, sound and shot code, and the entry by which a loaded module gives it.
#include "platform/sdl/module.hpp"

#include "platform/sdl/offscreen_shooter.hpp"
#include "platform/sdl/photo_camera.hpp"
#include "platform/sdl/window.hpp"

namespace platform::sdl {

const Module& code_table() {
    static const Module table{
        &run_window,
        &open_in_browser,
        [](engine::Runtime& rt, const Assets& assets, HeadlessShooter::Reporter report) {
            return new OffscreenShooter(rt, assets, std::move(report));
        },
        [](OffscreenShooter& shooter, const std::string& file, std::string& error) { return shooter.write(file, error); },
        [](OffscreenShooter* shooter) { delete shooter; },
        [](OffscreenShooter& shooter, Overlay* overlay) { shooter.set_overlay(overlay); },
        &open_photo_camera,
        &develop,
        &close_photo_camera,
    };
    return table;
}

}  // namespace platform::sdl

extern "C" const platform::sdl::Module* slime_sdl_module() { return &platform::sdl::code_table(); }
