// What the tests of the recipe steps share: the game under test with a small scene written in the
// test, the player's hand on it, the sounds heard, and checks that the scene holds every object its
// scripts look up and that no script reached for something missing.
//
//     class GlassTest : public step_tests::StepTest {};
//     TEST_F(GlassTest, Pours) { load(R"({"name": "glass", ...})"); press("glass"); drag_to({2, 4}); ... }
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "tests/support/game_harness.hpp"

namespace step_tests {

// The main camera: 9 x 16 world units on the 1080 x 1920 screen, looking along +z from z = -10.
inline const char* kCamera = R"({"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 8}})";

// A motion script that a step switches on and that keeps still for the length of a test.
inline std::string still(const std::string& motion_class, bool enabled = false) {
    return R"({"class": ")" + motion_class + R"(", "enabled": )" + (enabled ? "true" : "false") +
           R"(, "fields": {"waitTime": 1000}})";
}

// A motion script that moves its object in world space, once, linearly.
inline std::string move(const std::string& motion_class, float x, float y, float time, float wait = 0,
                        bool enabled = false) {
    return R"({"class": ")" + motion_class + R"(", "enabled": )" + (enabled ? "true" : "false") +
           R"(, "fields": {"x": )" + std::to_string(x) +
           R"(, "y": )" + std::to_string(y) + R"(, "time": )" + std::to_string(time) + R"(, "waitTime": )" +
           std::to_string(wait) + R"(, "transforms": "move", "EaseType": "linear", "LoopType": "none"}})";
}

inline void expect_near(engine::Vec3 a, engine::Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class StepTest : public ::testing::Test {
protected:
    // `objects`: the scene's objects after the camera, as JSON array elements.
    void load(const std::string& objects) { load_scene(std::string(R"({"objects": [)") + kCamera + ",\n" + objects + "]}"); }
    // A whole scene, camera and all.
    void load_scene(const std::string& scene) {
        g.add_scene("t", scene);
        g.load("t");
        if (allow_missing) return;
        for (auto& o : g.rt.objects())
            for (auto& s : o->scripts())
                for (auto name : s->lookups())
                    EXPECT_TRUE(g.has(name)) << s->class_name() << " looks up \"" << name << "\", missing from the fixture";
    }
    void TearDown() override {
        if (allow_missing) return;
        for (auto& line : g.logs()) {
            EXPECT_EQ(line.find("has no "), std::string::npos) << line;
            EXPECT_EQ(line.find("lacks"), std::string::npos) << line;
        }
    }

    engine::GameObject& obj(std::string_view name) { return g.obj(name); }
    engine::Vec3 at(std::string_view name) { return obj(name).transform().position(); }
    bool sprite_on(std::string_view name) { return obj(name).sprite().enabled; }
    bool animating(std::string_view name) { return obj(name).animator().enabled; }
    bool active(std::string_view name) { return obj(name).active(); }
    bool collider_on(std::string_view name) { return obj(name).collider().enabled; }
    template <class Script>
    bool script_on(std::string_view name) {
        auto* s = obj(name).find_script<Script>();
        return s && s->enabled();
    }

    // The player's hand: each action takes effect in the frame it runs.
    void press(std::string_view name) {
        g.press_object(name);
        g.frame();
    }
    void drag_to(engine::Vec2 world, double seconds = 0.25) { g.drag_world(world, seconds); }
    void release() {
        g.release();
        g.frame();
    }

    // How often a sound ("<object>/<audio id>") was started, stopped, ... so far.
    int ops(const std::string& src, const std::string& op = "play") {
        int n = 0;
        for (auto* r : g.trace.all("sound", "src", src)) n += r->get("op") == op;
        return n;
    }
    // Times at which a sound was started.
    std::vector<double> plays_at(const std::string& src) {
        std::vector<double> out;
        for (auto* r : g.trace.all("sound", "src", src))
            if (r->get("op") == "play") out.push_back(r->t);
        return out;
    }
    // Runs frames until `holds` is true, for at most `seconds`; the time of that frame, or -1.
    double run_until_true(const std::function<bool()>& holds, double seconds) {
        const double end = g.next_time() + seconds;
        while (g.next_time() < end) {
            g.frame();
            if (holds()) return g.last_time();
        }
        return -1;
    }

    testing_support::GameHarness g;
    bool allow_missing = false;
};

using testing_support::expect_on_time;

}  // namespace step_tests
