// The play scene's soft slime: what a frame of it costs, how that grows with the number of points
// in its ring, that a frame takes no new memory, and a million random frames of pokes and drags
// that must leave it whole and on the mat.
//   BM_SoftBodyFrame/<points>   the soft body alone, a finger holding and pulling it
//   BM_SlimeFrame/<points>      all the slime does a frame: the body, its three meshes, 60 toppings
//   BM_PlaySceneFrame           one Runtime::step of the play scene, headless, a finger at work
//   BM_SoftBodyMillionFrames    a million random frames; counts escapes and resets (both must be 0)
//   BM_PhotoOnTheMainThread/<behind>/<second>   what a photo costs the frame that takes it:
//                               written at once (headless) or behind the game (the window), the
//                               scene's first photo (its pictures read as it draws them) or a later one
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <thread>

#include "app/game_setup.hpp"
#include "engine/game_object.hpp"
#include "engine/runtime.hpp"
#include "platform/platform.hpp"
#include "play/decorations.hpp"
#include "play/slime_look.hpp"
#include "play/soft_body.hpp"
#include "slime/made_slime.hpp"
#include "slime/slime_colours.hpp"

namespace bench {
extern std::atomic<long long> allocations;
}

namespace {

constexpr play::PlayArea kArea{-4.1f, 4.1f, -3.5f, 6.2f};
constexpr float kFrame = 1.0f / 60;

play::SoftBody shipped_body(int points) { return play::SoftBody(points, {0, -3.5f}, 6.0f, 4.33f, kArea); }

// The finger's path: pressed under the top, pulled up and round and back, then let go and
// pressed again, a second and a half each time.
struct Finger {
    int frame = 0;
    void drive(play::SoftBody& b) {
        int t = frame++ % 90;
        float a = float(t) / 90 * 6.2831853f;
        if (t == 0) b.press({0, 0.5f});
        else if (t == 80) b.release();
        else if (t < 80) b.move({1.2f * std::sin(a), 0.5f + 1.6f * (1 - std::cos(a))});
    }
};

void BM_SoftBodyFrame(benchmark::State& state) {
    play::SoftBody body = shipped_body(int(state.range(0)));
    Finger finger;
    for (int i = 0; i < 180; ++i) finger.drive(body), body.step(kFrame);
    long long before = bench::allocations.load();
    for (auto _ : state) {
        finger.drive(body);
        body.step(kFrame);
        benchmark::DoNotOptimize(body.area());
    }
    state.counters["allocs_per_frame"] = double(bench::allocations.load() - before) / double(state.iterations());
    state.counters["points"] = double(body.size());
}
BENCHMARK(BM_SoftBodyFrame)->Arg(16)->Arg(32)->Arg(48)->Arg(64)->Arg(96)->Arg(128)->Arg(192)->Arg(256)->Unit(benchmark::kMicrosecond);

void BM_SlimeFrame(benchmark::State& state) {
    play::SoftBody body = shipped_body(int(state.range(0)));
    play::SlimeLook look(body, *slime::find_slime_colour("purple"));
    play::Decorations toppings;
    engine::Runtime rt;
    engine::GameObject owner(rt, "slime");
    engine::Mesh outline(owner), skin(owner), face(owner), dots(owner);
    for (std::uint32_t i = 0; i < 60; ++i) {
        toppings.pick(play::Topping(i % 4 == 0 ? 1 : i % 4), {0, -6}, {0, -6}, i);
        toppings.carry_to({-1.8f + 0.06f * float(i), -2.6f + 0.04f * float(i % 20)});
        toppings.drop(body, i);
    }
    Finger finger;
    auto frame = [&] {
        finger.drive(body);
        body.step(kFrame);
        look.update(body, {0, 0}, body.finger(), body.holding() ? body.press_depth() : 0.0f, outline, skin, face);
        toppings.update(body, kFrame, {0, 0}, dots);
    };
    for (int i = 0; i < 180; ++i) frame();
    long long before = bench::allocations.load();
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(skin.vertices.data());
    }
    state.counters["allocs_per_frame"] = double(bench::allocations.load() - before) / double(state.iterations());
    state.counters["corners"] = double(outline.vertices.size() + skin.vertices.size() + face.vertices.size() + dots.vertices.size());
}
BENCHMARK(BM_SlimeFrame)->Arg(32)->Arg(48)->Arg(96)->Unit(benchmark::kMicrosecond);

