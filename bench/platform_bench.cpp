// The game's speed, side by side with a minimal SDL2 program of ours, for the busiest scene there
// is (the one that draws the most pictures) and for 150 turned, see-through sprites:
//   - the engine's frame, headless;
//   - drawing a 1080 x 1920 frame with the renderer SDL picks, the game's against the minimal
//     program's drawing of the same sprites (same pictures, places, turns and alphas);
//   - start to the first frame on screen, and peak memory, of the two programs.
// Drawing needs a display of at least 1080 x 1920: bench/run.sh starts one (Xvfb).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>

#include "app/game_setup.hpp"
#include "minimal_sprites.hpp"
#include "platform/draw_list.hpp"
#include "platform/effects.hpp"
#include "platform/sdl/canvas.hpp"

namespace bench {
extern std::atomic<long long> allocations;
}

namespace {

constexpr int kFps = 60;

app::GameSetup& game() {
    static app::GameSetup setup = [] {
        app::GameSetup s;
        std::string error;
        if (!s.prepare(std::string(SLIME_BINARY_DIR) + "/assets", error)) std::fprintf(stderr, "bench: %s\n", error.c_str());
        return s;
    }();
    return setup;
}

// A scene given as text, beside the game's own.
class TextScene final : public engine::SceneProvider {
public:
    TextScene(std::string text, engine::SceneLibrary& library) : text_(std::move(text)), library_(&library) {}
    int build_index(std::string_view) const override { return -1; }
    std::string scene_name(int) const override { return {}; }
    bool exists(std::string_view name) const override { return name == "bench" || library_->exists(name); }
    engine::BuiltScene build(std::string_view name, engine::Runtime& rt) override {
        if (name != "bench") return library_->build(name, rt);
        return library_->build_from_text(text_, "bench.json", "bench", rt);
    }

private:
    std::string text_;
    engine::SceneLibrary* library_;
};

// 150 copies of one picture, each turned and see-through, over a background.
std::string rotated_sprites_scene() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-4, 4), y(-7, 7), turn(0, 360), alpha(0.4f, 1.0f);
    std::string s = R"({"objects": [{"name": "cam", "position": [0, 0, -10], "camera": {"size": 8}},
        {"name": "bg", "position": [0, 0, 5], "sprite": {"image": "bg_kitchen", "order": -1}})";
    for (int i = 0; i < 150; ++i)
        s += ",\n{\"name\": \"s" + std::to_string(i) + "\", \"position\": [" + std::to_string(x(rng)) + ", " +
             std::to_string(y(rng)) + ", 0], \"rotation\": " + std::to_string(turn(rng)) +
             ", \"sprite\": {\"image\": \"glue_bottle\", \"color\": [1, 1, 1, " + std::to_string(alpha(rng)) + "]}}";
    return s + "]}";
}

// A runtime of the game in a scene, run at 60 frames a second up to time t.
struct Played {
    std::unique_ptr<TextScene> provider;
    std::unique_ptr<engine::Runtime> rt;
    std::int64_t frames = 0;
    // `drawn`: the particle effects' clocks run with the frames, as in the window.
    Played(const std::string& scene, double t, bool drawn = true) {
        rt = std::make_unique<engine::Runtime>();
        game().attach(*rt);
        provider = std::make_unique<TextScene>(rotated_sprites_scene(), game().library());
        rt->set_scene_provider(provider.get());
        if (drawn) platform::EffectClocks::of(*rt);
        rt->load_scene_now(scene);
        run_until(t);
    }
    void run_until(double t) {
        while (double(frames) / kFps <= t + 1e-9) step();
    }
    void step() {
        rt->step(double(frames) / kFps, 1.0f / kFps);
        ++frames;
    }
};

struct Busiest {
    std::string scene;
    double at = 0;
    std::size_t pictures = 0;
};

