// The game in a window: SDL2 for the window, the mouse and the fingers, the display's frame
// timing and the app's life; the frame drawn by the canvas and heard through the mixer.
#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/draw_list.hpp"
#include "platform/effects.hpp"
#include "platform/frame_clock.hpp"
#include "platform/overlay.hpp"
#include "platform/platform.hpp"
#include "platform/pointer_gate.hpp"
#include "platform/shown_frame.hpp"
#include "platform/sdl/canvas.hpp"
#include "platform/sdl/sound_device.hpp"
#include "platform/sdl/photo_camera.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/window.hpp"
#include "platform/sdl/window_icon.hpp"

namespace platform {

namespace {

using sdl::Canvas;
using sdl::Layout;

// How long a frame may spend reading pictures the scene has not shown yet.
constexpr double kLoadingPerFrame = 0.004;

double real_seconds() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

// SDL's video and events, given back when the window closes.
struct VideoSession {
    bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    ~VideoSession() {
        if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

// SDL's sound, taken when the window opens and never given back: giving it back waits for SDL's
// device watcher to end its sleep and look at the devices once more (a twentieth to a tenth of a
// second), which would hold up the first frame when the sound device cannot be opened, and the
// closing of the window after its last frame. The system takes it back with the program; a
// window opened again in the same program finds it taken.
struct AudioSession {
    AudioSession() { SDL_InitSubSystem(SDL_INIT_AUDIO); }
};

// Why the game is not running: it lost the focus, its window cannot be seen, or the system sent
// the app to the background.
struct AppLife {
    bool unfocused = false;
    bool hidden = false;
    bool background = false;
    bool paused() const { return unfocused || hidden || background; }
};

// SDL falls back on drivers that show nothing when it finds no display; they count only when
// asked for by name (SDL_VIDEODRIVER=offscreen).
bool on_a_display(std::string& why) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0)) return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && SDL_strcasecmp(asked, driver) == 0) return true;
    why = std::string("only SDL's \"") + driver + "\" video driver is available";
    return false;
}

// The picture files that the scene shows now, in drawing order, each once.
std::vector<std::string> first_frame_files(engine::Runtime& rt, const Assets& assets) {
    FrameBuilder builder(assets);
    std::vector<std::string> files;
    for (const DrawCommand& c : builder.build(rt, EffectClocks::of(rt))) {
        if (c.picture < 0) continue;
        const std::string& f = assets.pictures[std::size_t(c.picture)].file;
        if (std::find(files.begin(), files.end(), f) == files.end()) files.push_back(std::move(f));
    }
    return files;
}

// A portrait window that fits the display, unless a size was asked for.
void window_size(const WindowOptions& o, int& w, int& h) {
    w = o.width;
    h = o.height;
    if (w > 0 && h > 0) return;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        h = usable.h * 9 / 10;
        w = h * 9 / 16;
        if (w > usable.w) w = usable.w, h = w * 16 / 9;
    } else {
        w = 540, h = 960;
    }
}

class GameWindow {
public:
    GameWindow(engine::Runtime& rt, const Assets& assets, const WindowOptions& options, SDL_Window* window,
               SDL_Renderer* renderer, std::unique_ptr<sdl::PictureReader> first_pictures)
        : rt_(rt),
          assets_(assets),
          options_(options),
          window_(window),
          renderer_(renderer),
          canvas_(renderer, assets, [&rt](const std::string& m) { rt.log(m); }),
          effects_(EffectClocks::of(rt)),
          builder_(assets, [&rt](const std::string& m) { rt.log(m); }),
          shot_taken_(options.shots.size(), false) {
        canvas_.read_from(std::move(first_pictures));
        SDL_DisplayMode mode;
        int display = SDL_GetWindowDisplayIndex(window);
        if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
            period_ = 1.0 / mode.refresh_rate;
        if (options.photos)
            camera_.reset(sdl::open_photo_camera(rt, assets, *options.photos, PhotoCamera::Pace::behind,
                                                 [&rt](const std::string& m) { rt.log(m); }));
        audio_ = sdl::open_sound(assets, [&rt](const std::string& m) { rt.log(m); });
        if (audio_) rt.set_audio_out(audio_.get());
        if (const char* fd = std::getenv("SLIME_FRAME_TIMES_FD"); fd && *fd) frames_fd_ = std::atoi(fd);
    }
    ~GameWindow() { rt_.set_audio_out(nullptr); }

