// Taking the child's photos: the frame's scene drawn offscreen by SDL's software renderer into
// the part of the canvas asked for, then kept as a PNG in the photo folder.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/draw_list.hpp"
#include "platform/effects.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/canvas.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace platform {

class PhotoCamera::Impl {
public:
    Impl(engine::Runtime& rt, const Assets& assets, PhotoFolder& folder, Reporter report)
        : rt_(rt), assets_(assets), folder_(folder), report_(std::move(report)), builder_(assets, report_) {}

    void develop() {
        std::optional<engine::CanvasRect> part = folder_.take_request();
        if (!part) return;
        engine::Vec2 canvas = rt_.screen_size();
        float scale = float(kPhotoWidth) / part->width;
        int height = std::clamp(int(std::lround(part->height * scale)), 1, 2 * kPhotoWidth);
        std::string why;
        if (!open(height, why)) {
            if (report_) report_("the photo cannot be taken: " + why);
            return;
        }
        // The canvas laid so that the part asked for fills the photo.
        sdl::Layout layout;
        layout.scale = scale;
        layout.canvas = canvas;
        layout.rect = {int(std::lround(-part->x * scale)), int(std::lround(-(canvas.y - part->y - part->height) * scale)),
                       int(std::lround(canvas.x * scale)), int(std::lround(canvas.y * scale))};
        builder_.build(rt_, EffectClocks::of(rt_));
        canvas_->draw(builder_, layout, false);
        SDL_RenderFlush(renderer_.get());
        folder_.keep([this](const std::filesystem::path& file, std::string& error) {
            if (IMG_SavePNG(surface_.get(), file.c_str()) == 0) return true;
            error = std::string("the picture cannot be written (") + IMG_GetError() + ")";
            return false;
        });
    }

private:
    // The surface is made for the first photo, and again when a photo of another shape is asked.
    bool open(int height, std::string& why) {
        if (surface_ && surface_->h == height) return true;
        canvas_.reset();
        renderer_.reset();
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, kPhotoWidth, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        if (!renderer_) {
            why = std::string("no offscreen canvas (") + SDL_GetError() + ")";
            surface_.reset();
            return false;
        }
        canvas_ = std::make_unique<sdl::Canvas>(renderer_.get(), assets_, report_);
        return true;
    }

    engine::Runtime& rt_;
    const Assets& assets_;
    PhotoFolder& folder_;
    Reporter report_;
    FrameBuilder builder_;
    sdl::SurfaceHandle surface_;
    sdl::RendererHandle renderer_;
    std::unique_ptr<sdl::Canvas> canvas_;
};

PhotoCamera::PhotoCamera(engine::Runtime& rt, const Assets& assets, PhotoFolder& folder, Reporter report)
    : impl_(std::make_unique<Impl>(rt, assets, folder, std::move(report))) {}
PhotoCamera::~PhotoCamera() = default;

void PhotoCamera::develop() { impl_->develop(); }

}  // namespace platform