// The scene of the build that draws the most pictures in its first 6 seconds.
const Busiest& busiest() {
    static Busiest best = [] {
        Busiest b;
        const std::vector<std::string>& names = game().library().build_order();
        for (const std::string& name : names) {
            if (!game().library().exists(name)) continue;
            Played p(name, 0);
            platform::FrameBuilder builder(game().assets());
            for (double t = 0; t <= 6; t += 0.25) {
                p.run_until(t);
                if (p.rt->scene_name() != name) break;
                std::size_t n = builder.build(*p.rt, platform::EffectClocks::of(*p.rt)).size();
                if (n > b.pictures) b = {name, t, n};
            }
        }
        std::fprintf(stderr, "bench: the busiest scene is \"%s\": %zu pictures at %.2f s\n", b.scene.c_str(), b.pictures, b.at);
        return b;
    }();
    return best;
}

// ------------------------------------------------------------------ the engine's frame

void BM_EngineFrame(benchmark::State& state) {
    const Busiest& b = busiest();
    Played p(b.scene, 0, false);
    std::int64_t scenes = p.rt->scenes_loaded();
    for (auto _ : state) {
        p.step();
        // A scene that moves on is started again, so that every frame is of this scene.
        if (p.rt->scenes_loaded() != scenes) {
            state.PauseTiming();
            p = Played(b.scene, 0, false);
            scenes = p.rt->scenes_loaded();
            state.ResumeTiming();
        }
    }
    state.SetLabel(b.scene);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);


// ------------------------------------------------------------------ drawing a frame

// One 1080 x 1920 window for all the drawing, with the renderer SDL picks.
struct Screen {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string name;
    static Screen& get() {
        static Screen s;
        return s;
    }

private:
    Screen() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("bench", 0, 0, 1080, 1920, 0);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info;
        if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) name = info.name;
    }
};

// The scene of the benchmark and the moment it is drawn at.
struct Moment {
    std::string scene;
    double at;
};
Moment moment(int which) {
    if (which == 0) return {busiest().scene, busiest().at};
    return {"bench", 0};
}
const char* moment_name(int which) { return which == 0 ? "busiest scene" : "150 turned sprites"; }

