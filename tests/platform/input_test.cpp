// The window's pointer and clock: one pointer from a mouse and many fingers, and the game's time
// with pauses and stalls.
#include <gtest/gtest.h>

#include "platform/frame_clock.hpp"
#include "platform/pointer_gate.hpp"
#include "tests/support/game_harness.hpp"

namespace {

using platform::PointerGate;
using Source = PointerGate::Source;

struct Pointer {
    testing_support::GameHarness g;
    PointerGate gate;
    Pointer() {
        g.add_scene("t", R"({"objects": [{"name": "cam", "position": [0, 0, -10], "camera": {"size": 8}}]})");
        g.load("t");
    }
    void frame() {
        gate.flush(g.rt);
        g.frame();
    }
};

TEST(PointerGate, FirstFingerHoldsThePointerAndOthersAreIgnored) {
    Pointer p;
    p.gate.down(p.g.rt, Source::finger, 7, {100, 200}, true);
    p.frame();
    EXPECT_TRUE(p.g.rt.pointer_held());
    // A second finger comes and goes; the first one moves on.
    p.gate.down(p.g.rt, Source::finger, 8, {900, 900}, true);
    p.gate.move(p.g.rt, Source::finger, 8, {950, 950});
    p.gate.move(p.g.rt, Source::finger, 7, {120, 210});
    p.gate.up(p.g.rt, Source::finger, 8, {950, 950});
    p.frame();
    EXPECT_TRUE(p.g.rt.pointer_held());
    EXPECT_EQ(p.g.rt.pointer_position(), (engine::Vec2{120, 210}));
    // The mouse cannot take it either.
    p.gate.down(p.g.rt, Source::mouse, 0, {5, 5}, true);
    p.gate.up(p.g.rt, Source::mouse, 0, {5, 5});
    p.frame();
    EXPECT_TRUE(p.g.rt.pointer_held());
    p.gate.up(p.g.rt, Source::finger, 7, {130, 220});
    p.frame();
    EXPECT_FALSE(p.g.rt.pointer_held());
    EXPECT_EQ(p.g.rt.pointer_position(), (engine::Vec2{130, 220}));
    // Now the second finger may have it.
    p.gate.down(p.g.rt, Source::finger, 8, {300, 300}, true);
    p.frame();
    EXPECT_TRUE(p.g.rt.pointer_held());
}

TEST(PointerGate, PressOnABarIsNotTheGames) {
    Pointer p;
    p.gate.down(p.g.rt, Source::mouse, 0, {0, 500}, false);
    p.frame();
    EXPECT_FALSE(p.g.rt.pointer_held());
    p.gate.up(p.g.rt, Source::mouse, 0, {0, 500});
    p.frame();
    EXPECT_FALSE(p.g.rt.pointer_held());
}

TEST(PointerGate, HoveringMouseMovesThePointerButAHoveringFingerCannot) {
    Pointer p;
    p.gate.move(p.g.rt, Source::mouse, 0, {10, 20});
    p.gate.move(p.g.rt, Source::mouse, 0, {30, 40});
    p.frame();
    EXPECT_FALSE(p.g.rt.pointer_held());
    EXPECT_EQ(p.g.rt.pointer_position(), (engine::Vec2{30, 40}));
    p.gate.move(p.g.rt, Source::finger, 3, {500, 500});
    p.frame();
    EXPECT_EQ(p.g.rt.pointer_position(), (engine::Vec2{30, 40}));
}

TEST(PointerGate, GoingToTheBackgroundLetsGoOfTheHeldPointer) {
    Pointer p;
    p.gate.down(p.g.rt, Source::mouse, 0, {400, 400}, true);
    p.gate.move(p.g.rt, Source::mouse, 0, {410, 420});
    p.frame();
    p.gate.cancel(p.g.rt);
    p.frame();
    EXPECT_FALSE(p.g.rt.pointer_held());
    EXPECT_EQ(p.g.rt.pointer_position(), (engine::Vec2{410, 420}));
    // The button coming up later, in the foreground again, is not a second release.
    p.gate.up(p.g.rt, Source::mouse, 0, {600, 600});
    p.frame();
    EXPECT_EQ(p.g.rt.pointer_position(), (engine::Vec2{410, 420}));
}

TEST(FrameClock, GameTimeIsRealTimeWithoutPausesAndStalls) {
    platform::FrameClock clock(1.0f / 60);
    struct Step {
        double real;      // real seconds now
        bool pause_first; // the game was paused before this frame
        double time;      // expected game time
        float dt;         // expected frame time
    };
    const Step steps[] = {
        {100.0, false, 0.0, 1.0f / 60},         // the first frame
        {100.02, false, 0.02, 0.02f},
        {100.036, false, 0.036, 0.016f},
        {105.0, true, 0.036 + 1.0 / 60, 1.0f / 60},  // 5 s in the background are not game time
        {105.02, false, 0.036 + 1.0 / 60 + 0.02, 0.02f},
        {107.0, false, 0.036 + 1.0 / 60 + 0.02 + 0.1, 0.1f},  // a stall of 2 s counts as 0.1 s
    };
    for (const Step& s : steps) {
        if (s.pause_first) clock.pause();
        platform::FrameClock::Tick t = clock.next(s.real);
        EXPECT_NEAR(t.time, s.time, 1e-6) << "at real " << s.real;
        EXPECT_NEAR(t.dt, s.dt, 1e-6) << "at real " << s.real;
    }
}

}  // namespace
