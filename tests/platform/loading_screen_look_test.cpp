// The loading screen after a recipe, as the child sees it: it covers the whole screen (no strip of
// the kitchen beside it, however the recipe's camera framed the room), and its slime friend has
// the look of the slime just made (recipe 2's chosen blue, recipe 3's icy blue), not the splash's
// green.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/platform/pictures.hpp"

namespace {

using platform_tests::Rgba;

struct Ending {
    const char* name;
    const char* scene;
    const char* script;
    double seconds;  // a moment when the loading screen shows
    Rgba body;       // the look's main colour
};

class LoadingScreenAfter : public ::testing::TestWithParam<Ending> {};

TEST_P(LoadingScreenAfter, CoversTheScreenAndShowsTheSlimeJustMade) {
    const Ending& e = GetParam();
    const std::string shot = platform_tests::temp_file(std::string("loading_") + e.name + ".png");
    std::string out;
    const std::string cmd = std::string(SLIME_BINARY_DIR) + "/slime --headless --scene " + e.scene + " --input " +
                            SLIME_SOURCE_DIR + "/tests/playthroughs/" + e.script + " --seconds 3 --shot " +
                            std::to_string(e.seconds) + ":" + shot + " 2>&1";
    ASSERT_EQ(platform_tests::run_command(cmd, out), 0) << out;
    platform_tests::Pixels p = platform_tests::read_png(shot);
    ASSERT_TRUE(p.ok());
    // Each row's outermost pixels are the loading screen's own colour, the one a little further in
    // (but where one of its bubbles crosses the edge: a few rows).
    auto rows_unlike_inside = [&](int edge, int inward) {
        int rows = 0;
        for (int y = 0; y < p.height; y += 8)
            for (int k = 0; k < 8; ++k)
                if (!platform_tests::near(p.at(edge + inward * k, y), p.at(edge + inward * 12, y), 24)) {
                    ++rows;
                    break;
                }
        return rows;
    };
    const int rows = p.height / 8;
    EXPECT_LT(rows_unlike_inside(0, 1), rows / 20) << "something else shows at the left edge";
    EXPECT_LT(rows_unlike_inside(p.width - 1, -1), rows / 20) << "something else shows at the right edge";
    // The slime friend's body, under its face: the average of a patch of it.
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = 800; y < 840; ++y)
        for (int x = 470; x < 520; ++x) {
            Rgba c = p.at(x, y);
            r += c.r, g += c.g, b += c.b, ++n;
        }
    Rgba seen{int(r / n), int(g / n), int(b / n), 255};
    EXPECT_TRUE(platform_tests::near(seen, e.body, 60))
        << "the slime friend is " << platform_tests::describe(seen) << ", not " << platform_tests::describe(e.body);
    std::filesystem::remove(shot);
}

INSTANTIATE_TEST_SUITE_P(Recipes, LoadingScreenAfter,
                         ::testing::Values(Ending{"recipe2_blue", "selection_2_gameplay", "recipe2.txt", 61.0, {0x3f, 0xa9, 0xf5, 255}},
                                           Ending{"recipe3_icy_blue", "selection_3_gameplay", "recipe3.txt", 63.5, {0xa8, 0xdc, 0xff, 255}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