void BM_DrawGameFrame(benchmark::State& state) {
    Screen& screen = Screen::get();
    if (!screen.renderer) return state.SkipWithError("no display of 1080 x 1920 (run bench/run.sh)");
    Moment m = moment(int(state.range(0)));
    Played p(m.scene, m.at);
    platform::FrameBuilder builder(game().assets());
    platform::sdl::Canvas canvas(screen.renderer, game().assets());
    canvas.plan(*p.rt);
    canvas.load_all();
    const platform::EffectClocks& clocks = platform::EffectClocks::of(*p.rt);
    int w, h;
    SDL_GetRendererOutputSize(screen.renderer, &w, &h);
    platform::sdl::Layout layout = platform::sdl::Layout::fit(w, h, p.rt->screen_size());
    // One frame first: the list's memory is taken once.
    builder.build(*p.rt, clocks);
    canvas.draw(builder, layout);
    SDL_RenderPresent(screen.renderer);
    long long before = bench::allocations.load();
    for (auto _ : state) {
        builder.build(*p.rt, clocks);
        canvas.draw(builder, layout);
        SDL_RenderPresent(screen.renderer);
    }
    double allocated = double(bench::allocations.load() - before);
    state.counters["allocs_per_frame"] = allocated / double(state.iterations());
    state.counters["pictures"] = double(builder.commands().size());
    state.SetLabel(std::string(moment_name(int(state.range(0)))) + ", " + screen.name);
}
BENCHMARK(BM_DrawGameFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The game's frame as the minimal program's sprite list.
std::vector<bench::Sprite> sprites_of(const Moment& m) {
    Played p(m.scene, m.at);
    platform::FrameBuilder builder(game().assets());
    platform::sdl::Layout layout = platform::sdl::Layout::fit(1080, 1920, p.rt->screen_size());
    std::vector<bench::Sprite> out;
    for (const platform::DrawCommand& c : builder.build(*p.rt, platform::EffectClocks::of(*p.rt))) {
        if (c.mesh) {
            // Its corners in window pixels and places in the picture's texture, as the canvas
            // lays them.
            bench::Sprite s{};
            float u0 = 0, v0 = 0, du = 1, dv = 1;
            if (c.picture >= 0) {
                const platform::Picture& pic = game().assets().pictures[std::size_t(c.picture)];
                s.file = pic.file;
                int tw = pic.x + pic.region_width, th = pic.y + pic.region_height;
                if (SDL_Surface* header = IMG_Load(pic.file.c_str())) tw = header->w, th = header->h, SDL_FreeSurface(header);
                u0 = float(pic.x) / float(tw), v0 = float(pic.y) / float(th);
                du = float(pic.region_width) / float(tw), dv = float(pic.region_height) / float(th);
            }
            for (int i = 0; i < c.points; ++i) {
                const platform::MeshPoint& q = builder.mesh_points()[std::size_t(c.first_point + i)];
                s.corners.push_back({{float(layout.rect.x) + q.x * layout.scale, float(layout.rect.y) + (layout.canvas.y - q.y) * layout.scale},
                                     {q.r, q.g, q.b, q.a},
                                     {u0 + q.u * du, v0 + q.v * dv}});
            }
            for (int i = 0; i < c.indices; ++i) s.triangles.push_back(builder.mesh_indices()[std::size_t(c.first_index + i)]);
            out.push_back(std::move(s));
            continue;
        }
        const platform::Picture& pic = game().assets().pictures[std::size_t(c.picture)];
        platform::sdl::Placement at = platform::sdl::place(c, pic, layout);
        out.push_back({pic.file, at.src, at.dst, at.anchor, at.angle, int(at.flip), c.r, c.g, c.b, c.a, {}, {}});
    }
    return out;
}

void BM_DrawMinimalFrame(benchmark::State& state) {
    Screen& screen = Screen::get();
    if (!screen.renderer) return state.SkipWithError("no display of 1080 x 1920 (run bench/run.sh)");
    Moment m = moment(int(state.range(0)));
    std::vector<bench::Sprite> sprites = sprites_of(m);
    bench::MinimalDrawer drawer(screen.renderer, sprites);
    drawer.frame();
    for (auto _ : state) drawer.frame();
    state.counters["pictures"] = double(sprites.size());
    state.SetLabel(std::string(moment_name(int(state.range(0)))) + ", " + screen.name);
}
BENCHMARK(BM_DrawMinimalFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// ------------------------------------------------------------------ start-up and memory

struct Run {
    double first_frame = -1;  // seconds from the start to the first frame on the screen
    double whole = -1;        // to the end
    double peak_mb = 0;
};

// Runs a program to its end. It tells of its first frame on the screen with a line on the file
// descriptor named by SLIME_FIRST_FRAME_FD.
Run run_program(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return {};
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        setenv("SLIME_FIRST_FRAME_FD", std::to_string(fds[1]).c_str(), 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    Run r;
    char c;
    if (read(fds[0], &c, 1) == 1) r.first_frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        r.whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    else
        r.first_frame = -1;
    r.peak_mb = double(usage.ru_maxrss) / 1024.0;
    return r;
}

// From the start to the first frame on the screen (game time 0), and the peak memory of a run of
// one frame: each program five times.
void BM_StartToFirstFrame(benchmark::State& state) {
    if (!Screen::get().renderer) return state.SkipWithError("no display of 1080 x 1920 (run bench/run.sh)");
    bool minimal = state.range(0) == 1;
    std::string list = (std::filesystem::temp_directory_path() / "slime_bench_first_frame.txt").string();
    std::string settings = (std::filesystem::temp_directory_path() / "slime_bench_settings.txt").string();
    if (minimal) bench::write_sprites(list, sprites_of({busiest().scene, 0}));
    double peak = 0, whole = 0;
    for (auto _ : state) {
        Run r = minimal ? run_program({BENCH_MINIMAL_PROGRAM, list, "1"})
                        : run_program({std::string(SLIME_BINARY_DIR) + "/slime", "--scene", busiest().scene, "--frames", "1",
                                       "--window", "1080x1920", "--settings", settings});
        if (r.first_frame < 0) return state.SkipWithError("the program failed");
        state.SetIterationTime(r.first_frame);
        peak = std::max(peak, r.peak_mb);
        whole += r.whole;
    }
    state.counters["peak_MB"] = peak;
    state.counters["to_exit_ms"] = whole / double(state.iterations()) * 1000;
    state.SetLabel(minimal ? "minimal program" : "the game (" + busiest().scene + ")");
}
BENCHMARK(BM_StartToFirstFrame)->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

std::string game_program();

// From the last frame on the screen to the end of the program: a run of one frame of the busiest
// scene, the game's against the minimal program's, in turns; the medians of 15 of each.
void BM_WindowClose(benchmark::State& state) {
    if (!Screen::get().renderer) return state.SkipWithError("no display of 1080 x 1920 (run bench/run.sh)");
    std::string list = (std::filesystem::temp_directory_path() / "slime_bench_close.txt").string();
    std::string settings = (std::filesystem::temp_directory_path() / "slime_bench_settings.txt").string();
    bench::write_sprites(list, sprites_of({busiest().scene, 0}));
    std::vector<double> game, floor;
    for (auto _ : state) {
        for (int i = 0; i < 15; ++i) {
            Run g = run_program({game_program(), "--scene", busiest().scene, "--frames", "1", "--window", "1080x1920",
                                 "--settings", settings});
            Run m = run_program({BENCH_MINIMAL_PROGRAM, list, "1"});
            if (g.first_frame < 0 || m.first_frame < 0) return state.SkipWithError("a program failed");
            game.push_back((g.whole - g.first_frame) * 1000);
            floor.push_back((m.whole - m.first_frame) * 1000);
        }
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["game_ms"] = median(game);
    state.counters["floor_ms"] = median(floor);
    state.counters["more_ms"] = median(game) - median(floor);
    state.SetLabel("from the last frame to the end, against the minimal program (goal: at most 10 ms more)");
}
BENCHMARK(BM_WindowClose)->Iterations(1)->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------------ the figures against their floors

// Peak memory after 10 s of play in the window (600 frames, the scene's pictures read by then),
// against the minimal program showing the game's frame at 10 s for as long. Three runs of each,
// one after the other; the largest peak of each counts.
// The game measured: this build's, or the one in the build folder SLIME_BENCH_GAME names (a build
// of main before a change, bench/figures.sh), against the same floor.
std::string game_program() {
    const char* other = std::getenv("SLIME_BENCH_GAME");
    return (other && *other ? std::string(other) : std::string(SLIME_BINARY_DIR)) + "/slime";
}

void BM_PeakMemoryAfterPlay(benchmark::State& state) {
    if (!Screen::get().renderer) return state.SkipWithError("no display of 1080 x 1920 (run bench/run.sh)");
    static const char* const scenes[] = {"selection_1_gameplay", "splash", "slime play"};
    std::string scene = scenes[state.range(0)];
    std::string list = (std::filesystem::temp_directory_path() / "slime_bench_after_play.txt").string();
    std::string settings = (std::filesystem::temp_directory_path() / "slime_bench_settings.txt").string();
    std::string photos = (std::filesystem::temp_directory_path() / "slime_bench_photos").string();
    bench::write_sprites(list, sprites_of({scene, 10.0}));
    double game_mb = 0, floor_mb = 0;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            Run g = run_program({game_program(), "--scene", scene, "--frames", "600", "--window", "1080x1920", "--settings",
                                 settings, "--photos", photos});
            Run m = run_program({BENCH_MINIMAL_PROGRAM, list, "600"});
            if (g.first_frame < 0 || m.first_frame < 0) return state.SkipWithError("a program failed");
            game_mb = std::max(game_mb, g.peak_mb);
            floor_mb = std::max(floor_mb, m.peak_mb);
        }
    }
    state.counters["game_MB"] = game_mb;
    state.counters["floor_MB"] = floor_mb;
    state.counters["ratio"] = game_mb / floor_mb;
    state.SetLabel(scene + ", peak memory after 10 s against the minimal program (goal: ratio at most 1.05)");
}
BENCHMARK(BM_PeakMemoryAfterPlay)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

// A frame while the loading screen covers recipe 1: the game's, the game's drawing everything
// beneath too (as before occlusion), and the minimal program's drawing only what shows. Rounds of
// each in turn, so that a busy machine weighs on all three alike.
void BM_DrawCoveredFrame(benchmark::State& state) {
    Screen& screen = Screen::get();
    if (!screen.renderer) return state.SkipWithError("no display of 1080 x 1920 (run bench/run.sh)");
    Played p("selection_1_gameplay", 1.0);
    p.rt->find("LoadingBar")->set_active(true);
    p.step();
    p.step();
    const platform::EffectClocks& clocks = platform::EffectClocks::of(*p.rt);
    platform::FrameBuilder shown(game().assets()), everything(game().assets(), {}, platform::Hidden::kept);
    platform::sdl::Canvas canvas(screen.renderer, game().assets());
    canvas.plan(*p.rt);
    canvas.load_all();
    int w, h;
    SDL_GetRendererOutputSize(screen.renderer, &w, &h);
    platform::sdl::Layout layout = platform::sdl::Layout::fit(w, h, p.rt->screen_size());
    std::vector<bench::Sprite> sprites;
    for (const platform::DrawCommand& c : shown.build(*p.rt, clocks)) {
        const platform::Picture& pic = game().assets().pictures[std::size_t(c.picture)];
        platform::sdl::Placement at = platform::sdl::place(c, pic, layout);
        sprites.push_back({pic.file, at.src, at.dst, at.anchor, at.angle, int(at.flip), c.r, c.g, c.b, c.a, {}, {}});
    }
    bench::MinimalDrawer minimal(screen.renderer, sprites);
    auto frame_ms = [&](const std::function<void()>& draw) {
        constexpr int kFrames = 40;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) draw();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kFrames;
    };
    auto game_frame = [&](platform::FrameBuilder& builder) {
        builder.build(*p.rt, clocks);
        canvas.draw(builder, layout);
        SDL_RenderPresent(screen.renderer);
    };
    std::vector<double> game_ms, all_ms, floor_ms;
    for (auto _ : state) {
        for (int round = 0; round < 7; ++round) {
            game_ms.push_back(frame_ms([&] { game_frame(shown); }));
            all_ms.push_back(frame_ms([&] { game_frame(everything); }));
            floor_ms.push_back(frame_ms([&] { minimal.frame(); }));
        }
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["game_ms"] = median(game_ms);
    state.counters["everything_ms"] = median(all_ms);
    state.counters["floor_ms"] = median(floor_ms);
    state.counters["ratio"] = median(game_ms) / median(floor_ms);
    state.counters["ratio_drawing_everything"] = median(all_ms) / median(floor_ms);
    state.counters["pictures"] = double(sprites.size());
    state.SetLabel("recipe 1 under its loading screen, " + screen.name + " (goal: ratio at most 1.0)");
}
BENCHMARK(BM_DrawCoveredFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// A headless launch to its end, `--seconds 0.1`, against a C++ hello program: 20 of each in turn,
// the medians compared.
void BM_HeadlessLaunch(benchmark::State& state) {
    auto seconds = [](std::vector<std::string> args) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        auto start = std::chrono::steady_clock::now();
        pid_t pid = fork();
        if (pid == 0) {
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execv(argv[0], argv.data());
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        double t = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? t : -1.0;
    };
    std::vector<double> game_ms, hello_ms;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            game_ms.push_back(seconds({std::string(SLIME_BINARY_DIR) + "/slime", "--headless", "--seconds", "0.1"}));
            hello_ms.push_back(seconds({BENCH_HELLO_PROGRAM}));
            if (game_ms.back() < 0 || hello_ms.back() < 0) return state.SkipWithError("a program failed");
        }
    }
    std::sort(game_ms.begin(), game_ms.end());
    std::sort(hello_ms.begin(), hello_ms.end());
    state.counters["game_ms"] = game_ms[game_ms.size() / 2];
    state.counters["floor_ms"] = hello_ms[hello_ms.size() / 2];
    state.counters["ratio"] = game_ms[game_ms.size() / 2] / hello_ms[hello_ms.size() / 2];
    state.SetLabel("headless launch to exit against a C++ hello program (goal: ratio at most 4)");
}
BENCHMARK(BM_HeadlessLaunch)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
