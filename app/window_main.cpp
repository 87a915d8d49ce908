// The window's run of the game.
#include "app/window_main.hpp"

#include <iostream>
#include <memory>

#include "app/trace_writer.hpp"

namespace app {

int run_window(GameSetup& setup, const Options& options) {
    engine::Runtime::Config config;
    config.seed = options.seed;
    engine::Runtime rt(config);
    setup.attach(rt);

    std::unique_ptr<TraceWriter> trace;
    if (!options.trace.empty()) {
        trace = std::make_unique<TraceWriter>(options.trace);
        if (!trace->ok()) {
            std::cerr << "slime: cannot write the trace to " << options.trace << "\n";
            return 2;
        }
        rt.set_event_sink(trace.get());
    }
    rt.set_log_echo([](std::string_view line) { std::cerr << line << "\n"; });
    std::string settings = options.settings.empty() ? platform::settings_file(kGameFolder).string() : options.settings;
    rt.set_settings(std::make_unique<engine::Settings>(settings, [&rt](const std::string& m) { rt.log(m); }));
    for (auto& w : setup.warnings()) rt.log(w);
    rt.services().open_url = [&rt](const std::string& url) {
        platform::open_in_browser(url, [&rt](const std::string& m) { rt.log(m); });
    };

    std::string first = options.scene.empty() ? setup.library().build_order().front() : options.scene;
    if (!setup.library().exists(first)) {
        std::cerr << "slime: there is no scene \"" << first << "\" in " << setup.scene_dir().string() << "\n";
        return 2;
    }
    if (!rt.load_scene_now(first)) {
        std::cerr << "slime: scene \"" << first << "\" could not be loaded (the log says why)\n";
        return 2;
    }

    platform::WindowOptions window;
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
