// Starting a run of the game, the same way for the window and the headless runner.
#include "app/game_run.hpp"

#include <ostream>
#include <random>

#include "app/log_line.hpp"
#include "app/window_main.hpp"
#include "platform/platform.hpp"
#include "slime/made_slime.hpp"

namespace app {

// Builds a runtime and readies it for the first frame, in steps the caller makes in order. The
// constructor seeds the runtime and attaches it to the setup, prepare connects the trace, log,
// settings and album, and load_first_scene then starts the game. Both later steps return 0 or an
// exit status. The setup and options are held by reference, so they must outlive the run.
GameRun::GameRun(GameSetup& setup, const Options& options, Frontend frontend)
    : setup_(setup), options_(options), frontend_(frontend) {
    engine::Runtime::Config config;
    config.seed = seed_for(options, frontend);
    rt_ = std::make_unique<engine::Runtime>(config);
    setup_.attach(*rt_);
}

std::uint32_t GameRun::seed_for(const Options& options, Frontend frontend) {
    // Tests whether a seed was given, not its value, so a given seed of 0 is used as it is.
    if (options.seed) return *options.seed;
    return frontend == Frontend::window ? std::random_device{}() : 1u;
}

// Members are destroyed in reverse order, so album_ goes while rt_ still lives; clearing the
// pointer first keeps the runtime from holding a destroyed album.
GameRun::~GameRun() { rt_->services().photo_album = nullptr; }

int GameRun::prepare(std::ostream& err) {
    engine::Runtime& rt = *rt_;
    if (!options_.trace.empty()) {
        trace_ = std::make_unique<TraceWriter>(options_.trace);
        if (!trace_->ok()) {
            err << "slime: cannot write the trace to " << options_.trace << "\n";
            return 2;
        }
        rt.set_event_sink(trace_.get());
    }
    // The echo keeps a reference to err, so that stream must outlive the runtime's logging.
    if (frontend_ == Frontend::window || !trace_)
        rt.set_log_echo([&err](std::string_view line) { err << printable_line(line) << "\n"; });
    std::string settings = options_.settings;
    if (settings.empty() && frontend_ == Frontend::window) settings = platform::settings_file(kGameFolder).string();
    if (!settings.empty())
        rt.set_settings(std::make_unique<engine::Settings>(settings, [&rt](const std::string& m) { rt.log(m); }));
    // Logged only now, with the trace and the echo already connected, so that the warnings reach
    // them.
    for (auto& w : setup_.warnings()) rt.log(w);
    auto log = [&rt](const std::string& m) { rt.log(m); };
    std::filesystem::path photos = options_.photos;
    if (photos.empty() && frontend_ == Frontend::window) photos = platform::photos_folder(kGameFolder);
    if (!photos.empty()) {
        album_ = std::make_unique<platform::PhotoFolder>(photos, log);
    } else {
        // Headless, a folder of the run's own, made only if a photo is taken.
        album_ = std::make_unique<platform::PhotoFolder>(
            [this](std::string& why) {
                // The run keeps the folder in run_folder_, declared before album_ and so destroyed
                // after it: the album never outlives its folder.
                run_folder_ = std::make_unique<TemporaryFolder>("slime-photos", why);
                return run_folder_->path();
            },
            log);
    }
    rt.services().photo_album = album_.get();
    // The slime the play scene shows, when the command line says which.
    if (options_.recipe != 0 || !options_.colour.empty())
        slime::remember_made_slime(rt, options_.recipe != 0 ? options_.recipe : 1, options_.colour);
    // Headless, an address opened is only traced.
    if (frontend_ == Frontend::window)
        rt.services().open_url = [&rt](const std::string& url) {
            platform::open_in_browser(url, [&rt](const std::string& m) { rt.log(m); });
        };
    return 0;
}

int GameRun::load_first_scene(std::ostream& err) {
    // front() needs a build order that is not empty; GameSetup::prepare refuses an empty one.
    std::string first = options_.scene.empty() ? setup_.library().build_order().front() : options_.scene;
    if (!setup_.library().exists(first)) {
        err << "slime: there is no scene \"" << first << "\" in " << setup_.scene_dir().string() << "\n";
        return 2;
    }
    if (!rt_->load_scene_now(first)) {
        err << "slime: scene \"" << first << "\" could not be loaded (" << (trace_ ? "the trace" : "the log")
            << " says why)\n";
        return 1;
    }
    return 0;
}

}  // namespace app
