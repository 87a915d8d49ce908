// The window's run of the game.
#include "app/window_main.hpp"

#include <iostream>

#include "app/game_run.hpp"

namespace app {

int run_window(GameSetup& setup, const Options& options) {
    GameRun run(setup, options, GameRun::Frontend::window);
    if (int status = run.prepare(std::cerr)) return status;
    if (int status = run.load_first_scene(std::cerr)) return status;
    engine::Runtime& rt = run.rt();

    platform::WindowOptions window;
    window.photos = run.photos();
    window.width = options.window_width;
    window.height = options.window_height;
    window.fullscreen = options.fullscreen;
    window.frames = options.frames;
    for (auto& s : options.shots) window.shots.push_back({s.time, s.file});
    std::string error;
    int status = platform::run_window(rt, setup.assets(), window, error);
    if (status != 0) std::cerr << "slime: " << error << "\n";
    return status;
}

}  // namespace app