void BM_PlaySceneFrame(benchmark::State& state) {
    app::GameSetup setup;
    std::string error;
    if (!setup.prepare(std::string(SLIME_BINARY_DIR) + "/assets", error)) return state.SkipWithError(error.c_str());
    engine::Runtime rt;
    setup.attach(rt);
    slime::remember_made_slime(rt, 2, "blue");
    if (!rt.load_scene_now("slime play")) return state.SkipWithError("the play scene cannot be loaded");
    const engine::Vec2 screen = rt.world_to_screen({0, 0.5f, 0});
    double now = 0;
    std::int64_t frames = 0;
    auto frame = [&] {
        int t = int(frames++ % 90);
        if (t == 0) rt.pointer_down(screen);
        else if (t == 80) rt.pointer_up(screen);
        else if (t < 80) rt.pointer_move({screen.x + 150 * std::sin(float(t) / 12), screen.y + 3.0f * float(t)});
        rt.step(now, kFrame);
        now += kFrame;
    };
    for (int i = 0; i < 180; ++i) frame();
    for (auto _ : state) frame();
}
BENCHMARK(BM_PlaySceneFrame)->Unit(benchmark::kMicrosecond);

// What a photo costs the frame that takes it: written at once or behind the game, the scene's
// first photo (which reads the pictures it draws) or a second one.
void BM_PhotoOnTheMainThread(benchmark::State& state) {
    const bool behind = state.range(0) != 0, second = state.range(1) != 0;
    app::GameSetup setup;
    std::string error;
    if (!setup.prepare(std::string(SLIME_BINARY_DIR) + "/assets", error)) return state.SkipWithError(error.c_str());
    auto folder = std::filesystem::temp_directory_path() / ("slime-bench-photos-" + std::to_string(::getpid()));
    double per_photo = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        engine::Runtime rt;
        setup.attach(rt);
        platform::PhotoFolder album(folder, {});
        platform::PhotoCamera camera(rt, setup.assets(), album,
                                     behind ? platform::PhotoCamera::Pace::behind : platform::PhotoCamera::Pace::at_once);
        rt.load_scene_now("slime play");
        for (int i = 0; i < 90; ++i) rt.step(i / 60.0, kFrame), camera.develop();
        if (second) {
            album.take({40, 380, 1000, 1000});
            rt.step(1.5, kFrame);
            camera.develop();
            while (album.kept() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2)), camera.develop();
        }
        album.take({40, 380, 1000, 1000});
        rt.step(second ? 1.6 : 1.5, kFrame);
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        camera.develop();
        per_photo += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        while (album.kept() == (second ? 1 : 0)) std::this_thread::sleep_for(std::chrono::milliseconds(2)), camera.develop();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
    state.counters["ms_on_main_thread"] = per_photo / double(state.iterations());
}
BENCHMARK(BM_PhotoOnTheMainThread)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_SoftBodyMillionFrames(benchmark::State& state) {
    long long escapes = 0, resets = 0;
    float least = 1e9f, most = -1e9f;
    for (auto _ : state) {
        play::SoftBody body = shipped_body(48);
        std::mt19937 rng(2024);
        std::uniform_real_distribution<float> u(0, 1);
        bool held = false;
        for (int f = 0; f < 1000000; ++f) {
            float r = u(rng);
            play::Vec2 p{-5 + 10 * u(rng), -9 + 18 * u(rng)};
            if (!held && r < 0.05f) held = (body.press(p), true);
            else if (held && r < 0.03f) held = (body.release(), false);
            else if (held) body.move(p);
            body.step(u(rng) < 0.01f ? 0.25f : kFrame);
            for (play::Vec2 q : body.points())
                if (!std::isfinite(q.x) || !std::isfinite(q.y) || q.x < kArea.left - 1e-3f || q.x > kArea.right + 1e-3f ||
                    q.y < kArea.floor - 1e-3f || q.y > kArea.top + 1e-3f) {
                    ++escapes;
                    break;
                }
            float v = body.area() / body.rest_area();
            least = std::min(least, v), most = std::max(most, v);
        }
        resets += body.resets();
    }
    state.counters["escapes"] = double(escapes);
    state.counters["resets"] = double(resets);
    state.counters["least_volume"] = least;
    state.counters["most_volume"] = most;
    if (escapes || resets) state.SkipWithError("the slime broke under random frames");
}
BENCHMARK(BM_SoftBodyMillionFrames)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
