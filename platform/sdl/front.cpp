// The platform's window, browser, screenshots and photos, handed to the SDL code's table (linked in, or
// the module loaded at the first call).
#include "platform/effects.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/module.hpp"

namespace platform {

int run_window(engine::Runtime& rt, const Assets& assets, const WindowOptions& options, std::string& error) {
    const sdl::Module* sdl = sdl::module(error);
    return sdl ? sdl->run_window(rt, assets, options, error) : 1;
}

void open_in_browser(const std::string& url, const std::function<void(const std::string&)>& report) {
    std::string error;
    if (const sdl::Module* sdl = sdl::module(error)) sdl->open_in_browser(url, report);
    else if (report) report("The browser could not open " + url + ": " + error);
}

HeadlessShooter::HeadlessShooter(engine::Runtime& rt, const Assets& assets, Reporter report) {
    // The effects' clocks run from now on, whether or not the drawing code can be had.
    EffectClocks::of(rt);
    if (const sdl::Module* sdl = sdl::module(unavailable_)) shooter_ = sdl->open_shooter(rt, assets, std::move(report));
}

HeadlessShooter::~HeadlessShooter() {
    std::string ignored;
    if (shooter_) sdl::module(ignored)->close_shooter(shooter_);
}

bool HeadlessShooter::write(const std::string& file, std::string& error) {
    if (!shooter_) {
        error = unavailable_;
        return false;
    }
    std::string ignored;
    return sdl::module(ignored)->write_shot(*shooter_, file, error);
}

void HeadlessShooter::set_overlay(Overlay* overlay) {
    std::string ignored;
    if (shooter_) sdl::module(ignored)->set_shot_overlay(*shooter_, overlay);
}

PhotoCamera::PhotoCamera(engine::Runtime& rt, const Assets& assets, PhotoFolder& folder, Pace pace, Reporter report)
    : rt_(rt), assets_(assets), folder_(folder), pace_(pace), report_(std::move(report)) {}

PhotoCamera::~PhotoCamera() {
    std::string ignored;
    if (camera_) sdl::module(ignored)->close_photo_camera(camera_);
}

void PhotoCamera::develop() {
    if (!camera_) {
        if (!folder_.asked()) return;
        std::string why;
        const sdl::Module* sdl = sdl::module(why);
        if (!sdl) {
            // Asked again, it is tried again (and told again): nothing waits on it.
            bool photo = folder_.take_request().has_value();
            if (photo && report_) report_("the photo cannot be taken: " + why);
            return;
        }
        camera_ = sdl->open_photo_camera(rt_, assets_, folder_, pace_, report_);
    }
    std::string ignored;
    sdl::module(ignored)->develop(*camera_);
}

}  // namespace platform