    int run(std::string& error);

private:
    void handle(const SDL_Event& ev);
    Layout layout() const;
    engine::Vec2 from_window(float wx, float wy, bool* inside) const;
    void draw();
    void compose();
    void paint();
    bool shot_due(double time) const;
    void take_shots(double time);
    void tell_frame(bool drawn);

    engine::Runtime& rt_;
    const Assets& assets_;
    const WindowOptions& options_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    Canvas canvas_;
    const EffectClocks& effects_;
    FrameBuilder builder_;
    std::vector<DrawCommand> pictures_;  // the overlay's, kept between frames
    std::vector<OverlayText> texts_;
    ShownFrame shown_;  // what the screen shows, to tell a frame that shows nothing new
    int frames_fd_ = -1;  // SLIME_FRAME_TIMES_FD's, for measurements
    PointerGate pointer_;
    std::unique_ptr<sdl::SoundOutput> audio_;
    std::unique_ptr<sdl::PhotoCamera, sdl::PhotoCameraCloser> camera_;
    AppLife life_;
    std::vector<bool> shot_taken_;
    std::string shot_error_;
    double period_ = 1.0 / 60;
    bool running_ = true;
    bool redraw_ = false;
};

Layout GameWindow::layout() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Layout::fit(w, h, rt_.screen_size());
}

// Window coordinates are screen points; on a high-density screen the output has more pixels.
engine::Vec2 GameWindow::from_window(float wx, float wy, bool* inside) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return layout().to_canvas(wx * float(ow) / float(std::max(ww, 1)), wy * float(oh) / float(std::max(wh, 1)), inside);
}

void GameWindow::handle(const SDL_Event& ev) {
    using Source = PointerGate::Source;
    switch (ev.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        running_ = false;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        life_.background = true;
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        life_.background = false;
        break;
    case SDL_WINDOWEVENT:
        switch (ev.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: life_.unfocused = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: life_.unfocused = false; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: life_.hidden = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: life_.hidden = false; redraw_ = true; break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: redraw_ = true; break;
        default: break;
        }
        break;
    case SDL_RENDER_DEVICE_RESET:
    case SDL_RENDER_TARGETS_RESET:
        if (ev.type == SDL_RENDER_DEVICE_RESET) canvas_.forget_textures();
        redraw_ = true;
        break;
    case SDL_KEYDOWN:
        // Escape on a desktop, the back button on a phone: back one screen.
        if ((ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) && !ev.key.repeat &&
            !(options_.overlay && options_.overlay->back()))
            rt_.press_back();
        if (ev.key.keysym.sym == SDLK_F11 && !ev.key.repeat) {
            bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
            SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        break;
    // Fingers come as touch events; SDL's mouse events made from them are left out.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT) {
            bool inside;
            engine::Vec2 at = from_window(float(ev.button.x), float(ev.button.y), &inside);
            if (ev.type == SDL_MOUSEBUTTONDOWN && inside && options_.overlay && options_.overlay->press(at)) break;
            if (ev.type == SDL_MOUSEBUTTONDOWN) pointer_.down(rt_, Source::mouse, 0, at, inside);
            else pointer_.up(rt_, Source::mouse, 0, at);
        }
        break;
    case SDL_MOUSEMOTION:
        if (ev.motion.which != SDL_TOUCH_MOUSEID)
            pointer_.move(rt_, Source::mouse, 0, from_window(float(ev.motion.x), float(ev.motion.y), nullptr));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        int ow = 1, oh = 1;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        bool inside;
        engine::Vec2 at = layout().to_canvas(ev.tfinger.x * float(ow), ev.tfinger.y * float(oh), &inside);
        std::int64_t id = std::int64_t(ev.tfinger.fingerId);
        if (ev.type == SDL_FINGERDOWN && inside && options_.overlay && options_.overlay->press(at)) break;
        if (ev.type == SDL_FINGERDOWN) pointer_.down(rt_, Source::finger, id, at, inside);
        else if (ev.type == SDL_FINGERUP) pointer_.up(rt_, Source::finger, id, at);
        else pointer_.move(rt_, Source::finger, id, at);
        break;
    }
    default:
        break;
    }
}

