// The SDL code's offscreen shooter, behind the platform's HeadlessShooter: screenshots without a
// display, the frame drawn by SDL's software renderer on a surface of the canvas's size, which
// needs no video driver, then written as a PNG. Only the frames asked for
// are drawn; the surface and its renderer are made for the first shot.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/draw_list.hpp"
#include "platform/effects.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/canvas.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace platform::sdl {

class OffscreenShooter {
public:
    OffscreenShooter(engine::Runtime& rt, const Assets& assets, HeadlessShooter::Reporter report);
    // Draws the frame, and the overlay over it, and writes it to `file`.
    bool write(const std::string& file, std::string& error);
    void set_overlay(Overlay* overlay) { overlay_ = overlay; }

private:
    bool open(const engine::Runtime& rt, std::string& error);

    engine::Runtime& rt_;
    const Assets& assets_;
    HeadlessShooter::Reporter report_;
    const EffectClocks& effects_;
    FrameBuilder builder_;
    sdl::SurfaceHandle surface_;
    sdl::RendererHandle renderer_;
    std::unique_ptr<sdl::Canvas> canvas_;
    std::int64_t scenes_seen_ = -1;
    Overlay* overlay_ = nullptr;
    std::vector<DrawCommand> pictures_;  // the overlay's, kept between shots
    std::vector<OverlayText> texts_;
};

}  // namespace platform::sdl
