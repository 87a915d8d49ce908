// The window's run of the game.
#include "app/window_main.hpp"

#include <iostream>
#include <memory>
#include <optional>

#include "ads/platform_host.hpp"
#include "app/advert_overlay.hpp"
#include "app/device.hpp"
#include "app/game_run.hpp"
#include "app/input_file.hpp"
#include "app/input_player.hpp"
#include "app/input_script.hpp"
#include "app/log_line.hpp"

namespace app {

int run_window(GameSetup& setup, const Options& options) {
    GameRun run(setup, options, GameRun::Frontend::window);
    engine::Runtime& rt = run.rt();
    set_up_device(rt, options);
    if (int status = run.prepare(std::cerr)) return status;
    // A pointer-command script played into the window, on its real clock. The window goes to the
    // background when the system hides it, not when a script says so.
    std::optional<InputScript> input;
    if (!options.input.empty()) {
        std::string error;
        input = read_input_script(options.input, error);
        if (!input) {
            std::cerr << "slime: " << printable_line(error) << "\n";
            return 2;
        }
        for (const Command& c : input->commands)
            if (c.kind == Command::Kind::pause || c.kind == Command::Kind::resume) {
                std::cerr << "slime: "
                          << printable_line(options.input + ": line " + std::to_string(c.line) +
                                            ": pause and resume are the headless runner's; the window goes to the background when it is hidden")
                          << "\n";
                return 2;
            }
    }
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
    std::unique_ptr<InputPlayer> player;
    if (input) {
        player = std::make_unique<InputPlayer>(rt, std::move(*input), 60, &adverts);
        // With --seconds the window closes that long after the script has run out; else it stays.
        std::optional<double> end;
        window.before_frame = [&player, &options, end](double now, std::string& error) mutable {
            if (!player->play(now)) {
                error = player->error();
                return false;
            }
            if (player->done() && !end && options.seconds > 0) end = now + options.seconds;
            return !end || now < *end;
        };
    }
    std::string error;
    int status = platform::run_window(rt, setup.assets(), window, error);
    if (status != 0) std::cerr << "slime: " << printable_line(error) << "\n";
    return status;
}

}  // namespace app
