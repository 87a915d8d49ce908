// Recipe 2's six colour bottles, played with the pointer: each of the six registrations of the one
// bottle script pours its own colour onto the plate and calls the spoon back, the first pour makes
// every bottle ungrabbable, an unpoured bottle goes back to its own place; and the two small
// behaviours of the step, the puddle's fade-in and the delayed whoosh.
#include <string>
#include <vector>

#include "mechanics/motion_scripts.hpp"
#include "slime/made_slime.hpp"
#include "steps/toothpaste_colour/colour_family.hpp"
#include "tests/support/step_test.hpp"
#include "tests/steps/colour_family_print.hpp"

namespace {

using namespace step_tests;
using toothpaste_colour::Colour;
using toothpaste_colour::kFamily;

// With the shelf at (0, 1) this local place is world (0.76, 3.16), the same point as kOverThePlate
// and the centre of the pouring target. Moving the shelf in the scene means changing one of the
// two constants with it.
constexpr engine::Vec3 kPour{0.76f, 2.16f, 0};  // local, for every bottle
constexpr engine::Vec2 kOverThePlate{0.76f, 3.16f};

// The bottles stand on a shelf at (0, 1), so that local and world positions differ. `own_name`
// renames one bottle object while its script keeps its colour.
std::string bottles_scene(const std::string& target = "collider_bottle", const std::string& renamed = "",
                          const std::string& own_name = "") {
    // Collects the shelf's children: for each colour, the bottle and, beside it rather than under
    // it, its puddle. The drops hang under the pouring figure, which is itself a child of the
    // bottle.
    std::string bottles;
    for (const Colour& c : kFamily) {
        const std::string colour(c.name);
        // Only the object's name changes here; the script class and its fields below are still
        // built from the colour. With the default empty `renamed`, each bottle keeps its table
        // name.
        const std::string name = std::string(c.bottle) == renamed ? own_name : std::string(c.bottle);
        // The comma goes before each entry but the first, when `bottles` is still empty.
        // std::to_string writes six decimals, so a rest with finer digits would start slightly off
        // its table value.
        bottles += std::string(bottles.empty() ? "" : ",") + R"(
        {"name": ")" + name + R"(", "position": [)" + std::to_string(c.rest.x) + ", " + std::to_string(c.rest.y) +
                   R"(, 0], "sprite": {}, "collider": {"size": [0.8, 1.2]},
         "audio": [{"id": "up"}, {"id": "down"}, {"id": "sparkle"}, {"id": "drop"}, {"id": "move2"}],
         "scripts": [{"class": "color_)" + colour + R"(_drag", "fields": {"dip": ")" + colour + R"( drops",
           "dip2": ")" + colour + R"( puddle", "pick_up_tool": "up", "pick_out_tool": "down",
           "particles_sparkle": "sparkle", "color_drop": "drop", "move2": "move2"}}, )" + still("Obj_Movement") + R"(],
         "children": [{"name": ")" + std::string(c.pouring_figure) + R"(", "sprite": {"enabled": false},
           "animation": {"enabled": false}, "children": [{"name": ")" + colour + R"( drops", "active": false}]}]},
        {"name": ")" + colour + R"( puddle", "active": false})";
    }
    // chamach1 starts with its collider off, so finding it on after a pour shows that the pour
    // switched it on.
    return R"(
      {"name": ")" + target + R"(", "position": [0.76, 3.16, 0], "collider": {"size": [1.5, 1]}},
      {"name": "bottle indicator", "sprite": {"enabled": false}},
      {"name": "chamach1", "position": [5, 5, 0], "collider": {"enabled": false},
       "scripts": [)" + still("chamach_in_for_color_mix") + ", " + still("chamach1_after_mix", true) + R"(]},
      {"name": "bottle shelf", "position": [0, 1, 0], "children": [)" + bottles + R"(
      ]}
    )";
}

class ColourBottleTest : public StepTest {
protected:
    engine::Vec3 local(std::string_view name) { return obj(name).transform().local_position(); }
    // A colour counts as chosen once its pouring figure's animation runs; the scene starts with
    // all of them off.
    bool chosen(const Colour& c) { return animating(c.pouring_figure); }
    // Both sprites are checked here and in drawn_pouring, so a bottle drawn twice, or not at all,
    // fails both.
    bool drawn_closed(const Colour& c) { return sprite_on(c.bottle) && !sprite_on(c.pouring_figure); }
    bool drawn_pouring(const Colour& c) { return !sprite_on(c.bottle) && sprite_on(c.pouring_figure); }
    // Builds the key of a sound from the table's bottle name, for example "color_blue_closed/up".
    // It would not find the sounds of a bottle that the scene has renamed.
    std::string src(const Colour& c, const char* id) { return std::string(c.bottle) + "/" + id; }
    // Carries the bottle over the plate; answers the time of the frame in which it poured.
    double pour(const Colour& c) {
        // The pointer is still down when this returns, so a test that wants the bottle let go
        // calls release() itself. Callers take a result above 0 as the sign that it poured within
        // the 0.5 s.
        press(c.bottle);
        g.move_world(kOverThePlate);
        return run_until_true([&] { return chosen(c); }, 0.5);
    }
};

