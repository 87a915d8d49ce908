// The child's gallery as a child and a parent use it, through the game's scene file: newest first,
// nine to a page; a tap shows one photo over the screen; the back key closes it first; throwing a
// photo away waits for a grown-up at the parental gate; and with no photos the gallery says so.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/photo_album.hpp"
#include "play/photo_gallery.hpp"
#include "tests/support/game_harness.hpp"

using testing_support::GameHarness;

namespace {

// An album of photos that are only names, newest first.
struct FakeAlbum final : engine::PhotoAlbum {
    std::vector<std::string> files;
    explicit FakeAlbum(int n) {
        for (int i = n; i >= 1; --i) files.push_back("photo-" + std::to_string(i) + ".png");
    }
    void take(engine::CanvasRect) override {}
    std::vector<std::string> photos() override { return files; }
    bool remove(const std::string& photo) override {
        auto it = std::find(files.begin(), files.end(), photo);
        if (it == files.end()) return false;
        files.erase(it);
        return true;
    }
    int kept() const override { return 0; }
};

struct Gallery {
    GameHarness g;
    FakeAlbum album;
    explicit Gallery(int photos, bool with_album = true) : album(photos) {
        if (with_album) g.rt.services().photo_album = &album;
        g.use_game_scenes();
        g.load("my slimes");
        g.run_for(0.3);
    }
    void tap(const std::string& name) {
        g.press_object(name);
        g.release();
        g.run_for(0.3);
    }
    bool shown(const std::string& name) { return g.obj(name).active(); }
    std::string photo_in(int place) { return g.obj("photo " + std::to_string(place)).image().file; }
    // Answers the parental gate's question: its three words are pictures of the digits to tap.
    void pass_the_gate() {
        for (int i = 1; i <= 3; ++i) {
            const std::string& word = g.obj("parental gate word " + std::to_string(i)).image().sprite;
            tap("parental gate key " + word.substr(word.size() - 1));
        }
    }
};

TEST(PhotoGallery, ShowsThePhotosNewestFirstNineToAPage) {
    Gallery gal(11);
    for (int place = 1; place <= 9; ++place) {
        EXPECT_TRUE(gal.shown("photo place " + std::to_string(place)));
        EXPECT_EQ(gal.photo_in(place), "photo-" + std::to_string(12 - place) + ".png");
    }
    EXPECT_FALSE(gal.shown("no photos yet"));
    EXPECT_FALSE(gal.shown("page before"));
    EXPECT_TRUE(gal.shown("page after"));
    EXPECT_TRUE(gal.shown("page dot 1"));
    EXPECT_TRUE(gal.shown("page dot 2"));
    EXPECT_FALSE(gal.shown("page dot 3"));
    EXPECT_NE(gal.g.obj("page dot 1").image().color, gal.g.obj("page dot 2").image().color) << "the page shown stands out";

    gal.tap("page after");
    EXPECT_EQ(gal.photo_in(1), "photo-2.png");
    EXPECT_EQ(gal.photo_in(2), "photo-1.png");
    EXPECT_FALSE(gal.shown("photo place 3"));
    EXPECT_TRUE(gal.shown("page before"));
    EXPECT_FALSE(gal.shown("page after"));
    EXPECT_EQ(gal.g.plays("gallery/turn"), 1);
    gal.tap("page before");
    EXPECT_EQ(gal.photo_in(1), "photo-11.png");
}

// An album far larger than four pages (where trimming could not keep up): the four dots still
// show where the child is, the first page lighting the first, the last the last.
TEST(PhotoGallery, ThePageMarksShowWhereTheChildIsInAHugeAlbum) {
    Gallery gal(10000);
    // The one dot in a colour of its own, or 0 when there is not exactly one.
    auto lit_dot = [&gal] {
        auto colour = [&gal](int d) { return gal.g.obj("page dot " + std::to_string(d)).image().color; };
        int lit = 0;
        for (int d = 1; d <= 4; ++d) {
            int same = 0;
            for (int e = 1; e <= 4; ++e) same += colour(e) == colour(d) ? 1 : 0;
            if (same == 1) lit = lit ? -1 : d;
        }
        return std::max(lit, 0);
    };
    for (int d = 1; d <= 4; ++d) EXPECT_TRUE(gal.shown("page dot " + std::to_string(d)));
    EXPECT_EQ(lit_dot(), 1);
    std::vector<int> seen{lit_dot()};
    for (int page = 1; page < 1112; ++page) {
        gal.g.press_object("page after");
        gal.g.release();
        gal.g.frame();
        gal.g.frame();
        ASSERT_NE(lit_dot(), 0) << "page " << page + 1 << ": one dot lit";
        if (lit_dot() != seen.back()) seen.push_back(lit_dot());
    }
    EXPECT_FALSE(gal.shown("page after"));
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4})) << "the lit dot goes along, never back";
}

