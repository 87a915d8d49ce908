// Screenshots without a display: the frame drawn by SDL's software renderer on a surface of the
// canvas's size, which needs no video driver, then written as a PNG.
#include <SDL.h>
#include <SDL_image.h>

#include "platform/draw_list.hpp"
#include "platform/effects.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/canvas.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace platform {

class HeadlessShooter::Impl {
public:
    Impl(engine::Runtime& rt, const Assets& assets, Reporter report)
        : rt_(rt), assets_(assets), report_(std::move(report)), effects_(EffectClocks::of(rt)), builder_(assets, report_) {}

    bool write(const std::string& file, std::string& error) {
        const engine::Runtime& rt = rt_;
        if (!open(rt, error)) return false;
        engine::Vec2 size = rt.screen_size();
        // Shots of a new scene hold its pictures only; nothing is read ahead.
        if (rt.scenes_loaded() != scenes_seen_) {
            scenes_seen_ = rt.scenes_loaded();
            canvas_->plan(rt);
        }
        builder_.build(rt, effects_);
        canvas_->draw(builder_, sdl::Layout::fit(surface_->w, surface_->h, size));
        SDL_RenderFlush(renderer_.get());
        if (IMG_SavePNG(surface_.get(), file.c_str()) != 0) {
            error = "the screenshot " + file + " could not be written: " + IMG_GetError();
            return false;
        }
        return true;
    }

private:
    // The surface and its renderer are made for the first shot, so that runs without shots cost
    // nothing.
    bool open(const engine::Runtime& rt, std::string& error) {
        if (renderer_) return true;
        engine::Vec2 size = rt.screen_size();
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, int(size.x), int(size.y), 32, SDL_PIXELFORMAT_ARGB8888));
        if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        if (!renderer_) {
            error = std::string("no offscreen canvas for screenshots: ") + SDL_GetError();
            surface_.reset();
            return false;
        }
        canvas_ = std::make_unique<sdl::Canvas>(renderer_.get(), assets_, report_);
        return true;
    }

    engine::Runtime& rt_;
    const Assets& assets_;
    Reporter report_;
    const EffectClocks& effects_;
    FrameBuilder builder_;
    sdl::SurfaceHandle surface_;
    sdl::RendererHandle renderer_;
    std::unique_ptr<sdl::Canvas> canvas_;
    std::int64_t scenes_seen_ = -1;
};

HeadlessShooter::HeadlessShooter(engine::Runtime& rt, const Assets& assets, Reporter report)
    : impl_(std::make_unique<Impl>(rt, assets, std::move(report))) {}
HeadlessShooter::~HeadlessShooter() = default;

bool HeadlessShooter::write(const std::string& file, std::string& error) { return impl_->write(file, error); }

bool write_screenshot(engine::Runtime& rt, const Assets& assets, const std::string& file, std::string& error) {
    EffectClocks::of(rt).observe(rt);
    HeadlessShooter shooter(rt, assets);
    return shooter.write(file, error);
}

}  // namespace platform
