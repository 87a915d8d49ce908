// A collider's boxes, worked out once and kept while its object stands: they must follow every
// move (its own, a parent's, a turn, a scale) and every change of its size or offset.
#include <gtest/gtest.h>

#include <functional>

#include "engine/game_object.hpp"
#include "engine/geometry.hpp"
#include "tests/support/game_harness.hpp"

namespace {

TEST(ColliderBox, FollowsEveryChangeOfItsObjectAndItsSize) {
    struct Case {
        const char* what;
        std::function<void(engine::GameObject& parent, engine::GameObject& tool, engine::BoxCollider& c)> change;
        float x, y, half_width, half_height;  // the trigger box after it, its middle and half sizes
        float pointer_half_width, pointer_half_height;  // the pointer area's (the same middle)
    };
    const Case cases[] = {
        {"nothing", [](auto&, auto&, auto&) {}, 1, 2, 0.5f, 0.25f, 1, 0.25f},
        {"moved", [](auto&, auto& t, auto&) { t.transform().set_position({3, 2, 0}); }, 3, 2, 0.5f, 0.25f, 1, 0.25f},
        {"its parent moved", [](auto& p, auto&, auto&) { p.transform().set_position({1, 1, 0}); }, 2, 3, 0.5f, 0.25f, 1, 0.25f},
        {"its parent grew", [](auto& p, auto&, auto&) { p.transform().set_local_scale({2, 2, 1}); }, 2, 4, 1, 0.5f, 2, 0.5f},
        {"turned a quarter", [](auto&, auto& t, auto&) { t.transform().set_rotation(engine::Quat::about_z(90)); }, 1, 2, 0.25f,
         0.5f, 0.25f, 1},
        {"a larger box", [](auto&, auto&, auto& c) { c.size = {2, 2}; c.pointer_size = engine::Vec2{4, 2}; }, 1, 2, 1, 1, 2, 1},
        {"moved off its middle", [](auto&, auto&, auto& c) { c.offset = {0.5f, 0}; c.pointer_offset = {0.5f, 0}; }, 1.5f, 2,
         0.5f, 0.25f, 1, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::GameHarness g;
        g.add_scene("t", R"({"objects": [{"name": "shelf", "children": [
            {"name": "tool", "position": [1, 2, 0], "collider": {"size": [1, 0.5], "pointer": {"size": [2, 0.5]}}}]}]})");
        g.load("t");
        engine::GameObject& tool = g.obj("tool");
        engine::BoxCollider& collider = *tool.find_collider();
        // Asked for before the change, so that the boxes are kept.
        engine::world_box(collider);
        engine::pointer_box(collider);
        c.change(g.obj("shelf"), tool, collider);
        for (bool pointer : {false, true}) {
            engine::Box2 b = pointer ? engine::pointer_box(collider) : engine::world_box(collider);
            float hw = engine::projected_radius(b, {1, 0}), hh = engine::projected_radius(b, {0, 1});
            SCOPED_TRACE(pointer ? "the pointer area" : "the trigger box");
            EXPECT_NEAR(b.c.x, c.x, 1e-4);
            EXPECT_NEAR(b.c.y, c.y, 1e-4);
            EXPECT_NEAR(hw, pointer ? c.pointer_half_width : c.half_width, 1e-4);
            EXPECT_NEAR(hh, pointer ? c.pointer_half_height : c.half_height, 1e-4);
        }
    }
}

}  // namespace
