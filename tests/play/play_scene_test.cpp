// The play scene as a child plays it, through the game's own scene file: the slime of the recipe
// just made, its sounds under the finger, toppings from the jars, the camera, and the ways home.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/game_object.hpp"
#include "engine/photo_album.hpp"
#include "play/squishy_slime.hpp"
#include "slime/made_slime.hpp"
#include "slime/slime_colours.hpp"
#include "tests/support/game_harness.hpp"

using testing_support::GameHarness;

namespace {

// Notes the photos asked for and keeps them at once, as files that are not really there.
struct FakeAlbum final : engine::PhotoAlbum {
    // Every request is noted here, even one that adds no file, so its size tells how often the
    // camera really asked.
    std::vector<engine::CanvasRect> asked;
    std::vector<std::string> files;
    bool keeps = true;
    void take(engine::CanvasRect part) override {
        asked.push_back(part);
        // The newest goes in front, as photos() is read newest first. The number is the count of
        // requests including this one: the first gives photo-1.png, the second photo-2.png.
        if (keeps) files.insert(files.begin(), "photo-" + std::to_string(asked.size()) + ".png");
    }
    std::vector<std::string> photos() override { return files; }
    bool remove(const std::string&) override { return false; }
    int kept() const override { return int(files.size()); }
};

// Order matters in the constructor: the album and the recipe made are in place before the scene
// loads, so its objects can find them as they start. The half second then lets the scene get going
// before a test touches it.
struct Play {
    GameHarness g;
    FakeAlbum album;
    explicit Play(int recipe = 1, const char* colour = "") {
        g.rt.services().photo_album = &album;
        g.use_game_scenes();
        slime::remember_made_slime(g.rt, recipe, colour);
        g.load("slime play");
        g.run_for(0.5);
    }
    // Looked up afresh on each call, so no reference to the script is held across a change of
    // scene.
    squishy_slime& slime() { return g.obj("slime").script<squishy_slime>(); }
    // Gives the time of the first play of src recorded at or after t, or -1 when there is none.
    // The tiny slack keeps a sound on the very frame of t from being lost to rounding.
    double plays_after(const char* src, double t) const {
        for (const auto& e : g.trace.records())
            if (e.kind == "sound" && e.get("src") == src && e.get("op") == "play" && e.t >= t - 1e-9) return e.t;
        return -1;
    }
};

// The middle of the slime's skin is drawn in the recorded look: nearer its own colours than any
// other look's.
class PlayedSlime : public ::testing::TestWithParam<std::pair<int, const char*>> {};

TEST_P(PlayedSlime, HasTheLookOfTheRecipeJustMade) {
    auto [recipe, colour] = GetParam();
    Play p(recipe, colour);
    // at() throws when the mesh has no vertices, so a slime that was never drawn fails the test
    // instead of reading stray memory.
    engine::Color middle = p.g.obj("slime").mesh().vertices.at(0).color;
    // A look is judged by the point halfway between its main and light colours, adding up the
    // differences of the three channels. With a main red of 0.2 and a light red of 0.6, for
    // instance, the drawn red is measured from 0.4.
    auto distance = [&](const slime::SlimeColour& c) {
        engine::Color m{(c.main.r + c.light.r) / 2, (c.main.g + c.light.g) / 2, (c.main.b + c.light.b) / 2, 1};
        return std::fabs(middle.r - m.r) + std::fabs(middle.g - m.g) + std::fabs(middle.b - m.b);
    };
    // An empty colour stands for the recipe's own default.
    std::string expected = *colour ? colour : std::string(slime::default_colour(recipe));
    std::string nearest;
    float best = 1e9f;
    for (const slime::SlimeColour& c : slime::slime_colours())
        if (distance(c) < best) best = distance(c), nearest = std::string(c.name);
    EXPECT_EQ(nearest, expected);
}

INSTANTIATE_TEST_SUITE_P(Recipes, PlayedSlime,
                         ::testing::Values(std::pair{1, ""}, std::pair{2, "purple"}, std::pair{2, "yellow"},
                                           std::pair{2, "blue"}, std::pair{3, ""}),
                         [](const auto& info) {
                             // The underscore comes only with a colour: {1, ""} becomes Recipe1
                             // and {2, "purple"} becomes Recipe2_purple. The colour keeps the
                             // three cases of recipe 2 apart, as test names must differ.
                             std::string n = "Recipe" + std::to_string(info.param.first) + (*info.param.second ? "_" : "") +
                                             info.param.second;
                             return n;
                         });

TEST(PlayScene, APokeSquelchesAStretchRisesAndTheSlimeSnapsBack) {
    Play p;
    // Taken before the press, so a squelch on the very first frame of the touch still counts.
    double pressed = p.g.next_time();
    p.g.press_world({0, 0.3f});
    p.g.run_for(0.6);
    // Three units upwards in 0.6 s, slow enough for the three stretch sounds to come one after
    // another.
    p.g.drag_world({0.3f, 3.3f}, 0.6);
    p.g.run_for(0.2);
    p.g.release();
    p.g.run_for(0.5);
    double squelch = p.plays_after("slime/squelch", pressed), low = p.plays_after("slime/stretch_low", pressed),
           mid = p.plays_after("slime/stretch_mid", pressed), high = p.plays_after("slime/stretch_high", pressed),
           snap = p.plays_after("slime/snap", pressed);
    // A sound that never played has the time -1, so this check and the chain below prove that each
    // one played as well as their order.
    ASSERT_GE(squelch, 0);
    EXPECT_LT(squelch, pressed + 0.05);
    ASSERT_GT(low, squelch);
    ASSERT_GT(mid, low);
    ASSERT_GT(high, mid);
    EXPECT_GT(snap, high);
    EXPECT_EQ(p.g.plays("slime/plop"), 0) << "a stretch let go snaps; it does not plop";
}

TEST(PlayScene, APokeLetGoPlops) {
    Play p;
    // The finger stays where it pressed, so nothing is stretched and letting go has to plop. The
    // counts of one also show that holding on repeats nothing.
    p.g.press_world({0, -1.5f});
    p.g.run_for(0.8);
    p.g.release();
    p.g.run_for(0.3);
    EXPECT_EQ(p.g.plays("slime/squelch"), 1);
    EXPECT_EQ(p.g.plays("slime/plop"), 1);
}

TEST(PlayScene, AToppingFromAJarSticksOnTheSlimeAndGoesBackFromTheWall) {
    Play p;
    p.g.press_object("beads jar");
    p.g.drag_world({0.3f, -2.0f}, 0.4);
    p.g.release();
    p.g.run_for(0.2);
    EXPECT_EQ(p.g.plays("beads jar/pick"), 1);
    EXPECT_EQ(p.g.plays("beads jar/stick"), 1);
    EXPECT_EQ(p.slime().decorations().stuck(), 1);
    p.g.press_object("stars jar");
    // This drop lands well away from the slime, so the star goes back and the count stays at the
    // one bead.
    p.g.drag_world({3.5f, 5.0f}, 0.4);
    p.g.release();
    p.g.run_for(0.2);
    EXPECT_EQ(p.g.plays("stars jar/back"), 1);
    EXPECT_EQ(p.slime().decorations().stuck(), 1);
}

TEST(PlayScene, TheCameraKeepsAPhotoOfTheMatFlashesAndShowsIt) {
    Play p;
    p.g.press_object("camera");
    p.g.release();
    // Frames are stepped singly here: the request, shutter and flash are due after the first, the
    // preview after the second.
    p.g.frame();
    ASSERT_EQ(p.album.asked.size(), 1u);
    EXPECT_EQ(p.album.asked[0].width, 1000);
    EXPECT_EQ(p.album.asked[0].height, 1000);
    EXPECT_EQ(p.g.plays("camera/shutter"), 1);
    EXPECT_TRUE(p.g.obj("photo flash").active());
    p.g.frame();
    EXPECT_TRUE(p.g.obj("photo preview").active());
    EXPECT_EQ(p.g.obj("photo preview picture").image().file, "photo-1.png");
    // A second press at once takes no second photo.
    p.g.press_object("camera");
    p.g.release();
    // Long enough for flash and preview to go away, after which the camera must take a photo
    // again.
    p.g.run_for(1.5);
    EXPECT_EQ(p.album.asked.size(), 1u);
    EXPECT_FALSE(p.g.obj("photo flash").active());
    EXPECT_FALSE(p.g.obj("photo preview").active());
    p.g.press_object("camera");
    p.g.release();
    p.g.frame();
    EXPECT_EQ(p.album.asked.size(), 2u);
}

TEST(PlayScene, WithoutAnAlbumTheCameraSaysSoOnceAndNothingBreaks) {
    Play p;
    // Taken away only after the scene has loaded, so the camera has to cope with an album missing
    // at the moment of the press.
    p.g.rt.services().photo_album = nullptr;
    for (int i = 0; i < 2; ++i) {
        p.g.press_object("camera");
        p.g.release();
        p.g.run_for(1);
    }
    int told = 0;
    // Counts log lines over both presses: one means that the second press stayed quiet.
    for (const std::string& line : p.g.logs()) told += line.find("no photo album") != std::string::npos ? 1 : 0;
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(p.g.obj("photo preview").active());
}

struct WayHome {
    const char* name;
    bool by_button;
};

class PlayWayHome : public ::testing::TestWithParam<WayHome> {};

TEST_P(PlayWayHome, LeadsToTheRecipeList) {
    Play p;
    p.g.press_world({0, -1.0f});  // in the middle of a poke
    p.g.run_for(0.3);
    // Leaving follows at once, with no time given for the slime to settle, so the way home must
    // work while it is still springing back.
    p.g.release();
    if (GetParam().by_button) {
        p.g.press_object("back");
        p.g.release();
    } else {
        p.g.rt.press_back();
    }
    p.g.run_for(0.2);
    EXPECT_EQ(p.g.rt.scene_name(), "selection");
}

INSTANTIATE_TEST_SUITE_P(Ways, PlayWayHome, ::testing::Values(WayHome{"BackButton", true}, WayHome{"BackKey", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
