// What the tests of recipe 3 share: the game's own scene "selection_3_gameplay" under test, the
// step tests' hand on it (presses, drags and releases through the main camera, nothing else), the
// steps played as a child plays them to reach a later one, and looks at sounds and objects.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/step_test.hpp"

namespace recipe3_tests {

// Where a child's finger goes, in world units.
inline constexpr engine::Vec2 kOnTheSugar{-0.9f, -2.7f};
inline constexpr engine::Vec2 kOverTheBowl{0.2f, 3.5f};
inline constexpr engine::Vec2 kBottleOverTheBowl{-2.0f, 2.6f};
inline constexpr engine::Vec2 kInTheBowl{0.3f, 2.9f};
// The two sides of a stroke across the bowl's rub strip.
inline constexpr engine::Vec2 kStirLeft{-0.9f, 2.9f};
inline constexpr engine::Vec2 kStirRight{1.3f, 2.9f};
// Somewhere on the table that is no tool's target.
inline constexpr engine::Vec2 kOnTheTable{1.5f, -0.5f};

constexpr double kFrame = 1.0 / 60;

// Recipe 3 as a child plays it, for a test that loads the recipe's scene itself.
class Recipe3Steps : public step_tests::StepTest {
public:
    void load_recipe3() {
        g.use_game_scenes();
        g.load("selection_3_gameplay");
    }

    // The steps as a child makes them, each ending when the next tool can be taken.
    void scoop_first() {
        g.run_until(1.0);
        press("sugar spoon");
        drag_to(kOnTheSugar);
        release();
        ASSERT_TRUE(active("sugar spoon full"));
        g.run_for(1.0);
    }
    // Answers the time of the drop.
    double pour_first() {
        press("sugar spoon full");
        drag_to(kOverTheBowl);
        release();
        const double drop = g.last_time();
        EXPECT_GE(g.first_frame_when([&] { return active("sugar spoon 2"); }, 10), 0);
        return drop;
    }
    void scoop_second() {
        press("sugar spoon 2");
        drag_to(kOnTheSugar);
        release();
        ASSERT_TRUE(active("sugar spoon full 2"));
        g.run_for(1.0);
    }
    double pour_second() {
        press("sugar spoon full 2");
        drag_to(kOverTheBowl);
        release();
        return g.last_time();
    }
    void sugar_in() {
        scoop_first();
        pour_first();
        scoop_second();
        pour_second();
        ASSERT_GE(g.first_frame_when([&] { return active("hand soap hint"); }, 10), 0);
    }
    void bottle_placed() {
        sugar_in();
        carry("hand-soap", kBottleOverTheBowl);
        g.run_for(0.6);
    }
    // Holds the pump until the soap layer is full, then lets go.
    void soap_in() {
        bottle_placed();
        press("hand-soap-cap");
        ASSERT_GE(g.first_frame_when([&] { return alpha("soap layer") >= 1; }, 8), 0);
        release();
        // The mixing spoon comes in and settles.
        g.run_for(2.5);
    }
    // Carried in on the right of the rub strip, so that coming in is not a rub.
    void spoon_in_bowl() {
        soap_in();
        press("mixingSpoon2");
        drag_to(kStirRight);
        on_the_left = false;
    }
    // Strokes across the rub strip from the side the spoon is on, each one rub.
    void stir(int strokes) {
        for (int i = 0; i < strokes; ++i) {
            on_the_left = !on_the_left;
            drag_to(other_side(), 0.15);
        }
    }

protected:
    engine::Vec3 local(std::string_view name) { return obj(name).transform().local_position(); }
    float alpha(std::string_view name) { return obj(name).sprite().color.a; }

    // A child's drag takes a little longer than the step tests' default.
    void drag_to(engine::Vec2 world, double seconds = 0.4) { g.drag_world(world, seconds); }
    void carry(std::string_view name, engine::Vec2 to) {
        press(name);
        drag_to(to);
        release();
    }

    double first(const std::string& src, const std::string& op = "play") {
        for (auto* r : g.trace.all("sound", "src", src))
            if (r->get("op") == op) return r->t;
        return -1;
    }
    int rubs() { return g.count("log", "text", "count"); }

    engine::Vec2 other_side() const { return on_the_left ? kStirLeft : kStirRight; }
    bool on_the_left = false;
};

// The tests that start on recipe 3's scene.
class Recipe3Test : public Recipe3Steps {
protected:
    void SetUp() override { load_recipe3(); }
};

using testing_support::expect_on_time;

}  // namespace recipe3_tests