class EachColourTest : public ColourBottleTest, public ::testing::WithParamInterface<Colour> {};

TEST_P(EachColourTest, PouredOnThePlateItChoosesItsColourLocksEveryBottleAndCallsTheSpoonBack) {
    const Colour& c = GetParam();
    load(bottles_scene());
    const double t0 = pour(c);
    ASSERT_GT(t0, 0);
    // GoogleTest hands out its own copy of the colour, so the poured one is recognised by name;
    // its address would match no element of kFamily. The collider check covers the poured bottle
    // too.
    for (const Colour& other : kFamily) {
        EXPECT_EQ(chosen(other), other.name == c.name) << other.name;
        EXPECT_FALSE(collider_on(other.bottle)) << other.name << " can still be picked up";
    }
    EXPECT_EQ(local(c.bottle), kPour);
    EXPECT_TRUE(drawn_pouring(c));
    EXPECT_FALSE(sprite_on("bottle indicator"));
    EXPECT_TRUE(script_on<mechanics::chamach_in_for_color_mix>("chamach1"));
    EXPECT_FALSE(script_on<mechanics::chamach1_after_mix>("chamach1"));
    EXPECT_TRUE(collider_on("chamach1"));
    // Compared exactly, unlike the later sounds: the sparkle belongs to the very frame in which
    // the pour is seen.
    EXPECT_EQ(g.time_of("sound", "src", src(c, "sparkle")), t0);
    EXPECT_EQ(slime::made_slime(g.rt).recipe, 2);
    EXPECT_EQ(slime::made_slime(g.rt).colour, c.name) << "the play scene is told the colour at once";

    const std::string colour(c.name);
    // The run stops at the frame in which the drops appear, so the puddle check that follows looks
    // at that same frame.
    expect_on_time(run_until_true([&] { return active(colour + " drops"); }, 2), t0, 1.0);
    EXPECT_TRUE(active(colour + " puddle")) << "the drops and the puddle come together";
    // From about 1 s after the pour this runs to about 5.5 s, past the last drop at 3 s and the
    // move2 sound at 5 s. A fourth drop at 4 s would break the count.
    g.run_for(4.5);
    const std::vector<double> drops = plays_at(src(c, "drop"));
    ASSERT_EQ(drops.size(), 3u);
    for (int i = 0; i < 3; ++i) expect_on_time(drops[std::size_t(i)], t0, i + 1.0);
    expect_on_time(plays_at(src(c, "move2")).at(0), t0, 5.0);
}

TEST_P(EachColourTest, LetGoBeforeThePlateItGoesBackToItsOwnPlaceDrawnClosed) {
    const Colour& c = GetParam();
    load(bottles_scene());
    press(c.bottle);
    // Far below and to the left of the target, which reaches only 0.75 to each side of x 0.76 and
    // 0.5 above and below y 3.16.
    drag_to({-3.5f, -6.5f});
    EXPECT_TRUE(drawn_pouring(c)) << "a carried bottle is drawn as its pouring figure";
    EXPECT_TRUE(sprite_on("bottle indicator"));
    release();
    EXPECT_EQ(local(c.bottle), c.rest);
    EXPECT_TRUE(drawn_closed(c));
    EXPECT_FALSE(sprite_on("bottle indicator"));
    EXPECT_EQ(ops(src(c, "up")), 1);
    EXPECT_EQ(ops(src(c, "down")), 1);
    EXPECT_FALSE(chosen(c));
}

// The colour's name becomes the test's suffix, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Family, EachColourTest, ::testing::ValuesIn(kFamily),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty `renamed` leaves every bottle its name; when it is set, `own_name` must be set too,
// because the test presses the bottle by that name.
struct TriggerCase {
    const char* about;
    const char* target;   // the name of the object over the plate
    const char* renamed;  // a bottle object given another name
    const char* own_name;
};

class BottleTriggerTest : public ColourBottleTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(BottleTriggerTest, NothingPoursUnlessTheRightBottleMeetsThePouringTarget) {
    const TriggerCase& c = GetParam();
    allow_missing = true;  // the fixture lacks the object of the right name on purpose
    load(bottles_scene(c.target, c.renamed, c.own_name));
    // An empty string starts with its terminating zero, so the first character tells whether a
    // bottle was renamed. If none was, the first of the family is carried.
    press(c.renamed[0] ? c.own_name : kFamily[0].bottle);
    g.move_world(kOverThePlate);
    g.run_for(0.3);
    for (const Colour& colour : kFamily) EXPECT_FALSE(chosen(colour)) << colour.name;
    // Shows that the press did pick the bottle up; without this the test would also pass if
    // nothing had been carried at all.
    EXPECT_TRUE(sprite_on("bottle indicator")) << "still carried, still unpoured";
}

// The first two cases spoil the target's name, the second by its capital letter alone, so the
// match must respect case. The third keeps the target right and spoils the bottle's name.
INSTANTIATE_TEST_SUITE_P(
    Names, BottleTriggerTest,
    ::testing::Values(TriggerCase{"another_object_over_the_plate", "collider_bowl", "", ""},
                      TriggerCase{"target_name_in_another_case", "Collider_bottle", "", ""},
                      TriggerCase{"bottle_object_of_another_name", "collider_bottle", "color_blue_closed", "blue bottle"}),
    [](const auto& info) { return std::string(info.param.about); });

