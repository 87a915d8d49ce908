// The game's program: the window, the headless runner, or the scene checker.
#include <cstdio>
#include <iostream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "ads/platform_host.hpp"
#include "app/advert_overlay.hpp"
#include "app/device.hpp"
#include "app/game_run.hpp"
#include "app/game_setup.hpp"
#include "app/headless_runner.hpp"
#include "app/input_file.hpp"
#include "app/log_line.hpp"
#include "app/options.hpp"
#include "app/scene_check.hpp"
#include "app/window_main.hpp"
#include "platform/platform.hpp"

namespace {

int run_headless(app::GameSetup& setup, const app::Options& options) {
    app::GameRun run(setup, options, app::GameRun::Frontend::headless);
    engine::Runtime& rt = run.rt();
    app::set_up_device(rt, options);
    if (int status = run.prepare(std::cerr)) return status;

    app::InputScript input;
    if (!options.input.empty()) {
        std::string error;
        auto parsed = app::read_input_script(options.input, error);
        if (!parsed) {
            std::cerr << "slime: " << app::printable_line(error) << "\n";
            return 2;
        }
        input = std::move(*parsed);
    }

    ads::PlatformHost adverts(rt, app::advert_settings(options, true), ads::EventThread::Clock::lockstep);
    app::AdvertOverlay overlay(adverts.platform());
    rt.services().show_toast = [&overlay](const std::string& text) { overlay.show_toast(text); };
    if (int status = run.load_first_scene(std::cerr)) return status;
    // Shots are drawn offscreen; the shooter keeps the particle effects' clocks from the first frame.
    std::unique_ptr<platform::HeadlessShooter> shooter;
    app::ShotWriter shots;
    if (!options.shots.empty()) {
        shooter = std::make_unique<platform::HeadlessShooter>(
            rt, setup.assets(), [](const std::string& m) { std::cerr << "slime: " << app::printable_line(m) << "\n"; });
        shooter->set_overlay(&overlay);
        shots = [&shooter](engine::Runtime&, const std::string& file, std::string& why) { return shooter->write(file, why); };
    }
    std::unique_ptr<platform::PhotoCamera> camera;
    if (run.photos())
        camera = std::make_unique<platform::PhotoCamera>(rt, setup.assets(), *run.photos(), platform::PhotoCamera::Pace::at_once,
                                                         [&rt](const std::string& m) { rt.log(m); });
    app::HeadlessRunner runner(rt, options, std::move(input), shots, &adverts);
    if (camera) runner.after_each_frame([&camera] { camera->develop(); });
    int status = runner.run();
    if (status != 0) std::cerr << "slime: " << app::printable_line(runner.error()) << "\n";
    return status;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // One malloc arena for every thread, set before any thread starts. glibc gives each thread
    // that allocates an arena of its own (the picture and scene readers, the adverts' thread, the
    // GL driver's drawing threads in the window) and keeps the pages each one was given; the
    // threads allocate little and seldom, so sharing the one arena costs no time and keeps about
    // half a megabyte less resident in the window.
    mallopt(M_ARENA_MAX, 1);
#endif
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
    std::filesystem::path assets = app::GameSetup::find_assets(options->assets, error);
    if (assets.empty() || !setup.prepare(assets, error)) {
        std::cerr << "slime: " << app::printable_line(error) << "\n";
        return 2;
    }
    if (options->check_scenes) return app::check_scenes(setup, std::cout) == 0 ? 0 : 1;
    if (!options->headless) return app::run_window(setup, *options);
    return run_headless(setup, *options);
}
