// Toppings and bubbles: a topping let go over the slime sticks and rides it, let go elsewhere it
// goes back to its jar; glitter lands as a heap; the slime holds only so many; a bubble pops under
// the finger. And the slime's own meshes are whole triangles in the right places.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/game_object.hpp"
#include "engine/runtime.hpp"
#include "play/decorations.hpp"
#include "play/slime_look.hpp"
#include "play/soft_body.hpp"
#include "slime/slime_colours.hpp"

using play::Decorations;
using play::SoftBody;
using play::Topping;
using play::Vec2;

namespace {

constexpr play::PlayArea kArea{-4.1f, 4.1f, -3.5f, 6.2f};
constexpr Vec2 kJar{-3, -6.2f};

struct Fixture {
    engine::Runtime rt;
    engine::GameObject owner{rt, "toppings"};
    SoftBody body{48, {0, -3.5f}, 6.0f, 4.33f, kArea};
    Decorations toppings;
    engine::Mesh mesh{owner};

    Fixture() {
        for (int f = 0; f < 60; ++f) body.step(1 / 60.0f);
    }
    void frames(int n) {
        for (int f = 0; f < n; ++f) {
            body.step(1 / 60.0f);
            toppings.update(body, 1 / 60.0f, {0, 0}, mesh);
        }
    }
    int quads() const { return int(mesh.vertices.size() / 4); }
    // The middle of the first quad drawn.
    Vec2 first_quad() const {
        Vec2 sum{};
        for (int i = 0; i < 4; ++i) sum = sum + mesh.vertices[std::size_t(i)].position;
        return sum * 0.25f;
    }
    // Carries a topping from the jar to `at` (the finger; the topping is held a little above it)
    // and lets go there.
    bool put(Topping kind, Vec2 at, std::uint32_t seed = 1) {
        toppings.pick(kind, kJar, kJar, seed);
        toppings.carry_to(at);
        frames(1);
        return toppings.drop(body, seed);
    }
};

TEST(Toppings, LetGoOverTheSlimeOneSticksAndRidesItsSurface) {
    Fixture f;
    ASSERT_TRUE(f.put(Topping::bead, {0.2f, -0.9f}));
    EXPECT_EQ(f.toppings.stuck(), 1);
    f.frames(30);
    ASSERT_EQ(f.quads(), 1);
    Vec2 before = f.first_quad();
    EXPECT_NEAR(before.y, -0.3f, 0.05f) << "it sticks where it was seen, above the finger";
    f.body.press({0, 0.5f});
    for (int i = 1; i <= 30; ++i) {
        f.body.move({0, 0.5f + 2.0f * float(i) / 30});
        f.frames(1);
    }
    EXPECT_GT(f.first_quad().y, before.y + 0.5f) << "it went up with the slime";
    EXPECT_TRUE(f.body.contains(f.first_quad()));
}

TEST(Toppings, LetGoBesideTheSlimeOneGoesBackToItsJar) {
    Fixture f;
    EXPECT_FALSE(f.put(Topping::star, {3.9f, 4.0f}));
    EXPECT_EQ(f.toppings.stuck(), 0);
    f.frames(5);
    EXPECT_EQ(f.quads(), 1) << "still on its way back";
    f.frames(30);
    EXPECT_EQ(f.quads(), 0);
}

TEST(Toppings, GlitterLandsAsALittleHeapAndIsShakenOnlyOverTheSlime) {
    Fixture f;
    ASSERT_TRUE(f.put(Topping::glitter, {0, -1.2f}));
    EXPECT_GE(f.toppings.stuck(), 5);
    int heap = f.toppings.stuck();
    f.toppings.pick(Topping::glitter, kJar, kJar, 2);
    f.toppings.carry_to({3.9f, 5.5f});
    for (std::uint32_t s = 0; s < 20; ++s) EXPECT_FALSE(f.toppings.sprinkle(f.body, s)) << "over the wall";
    f.toppings.carry_to({0, -1.0f});
    int shaken = 0;
    for (std::uint32_t s = 0; s < 20; ++s) shaken += f.toppings.sprinkle(f.body, s) ? 1 : 0;
    EXPECT_GT(shaken, 10);
    EXPECT_EQ(f.toppings.stuck(), heap + shaken);
}

TEST(Toppings, TheSlimeHoldsOnlySoManyAndTheOldestMakesRoom) {
    Fixture f;
    for (std::uint32_t i = 0; i < 260; ++i) f.put(Topping::foam, {-1.5f + 0.012f * float(i), -1.5f}, i);
    EXPECT_EQ(f.toppings.stuck(), Decorations::kMostStuck);
    f.frames(30);
    EXPECT_LE(f.quads(), Decorations::kMostStuck + Decorations::kMostBubbles);
}

TEST(Bubbles, ComeUpInTheSlimeAndPopUnderTheFinger) {
    Fixture f;
    for (std::uint32_t s = 0; s < 10; ++s) f.toppings.add_bubble(f.body, s);
    EXPECT_EQ(f.toppings.bubbles(), Decorations::kMostBubbles);
    f.frames(60);
    ASSERT_GE(f.quads(), 1);
    Vec2 bubble = f.first_quad();
    EXPECT_TRUE(f.body.contains(bubble));
    Vec2 where;
    EXPECT_FALSE(f.toppings.pop_bubble_at(f.body, {3.9f, 5.5f}, &where));
    EXPECT_TRUE(f.toppings.pop_bubble_at(f.body, bubble, &where));
    EXPECT_NEAR(where.x, bubble.x, 1e-3);
    EXPECT_EQ(f.toppings.bubbles(), Decorations::kMostBubbles - 1);
}

TEST(SlimeLook, MeshesAreWholeTrianglesWithTheOutlineRoundTheSkin) {
    SoftBody body{48, {0, -3.5f}, 6.0f, 4.33f, kArea};
    play::SlimeLook look(body, *slime::find_slime_colour("blue"));
    engine::Runtime rt;
    engine::GameObject o(rt, "slime");
    engine::Mesh outline(o), skin(o), face(o);
    body.press({0, 0.5f});
    for (int f = 0; f < 20; ++f) {
        body.move({0.5f, 1.0f + 0.1f * float(f)});
        body.step(1 / 60.0f);
        look.update(body, {0, 0}, body.finger(), body.press_depth(), outline, skin, face);
    }
    for (const engine::Mesh* m : {&outline, &skin, &face}) {
        ASSERT_FALSE(m->indices.empty());
        EXPECT_EQ(m->indices.size() % 3, 0u);
        for (std::uint32_t i : m->indices) ASSERT_LT(i, m->vertices.size());
        for (const engine::MeshVertex& v : m->vertices) {
            ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
            EXPECT_GE(v.uv.x, 0);
            EXPECT_LE(v.uv.x, 1);
            EXPECT_GE(v.uv.y, 0);
            EXPECT_LE(v.uv.y, 1);
        }
    }
    // The outline's outer edge lies outside the slime, its inner edge just inside.
    const std::size_t m = look.curve().size();
    int outside = 0;
    for (std::size_t j = 0; j < m; ++j) outside += body.contains(outline.vertices[m + j].position) ? 0 : 1;
    EXPECT_GT(outside, int(m * 9 / 10));
    // The middle of the slime is lighter than its rim, in the slime's own colour.
    const engine::Color middle = skin.vertices[0].color, rim = skin.vertices[skin.vertices.size() - m].color;
    EXPECT_GT(middle.r + middle.g + middle.b, rim.r + rim.g + rim.b);
    EXPECT_GT(middle.b, middle.r) << "blue";
    // Made again, the meshes keep their memory.
    const void* corners = skin.vertices.data();
    look.update(body, {0, 0}, body.finger(), body.press_depth(), outline, skin, face);
    EXPECT_EQ(skin.vertices.data(), corners);
}

}  // namespace
