// A frame in steady play allocates nothing: scripts look objects up by name on every frame, tools
// overlap, clips loop and motions run, and none of it may go to the allocator.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "tests/support/game_harness.hpp"
#include "tween/tween.hpp"

// The address and thread sanitizers bring their own allocators, which a counting one cannot stand
// in for.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SLIME_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define SLIME_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef SLIME_COUNT_ALLOCATIONS
#define SLIME_COUNT_ALLOCATIONS 1
#endif

#if SLIME_COUNT_ALLOCATIONS

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// Counts allocations of the whole test program while counting is switched on. The replacements
// take memory from malloc and give it back to free; g++ sees only the free inside a delete and
// warns of a mismatch that is not there.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Looks up a few objects by name every frame and pokes them, as the recipe steps do.
struct busy_script : engine::Behaviour {
    engine::ObjectRef a{*this, "object 17"};
    engine::ObjectRef b{*this, "object with a long name that is not short 42"};
    engine::ObjectRef c{*this, "Main Camera"};
    int frames = 0;
    void on_update() override {
        ++frames;
        a->sprite().enabled = frames % 2 == 0;
        b->set_active(true);  // already active: nothing changes
        b->collider().enabled = true;
        float x = c->transform().position().x;
        a->sprite().color = engine::Color::white(0.5f + x);
        // A tool sliding back and forth through others, so overlaps begin and end.
        transform().set_position({float(frames % 120) / 10.0f - 6.0f, 0, 0});
    }
};

class AllocationTest : public ::testing::Test {
protected:
    void SetUp() override { g.registry.add<busy_script>("busy_script"); }
    long allocations_over(int frames) {
        // The next scenes' files are read once, on workers, while the scene starts; the counter
        // counts every thread, and the frames are what is measured here.
        if (engine::SceneLibrary* scenes = g.game_scenes()) scenes->reading_ahead().wait();
        g_allocations = 0;
        g_counting = true;
        g.frames(frames);
        g_counting = false;
        return g_allocations.load();
    }
    testing_support::GameHarness g;
};

TEST_F(AllocationTest, ABusySceneRunsWithoutAllocating) {
    std::string objects = R"({"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 8}, "listener": true},
                             {"name": "tool", "collider": {"size": [1, 1]}, "scripts": [{"class": "busy_script"}]})";
    for (int i = 0; i < 300; ++i) {
        std::string name = i == 42 ? "object with a long name that is not short 42" : "object " + std::to_string(i);
        float x = float(i % 30) * 0.4f - 6.0f, y = float(i / 30) * 0.8f - 4.0f;
        objects += R"(, {"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
                   R"(, 0], "sprite": {"image": "a", "order": 1}, "collider": {"size": [0.3, 0.3]},
                   "animation": {"clip": ")" + (i % 2 ? std::string("spin") : std::string("frames")) + R"("}})";
    }
    g.add_scene("busy", R"({"clips": {
        "spin": {"loop": true, "length": 2, "rotation": [[0, 0], [2, 360]], "alpha": [[0, 1], [1, 0.5], [2, 1]]},
        "frames": {"loop": true, "length": 0.4, "sprite": [[0, "plate_purple_mix_frame_0"], [0.2, "plate_purple_mix_frame_1"]],
                   "scale": [[0, 1], [0.2, 1.1], [0.4, 1]]}},
      "objects": [)" + objects + "]}");
    g.load("busy");
    for (int i = 0; i < 20; ++i)
        tween::move_to(g.obj("object " + std::to_string(i)),
                       {{"y", 3.0f}, {"time", 0.7f}, {"easetype", "easeInOutBack"}, {"looptype", "pingPong"}});
    g.frames(240);  // warm up: every buffer has reached its size
    EXPECT_EQ(allocations_over(600), 0);
    EXPECT_GT(g.obj("tool").script<busy_script>().frames, 800);
}

TEST_F(AllocationTest, TheSplashScreenIdlesWithoutAllocating) {
    g.use_game_scenes();
    g.load("splash");
    g.run_for(2);
    EXPECT_EQ(allocations_over(300), 0);
}

// The play scene's soft slime, its meshes and its toppings are made again every frame: once a
// finger has poked and stretched it and toppings sit on it, its frames take no new memory.
TEST_F(AllocationTest, ThePlayedSlimeIsRemadeEveryFrameWithoutAllocating) {
    g.use_game_scenes();
    g.load("slime play");
    g.run_for(0.5);
    for (const char* jar : {"beads jar", "glitter jar", "stars jar", "foam jar"}) {
        g.press_object(jar);
        g.drag_world({0.3f, -2.2f}, 0.3);
        g.release();
        g.frame();
    }
    auto play_with_it = [&] {
        g.press_world({0, 0.3f});
        g.run_for(0.5);
        g.drag_world({0.6f, 3.0f}, 0.4);
        g.drag_world({-3.9f, 1.0f}, 0.4);
        g.release();
        g.press_world({-4.0f, -1.0f});
        g.drag_world({4.0f, -1.0f}, 0.2);
        g.release();
        g.run_for(1.5);
    };
    play_with_it();  // warm up: every buffer has reached its size
    g.rt.set_event_sink(nullptr);  // the test's own record of sounds takes memory; the game's frame does not
    g_allocations = 0;
    g_counting = true;
    play_with_it();
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
}

}  // namespace

#endif  // SLIME_COUNT_ALLOCATIONS
