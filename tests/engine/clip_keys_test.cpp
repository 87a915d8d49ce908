// A clip's keys play in time order however the file lists them; keys at the same time keep the
// order they are written in.
#include <gtest/gtest.h>

#include "tests/support/game_harness.hpp"

using testing_support::GameHarness;

namespace {

struct Listed {
    const char* what;
    const char* position;  // the clip's position track
};

class ClipKeys : public ::testing::TestWithParam<Listed> {};

TEST_P(ClipKeys, PlayInTimeOrder) {
    GameHarness g;
    g.add_scene("clip", std::string(R"({"clips": {"slide": {"length": 2, "position": )") + GetParam().position +
                            R"(}}, "objects": [{"name": "box", "animation": {"clip": "slide"}}]})");
    g.load("clip");
    // At 60 frames a second the clip's time reaches 0.5 s on frame 31 and 1.5 s on frame 91.
    g.frames(31);
    EXPECT_NEAR(g.obj("box").transform().local_position().x, 1, 1e-3) << GetParam().what;
    g.frames(60);
    EXPECT_NEAR(g.obj("box").transform().local_position().x, 3, 1e-3) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Tracks, ClipKeys,
                         ::testing::Values(Listed{"in order", "[[0, [0, 0]], [1, [2, 0]], [2, [4, 0]]]"},
                                           Listed{"last first", "[[2, [4, 0]], [0, [0, 0]], [1, [2, 0]]]"},
                                           Listed{"backwards", "[[2, [4, 0]], [1, [2, 0]], [0, [0, 0]]]"}),
                         [](const auto& info) {
                             std::string n = info.param.what;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

}  // namespace