TEST(PhotoGallery, ATapShowsOnePhotoOverTheScreenAndTheArrowsGoThroughThemAll) {
    Gallery gal(11);
    gal.tap("photo place 9");
    ASSERT_TRUE(gal.shown("photo viewer"));
    EXPECT_EQ(gal.g.obj("photo viewer picture").image().file, "photo-3.png");
    gal.tap("photo viewer after");
    gal.tap("photo viewer after");
    EXPECT_EQ(gal.g.obj("photo viewer picture").image().file, "photo-1.png") << "on across the pages";
    EXPECT_FALSE(gal.shown("photo viewer after")) << "the last photo";
    gal.tap("photo viewer before");
    EXPECT_EQ(gal.g.obj("photo viewer picture").image().file, "photo-2.png");
    gal.tap("photo viewer close");
    EXPECT_FALSE(gal.shown("photo viewer"));
    EXPECT_EQ(gal.photo_in(1), "photo-2.png") << "back on the page of the photo last shown";
    gal.tap("page before");
    // While the photo is shown, its backdrop takes every press: nothing under it opens.
    gal.tap("photo place 1");
    gal.g.press_world({0, 0});
    gal.g.release();
    gal.g.run_for(0.2);
    EXPECT_EQ(gal.g.obj("photo viewer picture").image().file, "photo-11.png");
}

TEST(PhotoGallery, TheBackKeyClosesThePhotoFirstThenGoesToTheRecipeList) {
    Gallery gal(12);
    gal.tap("photo place 9");
    gal.tap("photo viewer after");
    gal.g.rt.press_back();
    gal.g.run_for(0.2);
    EXPECT_FALSE(gal.shown("photo viewer"));
    EXPECT_EQ(gal.g.obj("gallery").script<photo_gallery>().photo_shown(), -1);
    EXPECT_EQ(gal.photo_in(1), "photo-3.png") << "on the page of the photo last shown";
    EXPECT_EQ(gal.g.rt.scene_name(), "my slimes");
    gal.g.rt.press_back();
    gal.g.run_for(0.2);
    EXPECT_EQ(gal.g.rt.scene_name(), "selection");
}

TEST(PhotoGallery, ThrowingAPhotoAwayWaitsForAGrownUp) {
    Gallery gal(3);
    gal.tap("photo place 2");
    gal.tap("photo viewer bin");
    ASSERT_TRUE(gal.shown("parental gate"));
    EXPECT_EQ(gal.album.files.size(), 3u) << "nothing thrown away before the gate is passed";
    // A child closes the gate: the photo stays.
    gal.tap("parental gate close");
    EXPECT_FALSE(gal.shown("parental gate"));
    EXPECT_EQ(gal.album.files.size(), 3u);
    // A grown-up passes it: the photo shown goes, and the one after it takes its place.
    gal.tap("photo viewer bin");
    gal.pass_the_gate();
    EXPECT_EQ(gal.album.files, (std::vector<std::string>{"photo-3.png", "photo-1.png"}));
    EXPECT_EQ(gal.g.plays("gallery/thrown_away"), 1);
    EXPECT_TRUE(gal.shown("photo viewer"));
    EXPECT_EQ(gal.g.obj("photo viewer picture").image().file, "photo-1.png");
    EXPECT_FALSE(gal.shown("photo place 3"));
    // The last ones thrown away, the gallery is empty again.
    for (int i = 0; i < 2; ++i) {
        gal.tap("photo viewer bin");
        gal.pass_the_gate();
    }
    EXPECT_TRUE(gal.album.files.empty());
    EXPECT_FALSE(gal.shown("photo viewer"));
    EXPECT_TRUE(gal.shown("no photos yet"));
}

struct Empty {
    const char* name;
    bool with_album;
};

class EmptyGallery : public ::testing::TestWithParam<Empty> {};

TEST_P(EmptyGallery, ShowsTheEmptyCardAndNothingToTap) {
    Gallery gal(0, GetParam().with_album);
    EXPECT_TRUE(gal.shown("no photos yet"));
    for (int place = 1; place <= 9; ++place) EXPECT_FALSE(gal.shown("photo place " + std::to_string(place)));
    EXPECT_FALSE(gal.shown("page after"));
    EXPECT_FALSE(gal.shown("page dot 1"));
    gal.tap("back");
    EXPECT_EQ(gal.g.rt.scene_name(), "selection");
}

INSTANTIATE_TEST_SUITE_P(Cases, EmptyGallery, ::testing::Values(Empty{"NoPhotosYet", true}, Empty{"NoAlbum", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhotoGallery, OpensFromTheRecipeList) {
    GameHarness g;
    FakeAlbum album(1);
    g.rt.services().photo_album = &album;
    g.use_game_scenes();
    g.load("selection");
    g.run_for(0.5);
    g.press_object("my slimes");
    g.release();
    g.run_for(0.2);
    EXPECT_EQ(g.rt.scene_name(), "my slimes");
    EXPECT_EQ(g.obj("photo 1").image().file, "photo-1.png");
}

}  // namespace