void GameWindow::draw() {
    compose();
    paint();
}

// The frame's list, and what is drawn over the game.
void GameWindow::compose() {
    builder_.build(rt_, effects_);
    pictures_.clear();
    texts_.clear();
    if (options_.overlay) options_.overlay->draw(assets_, pictures_, texts_);
}

void GameWindow::paint() {
    Layout l = layout();
    canvas_.draw(builder_, l);
    if (options_.overlay) canvas_.draw_over(pictures_, texts_, l);
    shown_.keep(builder_, pictures_, texts_);
}

bool GameWindow::shot_due(double time) const {
    for (std::size_t i = 0; i < options_.shots.size(); ++i)
        if (!shot_taken_[i] && options_.shots[i].time <= time + 1e-9) return true;
    return false;
}

// A shot is what the window shows, read back from the canvas at the output's own resolution.
void GameWindow::take_shots(double time) {
    for (std::size_t i = 0; i < options_.shots.size(); ++i) {
        if (shot_taken_[i] || options_.shots[i].time > time + 1e-9) continue;
        shot_taken_[i] = true;
        Layout l = layout();
        sdl::SurfaceHandle shot(SDL_CreateRGBSurfaceWithFormat(0, l.rect.w, l.rect.h, 32, SDL_PIXELFORMAT_ARGB8888));
        bool ok = shot && SDL_RenderReadPixels(renderer_, &l.rect, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
                  IMG_SavePNG(shot.get(), options_.shots[i].file.c_str()) == 0;
        if (!ok && shot_error_.empty())
            shot_error_ = "the screenshot " + options_.shots[i].file + " could not be written: " + SDL_GetError();
    }
}

// For measurements (bench/): with SLIME_FIRST_FRAME_FD set, a line goes to that file descriptor
// once the first frame is on the screen.
void tell_first_frame() {
    const char* fd = std::getenv("SLIME_FIRST_FRAME_FD");
    if (!fd || !*fd) return;
    ssize_t ignored = ::write(std::atoi(fd), "\n", 1);
    (void)ignored;
}

// For measurements and tests: with SLIME_FRAME_TIMES_FD set, a line goes to that file descriptor
// at every frame of the game, "<1 if it was drawn, 0 if it showed nothing new> <real seconds>".
void GameWindow::tell_frame(bool drawn) {
    if (frames_fd_ < 0) return;
    char line[48];
    int n = std::snprintf(line, sizeof line, "%d %.6f\n", drawn ? 1 : 0, real_seconds());
    ssize_t ignored = ::write(frames_fd_, line, std::size_t(n));
    (void)ignored;
}

int GameWindow::run(std::string& error) {
    FrameClock clock{float(period_)};
    std::int64_t frames = 0;
    // The pictures a scene shows at its start, and its sounds, are read between frames, after its
    // first frame is on the screen; a picture that a frame shows before then is read as that
    // frame is drawn.
    std::int64_t scenes_seen = -1;
    const double opened = real_seconds();
    while (running_) {
        double started = real_seconds();
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) handle(ev);
        if (!running_) break;
        if (options_.before_frame) {
            std::string why;
            if (!options_.before_frame(started - opened, why)) {
                if (!why.empty()) {
                    error = why;
                    return 1;
                }
                break;
            }
        }
        // A full-screen advert over the game holds it as the background does, but keeps drawing.
        bool held = options_.overlay && options_.overlay->holds_game();
        bool paused = life_.paused() || held;
        if (paused != rt_.paused()) {
            if (paused) {
                pointer_.cancel(rt_);
                clock.pause();
            }
            rt_.set_paused(paused);
        }
        if (held && !life_.paused()) {
            redraw_ = false;
            draw();
            SDL_RenderPresent(renderer_);
            if (options_.frames > 0 && ++frames >= options_.frames) break;
            double left = period_ - (real_seconds() - started);
            if (left > 0.002) SDL_Delay(Uint32(left * 1000));
            continue;
        }
        if (rt_.paused()) {
            // Nothing runs: wait for the system to bring the game back, redrawing what it
            // showed when the window needs it.
            if (redraw_ && !life_.hidden) {
                draw();
                SDL_RenderPresent(renderer_);
            }
            redraw_ = false;
            SDL_WaitEvent(nullptr);
            continue;
        }
        // The window shows the last frame drawn until one shows something new; what the system
        // did to the window (a resize, a redraw it asks for) needs a frame drawn whatever it shows.
        bool must_draw = redraw_;
        redraw_ = false;
        pointer_.flush(rt_);
        FrameClock::Tick tick = clock.next(started);
        rt_.step(tick.time, tick.dt);
        if (audio_) audio_->update();
        // A new scene gives back the pictures it does not show before its first frame is drawn,
        // so that two scenes' pictures are never held at once.
        bool new_scene = rt_.scenes_loaded() != scenes_seen;
        scenes_seen = rt_.scenes_loaded();
        if (new_scene) canvas_.plan(rt_);
        compose();
        // A frame that shows exactly what the screen shows is not drawn: nothing moved, played,
        // faded or changed. A shot is read back from a frame drawn for it.
        bool drawn = must_draw || frames == 0 || shot_due(tick.time) || !shown_.same(builder_, pictures_, texts_);
        if (drawn) paint();
        if (camera_) sdl::develop(*camera_);
        if (drawn) {
            take_shots(tick.time);
            SDL_RenderPresent(renderer_);
        }
        tell_frame(drawn);
        if (frames == 0) {
            tell_first_frame();
            canvas_.read_from(nullptr);
        }
        if (options_.frames > 0 && ++frames >= options_.frames) break;
        if (rt_.quit_requested()) break;
        if (new_scene && audio_) audio_->preload(rt_);
        // Until the scene's pictures are read, the engine leaves the work that can wait.
        rt_.set_pictures_loading(canvas_.load_some(kLoadingPerFrame));
        // A display that does not wait for its refresh (no vsync), and a frame that was not drawn,
        // are followed by waiting here: the game's frames keep the display's pace, no faster.
        double left = period_ - (real_seconds() - started);
        if (!options_.uncapped && left > 0.002) SDL_Delay(Uint32(left * 1000));
    }
    for (std::size_t i = 0; i < shot_taken_.size(); ++i)
        if (!shot_taken_[i] && shot_error_.empty())
            shot_error_ = "the game ended at " + std::to_string(clock.time()) + " s, before the screenshot " +
                          options_.shots[i].file + " was due";
    if (!shot_error_.empty()) {
        error = shot_error_;
        return 1;
    }
    return 0;
}

}  // namespace

