// Taking the child's photos: the frame's scene drawn offscreen by SDL's software renderer into
// the part of the canvas asked for, then kept as a PNG in the photo folder. Drawing is quick and
// happens on the main thread; writing the PNG (most of the time) happens on a thread of its own
// in the window, so the game does not stop for it, and at once headless, so runs are the same
// every time. A picture is read when a photo first draws it and kept for the next photos of the
// scene: the camera holds only what its photos show, and nothing while the child takes none.
#include "platform/sdl/photo_camera.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <deque>
#include <future>

#include "platform/draw_list.hpp"
#include "platform/effects.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/canvas.hpp"
#include "platform/sdl/processor_features.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace platform::sdl {

namespace {

struct Written {
    bool ok = false;
    std::string why;
    PhotoFolder::Pending photo;
};

// An SDL stream that keeps what is written to it in memory, so that the PNG is checked whole
// before one byte of it goes to the disk.
struct Bytes {
    static SDL_RWops* open(std::vector<unsigned char>& into) {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw) return nullptr;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = &into;
        rw->size = [](SDL_RWops* s) { return Sint64(of(s).size()); };
        rw->seek = [](SDL_RWops* s, Sint64 offset, int whence) -> Sint64 {
            // Only where it is told; writing always appends, which is all a PNG writer does.
            if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return Sint64(of(s).size());
            return SDL_SetError("a photo is written front to back");
        };
        rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        rw->write = [](SDL_RWops* s, const void* p, size_t size, size_t count) -> size_t {
            const auto* b = static_cast<const unsigned char*>(p);
            of(s).insert(of(s).end(), b, b + size * count);
            return count;
        };
        rw->close = [](SDL_RWops* s) {
            SDL_FreeRW(s);
            return 0;
        };
        return rw;
    }
    static std::vector<unsigned char>& of(SDL_RWops* s) {
        return *static_cast<std::vector<unsigned char>*>(s->hidden.unknown.data1);
    }
};

// Makes the PNG of the pixels, then writes it into the photo's temporary file, every byte, and
// flushes it to the disk. It touches nothing but its own copy of the pixels and its file, so any
// thread may run it.
Written write_png(std::vector<std::uint8_t> pixels, int width, int height, PhotoFolder::Pending photo) {
    sdl::SurfaceHandle surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return {false, std::string("no picture to write (") + SDL_GetError() + ")", std::move(photo)};
    std::vector<unsigned char> png;
    SDL_RWops* out = Bytes::open(png);
    if (!out || IMG_SavePNG_RW(surface.get(), out, 1) != 0)
        return {false, std::string("the picture cannot be made (") + IMG_GetError() + ")", std::move(photo)};
    std::string why;
    bool ok = PhotoFolder::write_photo(photo, png, why);
    return {ok, std::move(why), std::move(photo)};
}

}  // namespace

class PhotoCamera {
public:
    using Reporter = platform::PhotoCamera::Reporter;
    static constexpr int kPhotoWidth = platform::PhotoCamera::kPhotoWidth;

    PhotoCamera(engine::Runtime& rt, const Assets& assets, PhotoFolder& folder, Reporter report, bool at_once)
        // The builder keeps what a full-screen picture hides: the photo leaves the user interface
        // out, and a cover among it must not take the scene with it.
        : rt_(rt),
          assets_(assets),
          folder_(folder),
          report_(std::move(report)),
          builder_(assets, report_, Hidden::kept),
          at_once_(at_once) {
        // SDL_image readies its PNG writer once, here, and SDL what the processor can do: not on
        // two threads at once.
        IMG_Init(IMG_INIT_PNG);
        settle_processor_features();
    }

    // A photo still being written when the game closes is waited for, so that it is not lost.
    ~PhotoCamera() {
        while (!writing_.empty()) finish_first();
    }

    void develop() {
        while (!writing_.empty() && writing_.front().written.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            finish_first();
        if (std::optional<engine::CanvasRect> part = folder_.take_request()) take(*part);
    }

private:
    struct Writing {
        std::future<Written> written;
    };

    void take(const engine::CanvasRect& part) {
        engine::Vec2 canvas = rt_.screen_size();
        float scale = float(kPhotoWidth) / part.width;
        int height = std::clamp(int(std::lround(part.height * scale)), 1, 2 * kPhotoWidth);
        std::string why;
        if (!open(height, why)) {
            if (report_) report_("the photo cannot be taken: " + why);
            return;
        }
        // The canvas laid so that the part asked for fills the photo.
        sdl::Layout layout;
        layout.scale = scale;
        layout.canvas = canvas;
        layout.rect = {int(std::lround(-part.x * scale)), int(std::lround(-(canvas.y - part.y - part.height) * scale)),
                       int(std::lround(canvas.x * scale)), int(std::lround(canvas.y * scale))};
        // A photo in a new scene gives back the pictures of the scene before.
        if (rt_.scenes_loaded() != scene_) {
            scene_ = rt_.scenes_loaded();
            canvas_->plan(rt_);
        }
        builder_.build(rt_, EffectClocks::of(rt_));
        canvas_->draw(builder_, layout, false);
        SDL_RenderFlush(renderer_.get());

        std::optional<PhotoFolder::Pending> photo = folder_.begin_photo();
        if (!photo) return;
        const auto* first = static_cast<const std::uint8_t*>(surface_->pixels);
        std::vector<std::uint8_t> pixels(first, first + std::size_t(surface_->pitch) * std::size_t(surface_->h));
        std::launch how = at_once_ ? std::launch::deferred : std::launch::async;
        writing_.push_back({std::async(how, write_png, std::move(pixels), surface_->w, surface_->h, std::move(*photo))});
        if (at_once_) finish_first();
    }

    void finish_first() {
        Writing w = std::move(writing_.front());
        writing_.pop_front();
        Written result = w.written.get();
        if (result.ok) folder_.finish_photo(std::move(result.photo));
        else folder_.abandon_photo(std::move(result.photo), result.why);
    }

    // The surface is made for the first photo (or the first scene that will take some), and again
    // when a photo of another shape is asked for.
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
    bool at_once_;
    std::int64_t scene_ = -1;  // the scene of the last photo, as Runtime::scenes_loaded counts
    std::deque<Writing> writing_;
    sdl::SurfaceHandle surface_;
    sdl::RendererHandle renderer_;
    std::unique_ptr<sdl::Canvas> canvas_;
};

PhotoCamera* open_photo_camera(engine::Runtime& rt, const Assets& assets, PhotoFolder& folder,
                               platform::PhotoCamera::Pace pace, platform::PhotoCamera::Reporter report) {
    return new PhotoCamera(rt, assets, folder, std::move(report), pace == platform::PhotoCamera::Pace::at_once);
}

void develop(PhotoCamera& camera) { camera.develop(); }

void close_photo_camera(PhotoCamera* camera) { delete camera; }

}  // namespace platform::sdl
