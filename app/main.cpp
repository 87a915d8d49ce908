// The game's program: the window, the headless runner, or the scene checker.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/game_setup.hpp"
#include "app/headless_runner.hpp"
#include "app/options.hpp"
#include "app/scene_check.hpp"
#include "app/trace_writer.hpp"

namespace {

int run_headless(app::GameSetup& setup, const app::Options& options) {
    engine::Runtime::Config config;
    config.seed = options.seed;
    engine::Runtime rt(config);
    setup.attach(rt);

    std::unique_ptr<app::TraceWriter> trace;
    if (!options.trace.empty()) {
        trace = std::make_unique<app::TraceWriter>(options.trace);
        if (!trace->ok()) {
            std::cerr << "slime: cannot write the trace to " << options.trace << "\n";
            return 2;
        }
        rt.set_event_sink(trace.get());
    } else {
        rt.set_log_echo([](std::string_view line) { std::cerr << line << "\n"; });
    }
    if (!options.settings.empty())
        rt.set_settings(std::make_unique<engine::Settings>(options.settings, [&rt](const std::string& m) { rt.log(m); }));
    for (auto& w : setup.warnings()) rt.log(w);

    app::InputScript input;
    if (!options.input.empty()) {
        std::ifstream in(options.input, std::ios::binary);
        if (!in) {
            std::cerr << "slime: cannot read the input script " << options.input << "\n";
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto parsed = app::parse_input_script(text.str(), error);
        if (!parsed) {
            std::cerr << "slime: " << options.input << ": " << error << "\n";
            return 2;
        }
        input = std::move(*parsed);
    }

    std::string first = options.scene.empty() ? setup.library().build_order().front() : options.scene;
    if (!setup.library().exists(first)) {
        std::cerr << "slime: there is no scene \"" << first << "\" in " << setup.scene_dir().string() << "\n";
        return 2;
    }
    if (!rt.load_scene_now(first)) {
        std::cerr << "slime: scene \"" << first << "\" could not be loaded (the trace or the log says why)\n";
        return 1;
    }
    app::HeadlessRunner runner(rt, options, std::move(input));
    int status = runner.run();
    if (status != 0) std::cerr << "slime: " << runner.error() << "\n";
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = app::parse_options(argc, argv, error);
    if (!options) {
        std::cerr << "slime: " << error << "\n" << app::usage();
        return 2;
    }
    if (options->help) {
        std::cout << app::usage();
        return 0;
    }
    app::GameSetup setup;
    if (!setup.prepare(app::GameSetup::find_assets(options->assets), error)) {
        std::cerr << "slime: " << error << "\n";
        return 2;
    }
    if (options->check_scenes) return app::check_scenes(setup, std::cout) == 0 ? 0 : 1;
    if (!options->headless) {
        // Until the window is built in, show what the game does as a trace.
        std::cerr << "slime: the window is not part of this build yet; running headless and printing the trace\n";
        if (options->trace.empty()) options->trace = std::string(1, '-');
        if (options->input.empty() && options->seconds == 0) options->seconds = 8;
    }
    return run_headless(setup, *options);
}