TEST_F(ColourBottleTest, AfterTheFirstPourNoOtherBottleCanBePickedUp) {
    load(bottles_scene());
    ASSERT_GT(pour(kFamily[0]), 0);
    // The first bottle has to be let go, so that the next press is a new attempt on another
    // bottle.
    release();
    press(kFamily[1].bottle);
    g.move_world(kOverThePlate);
    g.run_for(0.3);
    release();
    EXPECT_EQ(ops(src(kFamily[1], "up")), 0);
    EXPECT_FALSE(chosen(kFamily[1]));
    // The pointer went over the plate, so an unchanged place shows that the bottle did not follow
    // it.
    EXPECT_EQ(local(kFamily[1].bottle), kFamily[1].rest);
}

// Once a colour is chosen the other five bottles leave the table (they shrink away where they
// stand, one after another, within two seconds), so that none is left there for a tap that does
// nothing; the chosen one pours on.
TEST_F(ColourBottleTest, OnceAColourIsChosenTheOtherBottlesLeave) {
    load(bottles_scene());
    const Colour& chosen_one = kFamily[2];
    // Taken before the pour, so that the chosen bottle is compared with its untouched size.
    const engine::Vec3 size = obj(chosen_one.bottle).transform().local_scale();
    ASSERT_GT(pour(chosen_one), 0);
    release();
    g.run_for(2.0);
    for (const Colour& c : kFamily) {
        const engine::Vec3 s = obj(c.bottle).transform().local_scale();
        // Comparing addresses works here because both references point into kFamily itself.
        if (&c == &chosen_one) {
            EXPECT_EQ(s, size) << "the chosen bottle stays";
        } else {
            EXPECT_NEAR(s.x, 0, 1e-4) << c.bottle << " is still on the table";
            EXPECT_NEAR(s.y, 0, 1e-4) << c.bottle << " is still on the table";
        }
    }
}

TEST_F(ColourBottleTest, StillHeldAfterItsPourTheBottleStaysOverThePlateAndStaysThereWhenLetGo) {
    load(bottles_scene());
    const Colour& c = kFamily[3];
    ASSERT_GT(pour(c), 0);
    // The pointer is still down from pour(), so this pulls at a bottle that has already poured.
    drag_to({-3, -4});
    EXPECT_EQ(local(c.bottle), kPour);
    EXPECT_FALSE(sprite_on("bottle indicator"));
    release();
    EXPECT_EQ(local(c.bottle), kPour);
    EXPECT_TRUE(drawn_pouring(c));
    EXPECT_EQ(ops(src(c, "down")), 0) << "a poured bottle is let go without the put-down sound";
}

TEST_F(ColourBottleTest, ThePuddleFadesInFromTransparentByAHundredthAFrame) {
    // The colour starts tinted and opaque so that the script's first frame shows: it must replace
    // the tint with white as well as the alpha.
    load(R"({"name": "puddle", "active": false, "sprite": {"color": [0.2, 0.4, 0.6, 1]}, "scripts": [{"class": "dip2_color_a"}]})");
    g.run_for(0.5);
    EXPECT_EQ(obj("puddle").sprite().color.a, 1) << "nothing changes while it is switched off";
    obj("puddle").set_active(true);
    g.frame();
    EXPECT_EQ(obj("puddle").sprite().color, engine::Color::white(0.01f));
    // One frame has already run, so 98 more make 99 steps of 0.01, or 0.99; five more make 1.04.
    // The tolerance allows for the rounding of repeated float additions.
    g.frames(98);
    EXPECT_NEAR(obj("puddle").sprite().color.a, 0.99f, 1e-5);
    g.frames(5);
    EXPECT_NEAR(obj("puddle").sprite().color.a, 1.04f, 1e-5) << "not held at 1";
}

TEST_F(ColourBottleTest, TheDelayedSoundPlaysOnceSpeedSecondsAfterItsObjectIsFirstSwitchedOn) {
    load(R"({"name": "flash", "active": false, "audio": [{"id": "whoosh"}],
             "scripts": [{"class": "bottle_sound", "fields": {"bottles_sound": "whoosh", "speed": 2.0}}]})");
    g.run_for(1);
    obj("flash").set_active(true);
    // The delay is counted from the next frame, the first that runs with the object switched on,
    // and not from the second spent switched off.
    const double t0 = g.next_time();
    g.run_for(2.5);
    ASSERT_EQ(plays_at("flash/whoosh").size(), 1u);
    expect_on_time(plays_at("flash/whoosh")[0], t0, 2.0);
    obj("flash").set_active(false);
    g.frame();
    obj("flash").set_active(true);
    // Longer than the 2 s delay, so a delay started again by the second switching on would have
    // been heard by now.
    g.run_for(3);
    EXPECT_EQ(ops("flash/whoosh"), 1) << "only the first switching on counts";
}

}  // namespace
