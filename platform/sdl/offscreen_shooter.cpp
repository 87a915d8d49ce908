// Drawing a shot offscreen and writing it.
#include "platform/sdl/offscreen_shooter.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/overlay.hpp"

namespace platform::sdl {

// The builder is given the member report_, because the parameter of that name has already been
// moved from.
OffscreenShooter::OffscreenShooter(engine::Runtime& rt, const Assets& assets, HeadlessShooter::Reporter report)
    : rt_(rt), assets_(assets), report_(std::move(report)), effects_(EffectClocks::of(rt)), builder_(assets, report_) {}

bool OffscreenShooter::write(const std::string& file, std::string& error) {
    const engine::Runtime& rt = rt_;
    if (!open(rt, error)) return false;
    engine::Vec2 size = rt.screen_size();
    // Shots of a new scene hold its pictures only; nothing is read ahead.
    if (rt.scenes_loaded() != scenes_seen_) {
        scenes_seen_ = rt.scenes_loaded();
        // Planning only notes the new scene's pictures and gives back the other textures; draw()
        // then loads each one as it meets it.
        canvas_->plan(rt);
    }
    builder_.build(rt, effects_);
    // The surface keeps the size the screen had at the first shot. Should the screen later turn
    // from 1080x1920 to 1920x1080, the canvas is scaled by 0.5625 to about 1080x607, with bars
    // above and below.
    sdl::Layout layout = sdl::Layout::fit(surface_->w, surface_->h, size);
    canvas_->draw(builder_, layout);
    if (overlay_) {
        pictures_.clear();
        texts_.clear();
        overlay_->draw(assets_, pictures_, texts_);
        canvas_->draw_over(pictures_, texts_, layout);
    }
    // SDL may still hold drawing commands in a batch; they must reach the surface before its
    // pixels are saved.
    SDL_RenderFlush(renderer_.get());
    if (IMG_SavePNG(surface_.get(), file.c_str()) != 0) {
        error = "the screenshot " + file + " could not be written: " + IMG_GetError();
        return false;
    }
    return true;
}

// Made for the first shot, so that runs without shots cost nothing.
bool OffscreenShooter::open(const engine::Runtime& rt, std::string& error) {
    if (renderer_) return true;
    engine::Vec2 size = rt.screen_size();
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, int(size.x), int(size.y), 32, SDL_PIXELFORMAT_ARGB8888));
    if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    // This catches both failures, since without a surface no renderer is made. With renderer_
    // still null, the next shot tries again.
    if (!renderer_) {
        error = std::string("no offscreen canvas for screenshots: ") + SDL_GetError();
        surface_.reset();
        return false;
    }
    canvas_ = std::make_unique<sdl::Canvas>(renderer_.get(), assets_, report_);
    return true;
}

}  // namespace platform::sdl
