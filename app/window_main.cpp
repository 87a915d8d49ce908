// The window's run of the game.
#include "app/window_main.hpp"

#include <iostream>

#include "ads/platform_host.hpp"
#include "app/advert_overlay.hpp"
#include "app/device.hpp"
#include "app/game_run.hpp"
#include "app/log_line.hpp"

namespace app {

int run_window(GameSetup& setup, const Options& options) {
    GameRun run(setup, options, GameRun::Frontend::window);
    engine::Runtime& rt = run.rt();
    set_up_device(rt, options);
    if (int status = run.prepare(std::cerr)) return status;
    // The simulated phone's adverts and toasts, on the platform's own real-time clock.
    ads::PlatformHost adverts(rt, advert_settings(options, false), ads::EventThread::Clock::real_time);
    AdvertOverlay overlay(adverts.platform());
    rt.services().show_toast = [&overlay](const std::string& text) { overlay.show_toast(text); };
    if (int status = run.load_first_scene(std::cerr)) return status;

    platform::WindowOptions window;
    window.photos = run.photos();
    window.width = options.window_width;
    window.height = options.window_height;
    window.fullscreen = options.fullscreen;
    window.frames = options.frames;
    window.overlay = &overlay;
    for (auto& s : options.shots) window.shots.push_back({s.time, s.file});
    std::string error;
    int status = platform::run_window(rt, setup.assets(), window, error);
    if (status != 0) std::cerr << "slime: " << printable_line(error) << "\n";
    return status;
}

}  // namespace app
