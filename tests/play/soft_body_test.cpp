// The slime's soft body: it keeps its volume at rest and under the finger, springs back from a
// stretch in the time docs/play.md gives, stays whole and on the mat whatever the finger does,
// and feels the same at any frame rate.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "play/soft_body.hpp"

using play::PlayArea;
using play::SoftBody;
using play::Vec2;

namespace {

constexpr PlayArea kArea{-4.1f, 4.1f, -3.5f, 6.2f};
constexpr Vec2 kFoot{0, -3.5f};
constexpr float kWidth = 6.0f, kHeight = 4.33f;
constexpr float kTop = kFoot.y + kHeight;

SoftBody slime(int points = 48) { return SoftBody(points, kFoot, kWidth, kHeight, kArea); }

void run(SoftBody& b, double seconds, float fps = 60) {
    for (int f = 0, n = int(std::lround(seconds * fps)); f < n; ++f) b.step(1 / fps);
}

float volume(const SoftBody& b) { return b.area() / b.rest_area(); }

// How far the farthest point is from where it was.
float farthest_from(const SoftBody& b, const std::vector<Vec2>& before) {
    float most = 0;
    for (int i = 0; i < b.size(); ++i) {
        Vec2 d = b.points()[std::size_t(i)] - before[std::size_t(i)];
        most = std::max(most, std::hypot(d.x, d.y));
    }
    return most;
}

bool on_the_mat(const SoftBody& b) {
    for (Vec2 p : b.points())
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.x < kArea.left - 1e-3f || p.x > kArea.right + 1e-3f ||
            p.y < kArea.floor - 1e-3f || p.y > kArea.top + 1e-3f)
            return false;
    return true;
}

TEST(SoftBody, AtRestItSitsOnTheFloorAndKeepsItsVolume) {
    SoftBody b = slime();
    run(b, 3);
    EXPECT_NEAR(volume(b), 1, 0.01);
    float lowest = 1e9f, highest = -1e9f;
    for (Vec2 p : b.points()) lowest = std::min(lowest, p.y), highest = std::max(highest, p.y);
    EXPECT_NEAR(lowest, kArea.floor, 0.02);
    EXPECT_NEAR(highest - lowest, kHeight, 0.15);
    EXPECT_NEAR(b.centre().x, 0, 0.01);
}

struct Poke {
    const char* name;
    Vec2 at;
};

class HeldPoke : public ::testing::TestWithParam<Poke> {};