namespace sdl {

int run_window(engine::Runtime& rt, const Assets& assets, const WindowOptions& options, std::string& error) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    // The first frame's pictures are read on other threads while SDL opens the window.
    auto first_pictures = std::make_unique<sdl::PictureReader>(first_frame_files(rt, assets));
    VideoSession video;
    if (!video.ok || !on_a_display(error)) {
        if (!video.ok) error = SDL_GetError();
        error = "there is no display to open a window on (" + error + "); run with --headless to play without one";
        return 1;
    }
    int w, h;
    window_size(options, w, h);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    sdl::WindowHandle window(
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags));
    if (!window) {
        error = std::string("the window could not be opened (") + SDL_GetError() +
                "); run with --headless to play without one";
        return 1;
    }
    sdl::set_window_icon(window.get(), assets, options.icon, [&rt](const std::string& m) { rt.log(m); });
    Uint32 render_flags = SDL_RENDERER_ACCELERATED | (options.uncapped ? 0 : SDL_RENDERER_PRESENTVSYNC);
    sdl::RendererHandle renderer(SDL_CreateRenderer(window.get(), -1, render_flags));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) {
        error = std::string("nothing can draw in the window (") + SDL_GetError() + ")";
        return 1;
    }
    AudioSession sound;
    GameWindow game(rt, assets, options, window.get(), renderer.get(), std::move(first_pictures));
    return game.run(error);
}

}  // namespace sdl

}  // namespace platform
