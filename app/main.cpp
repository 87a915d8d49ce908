// The game's program: the window, the headless runner, or the scene checker.
#include <cstdio>
#include <iostream>

#include "ads/platform_host.hpp"
#include "app/device.hpp"
#include "app/game_setup.hpp"
#include "app/headless_runner.hpp"
#include "app/options.hpp"
#include "app/scene_check.hpp"
#include "app/trace_writer.hpp"
#include "app/window_main.hpp"
#include "engine/file_read.hpp"
#include "platform/platform.hpp"

namespace {

int run_headless(app::GameSetup& setup, const app::Options& options) {
    engine::Runtime::Config config;
    config.seed = options.seed;
    engine::Runtime rt(config);
    setup.attach(rt);
    app::set_up_device(rt, options);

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
        engine::FileRead file = engine::read_regular_file(options.input, app::kMaxScriptBytes);
        if (file.outcome != engine::FileRead::Outcome::read) {
            std::cerr << "slime: cannot read the input script " << options.input
                      << (file.problem.empty() ? ": there is no such file" : ": it " + file.problem) << "\n";
            return 2;
        }
        std::string error;
        auto parsed = app::parse_input_script(file.text, error);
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
    ads::PlatformHost adverts(rt, app::advert_settings(options, true), ads::EventThread::Clock::lockstep);
    if (!rt.load_scene_now(first)) {
        std::cerr << "slime: scene \"" << first << "\" could not be loaded (the trace or the log says why)\n";
        return 1;
    }
    // Shots are drawn offscreen; the shooter keeps the particle effects' clocks from the first frame.
    std::unique_ptr<platform::HeadlessShooter> shooter;
    app::ShotWriter shots;
    if (!options.shots.empty()) {
        shooter = std::make_unique<platform::HeadlessShooter>(
            rt, setup.assets(), [](const std::string& m) { std::cerr << "slime: " << m << "\n"; });
        shots = [&shooter](engine::Runtime&, const std::string& file, std::string& why) { return shooter->write(file, why); };
    }
    app::HeadlessRunner runner(rt, options, std::move(input), shots, &adverts);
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
    if (!options->headless) return app::run_window(setup, *options);
    return run_headless(setup, *options);
}