// Held still, the finger dents the slime and presses it flatter and wider, and its volume stays
// within 3 % of its rest volume all the while.
TEST_P(HeldPoke, PressesItFlatAndKeepsItsVolume) {
    SoftBody b = slime();
    run(b, 1);
    float rest_height = kHeight;
    ASSERT_TRUE(b.press(GetParam().at));
    float least = 1e9f, most = -1e9f;
    for (int f = 0; f < 180; ++f) {
        b.step(1 / 60.0f);
        least = std::min(least, volume(b)), most = std::max(most, volume(b));
    }
    EXPECT_GT(least, 0.97f);
    EXPECT_LT(most, 1.03f);
    EXPECT_GT(b.squash(), 0.95f);
    float lowest = 1e9f, highest = -1e9f, left = 1e9f, right = -1e9f;
    for (Vec2 p : b.points()) {
        lowest = std::min(lowest, p.y), highest = std::max(highest, p.y);
        left = std::min(left, p.x), right = std::max(right, p.x);
    }
    EXPECT_LT(highest - lowest, rest_height * 0.85f) << "not pressed flatter";
    EXPECT_GT(right - left, kWidth * 1.12f) << "not pressed wider";
    b.release();
    run(b, 1.5);
    EXPECT_LT(b.squash(), 0.01f);
    EXPECT_NEAR(volume(b), 1, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Places, HeldPoke,
                         ::testing::Values(Poke{"InTheMiddle", {0, -1.5f}}, Poke{"UnderTheTop", {0, kTop - 0.3f}},
                                           Poke{"LowOnTheSide", {2.2f, -2.8f}}, Poke{"JustBesideIt", {0, kTop + 0.2f}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Pull {
    const char* name;
    Vec2 from, by;
};

class Stretch : public ::testing::TestWithParam<Pull> {};

// A piece pulled out stands out of the slime, thinner than the slime, and springs back to within
// 0.1 world units of its rest shape within 1.2 s of being let go.
TEST_P(Stretch, PullsAPieceOutThatSpringsBackInTime) {
    const Pull& c = GetParam();
    SoftBody b = slime();
    run(b, 2);
    std::vector<Vec2> rest(b.points().begin(), b.points().end());
    ASSERT_TRUE(b.press(c.from));
    for (int f = 1; f <= 30; ++f) {
        b.move(c.from + c.by * (float(f) / 30));
        b.step(1 / 60.0f);
    }
    run(b, 0.3);
    EXPECT_GT(b.stretch(), 0.3f);
    EXPECT_GT(farthest_from(b, rest), 1.2f);
    EXPECT_NEAR(volume(b), 1, 0.05);
    b.release();
    double back = -1;
    for (int f = 1; f <= 120 && back < 0; ++f) {
        b.step(1 / 60.0f);
        if (farthest_from(b, rest) < 0.1f) back = f / 60.0;
    }
    EXPECT_GE(back, 0) << "still " << farthest_from(b, rest) << " out after 2 s";
    EXPECT_LE(back, 1.2);
}

INSTANTIATE_TEST_SUITE_P(Ways, Stretch,
                         ::testing::Values(Pull{"Up", {0, kTop - 0.3f}, {0, 2.5f}},
                                           Pull{"OutToTheRight", {2.6f, -2.6f}, {2.5f, 0.8f}},
                                           Pull{"OutToTheLeftAndUp", {-2.6f, -2.6f}, {-1.4f, 2.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pulled far beyond its reach the piece slips off the finger, which then only pushes.
TEST(SoftBody, APiecePulledTooFarSlipsOffTheFinger) {
    SoftBody b = slime();
    run(b, 1);
    ASSERT_TRUE(b.press({0, kTop - 0.3f}));
    bool slipped = false;
    for (int f = 1; f <= 90 && !slipped; ++f) {
        b.move({0, kTop - 0.3f + 6.0f * float(f) / 90});
        b.step(1 / 60.0f);
        slipped = b.take_slipped();
    }
    EXPECT_TRUE(slipped);
    EXPECT_FALSE(b.holding());
    EXPECT_TRUE(b.pushing());
    EXPECT_FALSE(b.take_slipped()) << "told once";
}

// A press beside the slime pushes; pushed into it, the fingertip gets caught and holds.
TEST(SoftBody, AFingerFromBesideItPushesUntilItIsCaughtInIt) {
    SoftBody b = slime();
    run(b, 1);
    EXPECT_FALSE(b.press({-4.0f, -2.0f}));
    EXPECT_TRUE(b.pushing());
    bool caught = false;
    for (int f = 1; f <= 40 && !caught; ++f) {
        b.move({-4.0f + 3.0f * float(f) / 40, -2.0f});
        b.step(1 / 60.0f);
        caught = b.holding();
    }
    EXPECT_TRUE(caught);
}

// A swipe down onto the top flattens it for a moment.
TEST(SoftBody, ASwipeDownOntoTheTopFlattensIt) {
    SoftBody b = slime();
    run(b, 1);
    float top_before = -1e9f;
    for (Vec2 p : b.points()) top_before = std::max(top_before, p.y);
    b.press({0.3f, kTop + 1.5f});
    float lowest_top = 1e9f;
    for (int f = 1; f <= 15; ++f) {
        b.move({0.3f, kTop + 1.5f - 3.0f * float(f) / 15});
        b.step(1 / 60.0f);
        float top = -1e9f;
        for (Vec2 p : b.points()) top = std::max(top, p.y);
        lowest_top = std::min(lowest_top, top);
    }
    EXPECT_LT(lowest_top, top_before - 0.4f);
}

// A quick swipe along the top rolls the slime, and it rolls upright again.
TEST(SoftBody, ASwipeAlongTheTopRollsItAndItComesUprightAgain) {
    SoftBody b = slime();
    run(b, 1);
    b.press({-4.0f, kTop - 0.2f});
    float most = 0;
    for (int f = 1; f <= 9; ++f) {
        b.move({-4.0f + 8.0f * float(f) / 9, kTop - 0.2f});
        b.step(1 / 60.0f);
        most = std::max(most, std::fabs(b.turn()));
    }
    b.release();
    for (int f = 0; f < 30; ++f) b.step(1 / 60.0f), most = std::max(most, std::fabs(b.turn()));
    EXPECT_GT(most, 0.25f) << "radians";
    run(b, 3);
    EXPECT_LT(std::fabs(b.turn()), 0.05f);
}

// Pressing and letting go does the same whether the frames come 30 or 120 times a second.
TEST(SoftBody, FeelsTheSameAtAnyFrameRate) {
    auto play_at = [](float fps) {
        SoftBody b = slime();
        run(b, 1, fps);
        b.press({0.5f, kTop - 0.4f});
        for (int f = 1, n = int(fps / 2); f <= n; ++f) {
            b.move({0.5f + 1.5f * float(f) / float(n), kTop - 0.4f + 2.0f * float(f) / float(n)});
            b.step(1 / fps);
        }
        run(b, 0.5, fps);
        return std::vector<Vec2>(b.points().begin(), b.points().end());
    };
    std::vector<Vec2> slow = play_at(30), fast = play_at(120);
    float most = 0;
    for (std::size_t i = 0; i < slow.size(); ++i) most = std::max(most, std::hypot(slow[i].x - fast[i].x, slow[i].y - fast[i].y));
    EXPECT_LT(most, 0.15f);
}

// Whatever a finger does, for as long as it likes, the slime stays a number, on the mat, and
// within a fifth of its volume.
TEST(SoftBody, RandomPokesAndDragsNeverBreakIt) {
    SoftBody b = slime();
    std::mt19937 rng(14);
    std::uniform_real_distribution<float> u(0, 1);
    bool held = false;
    float least = 1e9f, most = -1e9f;
    for (int f = 0; f < 30000; ++f) {
        float r = u(rng);
        Vec2 p{-5 + 10 * u(rng), -9 + 18 * u(rng)};
        if (!held && r < 0.05f) held = (b.press(p), true);
        else if (held && r < 0.03f) held = (b.release(), false);
        else if (held) b.move(p);
        b.step(u(rng) < 0.01f ? 0.25f : 1 / 60.0f);
        ASSERT_TRUE(on_the_mat(b)) << "frame " << f;
        least = std::min(least, volume(b)), most = std::max(most, volume(b));
    }
    EXPECT_GT(least, 0.8f);
    EXPECT_LT(most, 1.2f);
    EXPECT_EQ(b.resets(), 0);
}

// A finger or a frame time that is not a number changes nothing.
TEST(SoftBody, NumbersThatAreNotNumbersAreLeftOut) {
    SoftBody b = slime();
    run(b, 1);
    std::vector<Vec2> before(b.points().begin(), b.points().end());
    EXPECT_FALSE(b.press({NAN, 0}));
    b.step(NAN);
    b.step(-1);
    b.step(0);
    EXPECT_LT(farthest_from(b, before), 1e-6f);
    ASSERT_TRUE(b.press({0, -1}));
    b.move({INFINITY, 0});
    b.step(1e30f);  // a frame of any length counts as a tenth of a second at most
    EXPECT_TRUE(on_the_mat(b));
    EXPECT_LT(farthest_from(b, before), 0.3f);
}

// A place in the slime stays the same place of it as it deforms.
TEST(SoftBody, AnchorsRideTheSurface) {
    SoftBody b = slime();
    run(b, 1);
    Vec2 near_top{0.2f, kTop - 0.6f};
    play::BodyAnchor a = b.anchor_at(near_top);
    EXPECT_NEAR(b.position_of(a).x, near_top.x, 1e-3);
    EXPECT_NEAR(b.position_of(a).y, near_top.y, 1e-3);
    EXPECT_GT(a.depth, 0.7f);
    EXPECT_LE(a.depth, 1.0f);
    b.press({0, kTop - 0.3f});
    for (int f = 1; f <= 30; ++f) {
        b.move({0, kTop - 0.3f + 2.0f * float(f) / 30});
        b.step(1 / 60.0f);
    }
    EXPECT_GT(b.position_of(a).y, near_top.y + 0.8f) << "it went up with the piece pulled out";
    EXPECT_TRUE(b.contains(b.position_of(a)));
}

}  // namespace
