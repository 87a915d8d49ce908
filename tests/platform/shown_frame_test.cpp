// Telling a frame that shows nothing new: any change a person could see makes the frame new,
// and a photo's name is kept even when the scene that named it is gone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/game_object.hpp"
#include "platform/shown_frame.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/platform/pictures.hpp"

namespace {

// A scene of a sprite, a mesh and a photo in the user interface.
const char* kScene = R"({"objects": [
    {"name": "cam", "position": [0, 0, -10], "camera": {"size": 8}},
    {"name": "bowl", "position": [1, 2, 0], "sprite": {"image": "bowl"}},
    {"name": "blob", "mesh": {"image": "slime_skin"}},
    {"name": "photo", "position": [540, 960], "ui": {"size": [300, 300]}, "image": {"sprite": "photo_frame"}}]})";

// Both keep() and same() are handed the one builder, which the next build fills again. A kept
// frame that only pointed at it would be compared with itself, and the tests that expect a new
// frame would fail.
struct Frames {
    testing_support::GameHarness g;
    platform::FrameBuilder builder{platform_tests::built_assets()};
    Frames() {
        g.add_scene("t", kScene);
        g.load("t");
        // The scene text names only the mesh's image, so its one triangle is made here. Cases
        // further down write to vertices[1] and vertices[2], so three corners must exist.
        engine::Mesh& m = *g.rt.find("blob")->find_mesh();
        m.vertices = {{{0, 0}, {0, 0}, {}}, {{1, 0}, {1, 0}, {}}, {{0, 1}, {0, 1}, {}}};
        m.indices = {0, 1, 2};
        // Each Frames starts from a.png, so b.png and c.png count as changes later, and two
        // separately made Frames still describe the same picture.
        g.rt.find("photo")->find_image()->file = "a.png";
    }
    // Builds from the game as it stands and runs no game frame, so two calls in a row with nothing
    // changed between them describe the same picture.
    const platform::FrameBuilder& build() {
        builder.build(g.rt, platform::EffectClocks::of(g.rt));
        return builder;
    }
};

TEST(ShownFrame, AFrameLikeTheOneShownIsNotNew) {
    Frames f;
    platform::ShownFrame shown;
    EXPECT_FALSE(shown.same(f.build(), {}, {})) << "nothing is on the screen yet";
    shown.keep(f.build(), {}, {});
    EXPECT_TRUE(shown.same(f.build(), {}, {}));
    shown.forget();
    EXPECT_FALSE(shown.same(f.build(), {}, {}));
}

TEST(ShownFrame, AnyChangeThatShowsMakesTheFrameNew) {
    struct Case {
        const char* what;
        std::function<void(engine::Runtime&)> change;
    };
    // Each case changes one thing, some by very little: the bowl moves from x = 1 to 1.01, which
    // must already count as new.
    const Case cases[] = {
        {"moved", [](engine::Runtime& rt) { rt.find("bowl")->transform().set_position({1.01f, 2, 0}); }},
        {"turned", [](engine::Runtime& rt) { rt.find("bowl")->transform().set_rotation(engine::Quat::about_z(3)); }},
        {"grown", [](engine::Runtime& rt) { rt.find("bowl")->transform().set_local_scale({1.1f, 1, 1}); }},
        {"faded", [](engine::Runtime& rt) { rt.find("bowl")->find_sprite()->color.a = 0.5f; }},
        {"tinted", [](engine::Runtime& rt) { rt.find("bowl")->find_sprite()->color.g = 0.5f; }},
        {"mirrored", [](engine::Runtime& rt) { rt.find("bowl")->find_sprite()->flip_x = true; }},
        {"another picture", [](engine::Runtime& rt) { rt.find("bowl")->find_sprite()->image = "plate"; }},
        {"hidden", [](engine::Runtime& rt) { rt.find("bowl")->set_active(false); }},
        {"a mesh's corner moved", [](engine::Runtime& rt) { rt.find("blob")->find_mesh()->vertices[1].position.x = 1.2f; }},
        {"a mesh's colour", [](engine::Runtime& rt) { rt.find("blob")->find_mesh()->vertices[2].color = {1, 0, 0, 1}; }},
        {"another photo", [](engine::Runtime& rt) { rt.find("photo")->find_image()->file = "b.png"; }},
        {"the camera moved", [](engine::Runtime& rt) { rt.find("cam")->transform().set_position({0.5f, 0, -10}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh game and a fresh kept frame for each case, so that one case's change cannot hide
        // or cause another's result.
        Frames f;
        platform::ShownFrame shown;
        shown.keep(f.build(), {}, {});
        // The change touches only the runtime and reaches the comparison through the build after
        // it.
        c.change(f.g.rt);
        EXPECT_FALSE(shown.same(f.build(), {}, {}));
    }
}

TEST(ShownFrame, WhatIsDrawnOverTheGameCounts) {
    Frames f;
    platform::ShownFrame shown;
    std::vector<platform::DrawCommand> over(1);
    over[0].picture = 3;
    std::vector<platform::OverlayText> texts{{"5", 100, 100, 48}};
    shown.keep(f.build(), over, texts);
    EXPECT_TRUE(shown.same(f.build(), over, texts));
    texts[0].text = "4";
    EXPECT_FALSE(shown.same(f.build(), over, texts)) << "a countdown's figure";
    // The text goes back to the kept "5", so only the alpha differs in the next check. With no
    // second keep(), each check is against the first frame kept.
    texts[0].text = "5";
    over[0].a = 128;
    EXPECT_FALSE(shown.same(f.build(), over, texts)) << "an advert fading";
    EXPECT_FALSE(shown.same(f.build(), {}, texts)) << "an advert gone";
}

// The frame kept names a photo after the scene that named it is gone.
TEST(ShownFrame, APhotosNameOutlivesItsScene) {
    // Declared outside the block, so it outlives the game whose frame it keeps.
    platform::ShownFrame shown;
    {
        Frames f;
        shown.keep(f.build(), {}, {});
    }
    // The first game and its strings are gone by now. This one holds its own "a.png", so the match
    // must come from the name's characters, not from where they are stored.
    Frames again;
    EXPECT_TRUE(shown.same(again.build(), {}, {}));
    again.g.rt.find("photo")->find_image()->file = "c.png";
    EXPECT_FALSE(shown.same(again.build(), {}, {}));
}

}  // namespace
