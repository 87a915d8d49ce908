// Every tool's placement window, tested once over a table of the tools and their bounds. A tool is
// placed only while its position, world or local as the tool reads it, lies strictly inside its
// window, at any depth; placed, it is put at its pour position and its step runs. It runs its step
// again from its pour position exactly when that position lies inside the window: those tools pour
// on every frame they stay there, the others once.
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "mechanics/draggable.hpp"
#include "mechanics/motion_scripts.hpp"
#include "steps/toothpaste_colour/toothpasete_drag.hpp"
#include "tests/steps/borax_box_scene.hpp"
#include "tests/steps/borax_spoon_scene.hpp"
#include "tests/steps/cornstarch_scene.hpp"
#include "tests/steps/hand_wash_scene.hpp"
#include "tests/steps/plate_glass_scene.hpp"
#include "tests/steps/recipe3_fixture.hpp"
#include "tests/steps/shaving_foam_scene.hpp"
#include "tests/steps/toothpaste_scene.hpp"
#include "tests/steps/water_glass_scene.hpp"

namespace {

using namespace step_tests;
using mechanics::Coords;
using mechanics::Place;
using mechanics::Window;
using testing_support::GameHarness;

class PlacementWindow;

// Something the tool's step changes in the scene: seen once the step has run, and not before.
struct Effect {
    std::string what;
    std::function<bool(GameHarness&)> seen;
};

Effect animates(const std::string& o) {
    return {o + " animates", [o](GameHarness& g) { return g.obj(o).animator().enabled; }};
}
Effect shows(const std::string& o) {
    return {o + " shows", [o](GameHarness& g) { return g.obj(o).active(); }};
}
Effect goes(const std::string& o) {
    return {o + " goes", [o](GameHarness& g) { return !g.obj(o).active(); }};
}
Effect hides_picture(const std::string& o) {
    return {o + " hides its picture", [o](GameHarness& g) { return !g.obj(o).sprite().enabled; }};
}
Effect locks(const std::string& o) {
    return {o + " can no longer be taken", [o](GameHarness& g) { return !g.obj(o).collider().enabled; }};
}
Effect unlocks(const std::string& o) {
    return {o + " can be pressed", [o](GameHarness& g) { return g.obj(o).collider().enabled; }};
}
template <class Motion>
Effect starts(const std::string& o, const std::string& motion) {
    return {o + "'s " + motion + " starts", [o](GameHarness& g) { return g.obj(o).script<Motion>().enabled(); }};
}
template <class Motion>
Effect stops(const std::string& o, const std::string& motion) {
    return {o + "'s " + motion + " stops", [o](GameHarness& g) { return !g.obj(o).script<Motion>().enabled(); }};
}
Effect plays(const std::string& src) {
    return {src + " plays", [src](GameHarness& g) { return g.plays(src) == 1; }};
}
Effect stays_silent(const std::string& src) {
    return {src + " stays silent", [src](GameHarness& g) { return g.plays(src) == 0; }};
}

// When a tool looks at its window.
enum class Looks {
    every_frame,  // in its per-frame handler, wherever it stands
    then_drag,    // every frame, but only its next drag puts it at its pour position (the foam can)
    on_release,   // when it is let go (recipe 3's tools carried to the bowl)
};

struct Tool {
    const char* name;
    const char* object;
    const char* parent;
    Window window;
    Looks looks;
    std::optional<Place> pour;  // none: placed, the tool goes and another takes its place
    bool pour_inside;           // its pour position lies in its window, so its step repeats there
    std::function<void(PlacementWindow&)> bring;  // loads its scene and plays up to where it can be placed
    std::vector<Effect> step;
};

// Where the test puts a tool before it looks at its window.
struct Spot {
    std::string about;
    std::optional<Place> at;            // none: where the scene has it
    std::optional<engine::Vec3> world;  // its world position then, reached by moving its parent
    bool placed;
    bool then_nudged = false;  // placed, it is then moved a hair off its pour position for a frame
};

struct Case {
    const Tool* tool;
    Spot spot;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.tool->name << " " << c.spot.about; }

// One tool tried at one spot.
class PlacementWindow : public recipe3_tests::Recipe3Steps, public ::testing::WithParamInterface<Case> {
public:
    // What the rows bring their tools with, beside recipe 3's steps.
    void load_test_scene(const std::string& objects) { load(objects); }
    void wait(double seconds) { g.run_for(seconds); }

protected:
    // The tool's position set as the spot says, then its parent moved to bring its world position
    // where the spot wants it.
    void put(const Tool& tool, const Spot& spot) {
        if (!spot.at) return;
        engine::Transform& t = obj(tool.object).transform();
        mechanics::put(t, *spot.at);
        if (!spot.world) return;
        engine::Transform& parent = obj(tool.parent).transform();
        parent.set_position(parent.position() + (*spot.world - t.position()));
    }
};

// Where the finger goes once it has pressed a tool that waits for a drag.
constexpr engine::Vec2 kAway{0, -5};

const Tool kTools[] = {
    {.name = "water_glass", .object = "glass", .parent = "glass holder",
     .window = {Coords::world, 0.8f, 3, 3, 5}, .looks = Looks::every_frame,
     .pour = Place{Coords::world, water_glass::kPour}, .pour_inside = true,
     .bring = [](PlacementWindow& t) { t.load_test_scene(water_glass::glass_scene()); },
     .step = {animates("glass"), shows("water splash"), hides_picture("glass shadow")}},

    {.name = "borax_box", .object = "powder box", .parent = "box shelf",
     .window = {Coords::world, -1.6f, 3, 3.4f, 5}, .looks = Looks::every_frame,
     .pour = Place{Coords::world, borax_box::kPour}, .pour_inside = false,  // just below the window
     .bring = [](PlacementWindow& t) { t.load_test_scene(borax_box::box_scene()); },
     .step = {animates("powder box"), shows("powder fall"),
              starts<mechanics::borax_in_spoon>("borax in spoon", "borax_in_spoon"),
              starts<mechanics::spoon_down>("spoon", "spoon_down"),
              starts<mechanics::cupmove_after_fillingwater>("cup", "cupmove_after_fillingwater"),
              hides_picture("box shadow")}},

    // With its holder at (0, -3), its pour position is (2.45, 7.81) in the holder: above the window.
    {.name = "borax_spoon", .object = "spoon", .parent = "holder",
     .window = {Coords::local, -8, 6, -8, 0}, .looks = Looks::every_frame,
     .pour = Place{Coords::world, borax_spoon::kPour}, .pour_inside = false,
     .bring = [](PlacementWindow& t) { t.load_test_scene(borax_spoon::spoon_scene({})); },
     .step = {animates("spoon"), shows("powder fall 1"), shows("powder fall 2"),
              starts<mechanics::borax_in_spoon_2>("borax in spoon", "borax_in_spoon_2"),
              starts<mechanics::spoon_out>("spoon", "spoon_out"),
              starts<mechanics::Obj_Movement>("spoon mixing", "Obj_Movement")}},

    {.name = "cornstarch_box", .object = "corn", .parent = "shelf",
     .window = {Coords::world, -4.23f, 0.9f, 3.5f, 6.62f}, .looks = Looks::every_frame,
     .pour = Place{Coords::world, cornstarch::kBoxPour}, .pour_inside = true,
     .bring = [](PlacementWindow& t) { t.load_test_scene(cornstarch::corn_scene({})); },
     .step = {animates("corn"), shows("corn powder"),
              starts<mechanics::brox_spoon_scale>("scoop_borax", "brox_spoon_scale"),
              starts<mechanics::spoon2_after_filling>("spoon2", "spoon2_after_filling"),
              starts<mechanics::corn_after_filling>("corn", "corn_after_filling"),
              starts<mechanics::Obj_Movement>("plate", "Obj_Movement")}},

    {.name = "cornstarch_scoop", .object = "spoon2", .parent = "plate side",
     .window = {Coords::local, 1.5f, 5, 4.5f, 8}, .looks = Looks::every_frame,
     .pour = Place{Coords::world, cornstarch::kScoopPour}, .pour_inside = true,
     .bring = [](PlacementWindow& t) { t.load_test_scene(cornstarch::corn_scene({})); },
     .step = {animates("spoon2"), shows("plate powder 1"), shows("plate powder 2"),
              starts<mechanics::brox_spoon_scalezero>("scoop_borax", "brox_spoon_scalezero"),
              starts<mechanics::spoon2_after_fall>("spoon2", "spoon2_after_fall"),
              starts<mechanics::Obj_Movement>("shaving-foam", "Obj_Movement")}},

    {.name = "foam_can", .object = "shaving-foam", .parent = "foam shelf",
     .window = {Coords::world, -4.62f, -1.54f, 1.54f, 5}, .looks = Looks::then_drag,
     .pour = Place{Coords::local, shaving_foam::kSpray}, .pour_inside = true,
     .bring = [](PlacementWindow& t) {
         t.load_test_scene(shaving_foam::can_scene("[0, 0, 0]", "[-1.08, -0.71, 0]", /*hint_shown=*/true));
     },
     .step = {goes("foam hint"), animates("shaving-foam"), locks("shaving-foam")}},

    {.name = "hand_wash", .object = "hand-wash", .parent = "wash shelf",
     .window = {Coords::world, 0.31f, 3.5f, -1.15f, 3.59f}, .looks = Looks::every_frame,
     .pour = Place{Coords::local, hand_wash::kPlaced}, .pour_inside = true,
     .bring = [](PlacementWindow& t) {
         t.load_test_scene(hand_wash::wash_scene("[0, 0, 0]", "[1.85, -1.35, 0]", /*hint_shown=*/true));
     },
     .step = {locks("hand-wash"), goes("hand wash hint"),
              starts<mechanics::hand_wash_rotate>("hand-wash", "hand_wash_rotate")}},

    {.name = "plate_glass", .object = "glass-for-plate-1", .parent = "glass holder",
     .window = {Coords::local, 0.21f, 3.29f, 2.85f, 7.65f}, .looks = Looks::every_frame,
     .pour = Place{Coords::local, plate_glass::kPour}, .pour_inside = true,
     .bring = [](PlacementWindow& t) { t.load_test_scene(plate_glass::glass_scene()); },
     .step = {animates("glass-for-plate-1"), shows("tipped glass"), animates("bowl_water"), hides_picture("shadow"),
              shows("drops"), starts<mechanics::Obj_Movement>("toothpaste-1", "Obj_Movement")}},

    {.name = "toothpaste_tube", .object = "toothpaste-1", .parent = "toothpaste shelf",
     .window = {Coords::local, 1.1f, 4.44f, 8.07f, 10.89f}, .looks = Looks::every_frame,
     .pour = Place{Coords::local, toothpaste::kPour}, .pour_inside = true,
     .bring = [](PlacementWindow& t) { t.load_test_scene(toothpaste::tube_scene()); },
     .step = {animates("toothpaste-1"), locks("toothpaste-1"), unlocks("toothpaste-2"),
              {"the tube knows it has settled",
               [](GameHarness& g) { return g.obj("toothpaste-1").script<toothpaste_colour::toothpasete_drag>().t; }}}},

    // Recipe 3's tools, in the recipe's own scene: its windows are relative to the tools' parents,
    // the drop windows and pour positions of the full spoons and the bottle set in the scene.
    {.name = "sugar_spoon", .object = "sugar spoon", .parent = "sugar corner",
     .window = {Coords::local, -1.73f, -0.29f, -3.43f, -1.64f}, .looks = Looks::every_frame,
     .pour = std::nullopt, .pour_inside = false,
     .bring = [](PlacementWindow& t) { t.load_recipe3(); t.wait(0.5); },
     .step = {goes("sugar spoon"), shows("sugar spoon full"),
              starts<mechanics::Obj_Movement>("sugar-in-sugar-plate", "Obj_Movement")}},

    {.name = "sugar_spoon_full", .object = "sugar spoon full", .parent = "sugar corner",
     .window = {Coords::local, -1.88f, 2.28f, 0.32f, 4.16f}, .looks = Looks::on_release,
     .pour = Place{Coords::local, {0.192f, 2.48f, 0}}, .pour_inside = true,
     .bring = [](PlacementWindow& t) { t.load_recipe3(); t.scoop_first(); },
     .step = {plays("sugar spoon full/fixpos_snd"), stays_silent("sugar spoon full/leave_snd"),
              locks("sugar spoon full"), shows("sugar fall")}},

    {.name = "sugar_spoon_2", .object = "sugar spoon 2", .parent = "sugar corner",
     .window = {Coords::local, -1.73f, -0.29f, -3.43f, -1.64f}, .looks = Looks::every_frame,
     .pour = std::nullopt, .pour_inside = false,
     .bring = [](PlacementWindow& t) { t.load_recipe3(); t.scoop_first(); t.pour_first(); },
     .step = {goes("sugar spoon 2"), shows("sugar spoon full 2"),
              stops<mechanics::Obj_Movement>("sugar-in-sugar-plate", "Obj_Movement")}},

    {.name = "sugar_spoon_full_2", .object = "sugar spoon full 2", .parent = "sugar corner",
     .window = {Coords::local, -1.88f, 2.28f, 0.32f, 4.16f}, .looks = Looks::on_release,
     .pour = Place{Coords::local, {0.192f, 2.48f, 0}}, .pour_inside = true,
     .bring = [](PlacementWindow& t) { t.load_recipe3(); t.scoop_first(); t.pour_first(); t.scoop_second(); },
     .step = {plays("sugar spoon full 2/fixpos_snd"), stays_silent("sugar spoon full 2/leave_snd"),
              locks("sugar spoon full 2"), shows("sugar fall 2"),
              starts<mechanics::Obj_Movement>("hand-soap", "Obj_Movement")}},

    {.name = "hand_soap", .object = "hand-soap", .parent = "soap shelf",
     .window = {Coords::local, -2.9f, 3.3f, 0.3f, 5.5f}, .looks = Looks::on_release,
     .pour = Place{Coords::local, {-1.45f, 2.03f, 0}}, .pour_inside = true,
     .bring = [](PlacementWindow& t) { t.load_recipe3(); t.sugar_in(); },
     .step = {plays("hand-soap/fixpos_snd"), stays_silent("hand-soap/leave_snd"), locks("hand-soap"),
              unlocks("hand-soap-cap")}},
};

// The spots every tool is tried at, from its window: on each bound, a hair inside each corner, in
// the middle at two depths, inside by only one of its two positions, where the scene has it, at its
// pour position, and placed in the middle and then nudged off its pour position.
std::vector<Spot> spots(const Tool& tool) {
    const Window& w = tool.window;
    const float mid_x = (w.left + w.right) / 2, mid_y = (w.bottom + w.top) / 2;
    const engine::Vec3 middle{mid_x, mid_y, 0}, below{mid_x, mid_y - (w.top - w.bottom), 0};
    auto in_window = [&](float x, float y, float z = 0) { return Place{w.coords, {x, y, z}}; };
    auto inwards = [](float bound, float other_bound) { return std::nextafter(bound, other_bound); };
    const float left = inwards(w.left, w.right), right = inwards(w.right, w.left);
    const float bottom = inwards(w.bottom, w.top), top = inwards(w.top, w.bottom);
    std::vector<Spot> out = {
        {"on_the_left_bound", in_window(w.left, mid_y), {}, false},
        {"on_the_right_bound", in_window(w.right, mid_y), {}, false},
        {"on_the_bottom_bound", in_window(mid_x, w.bottom), {}, false},
        {"on_the_top_bound", in_window(mid_x, w.top), {}, false},
        {"a_hair_inside_the_bottom_left", in_window(left, bottom), {}, true},
        {"a_hair_inside_the_bottom_right", in_window(right, bottom), {}, true},
        {"a_hair_inside_the_top_left", in_window(left, top), {}, true},
        {"a_hair_inside_the_top_right", in_window(right, top), {}, true},
        {"in_the_middle", in_window(mid_x, mid_y), {}, true},
        {"in_the_middle_at_another_depth", in_window(mid_x, mid_y, 7), {}, true},
        {"inside_by_its_local_position_only", Place{Coords::local, middle}, below, w.coords == Coords::local},
        {"inside_by_its_world_position_only", Place{Coords::local, below}, middle, w.coords == Coords::world},
        {"where_it_stands", {}, {}, false},
    };
    if (tool.pour) out.push_back({"at_its_pour_position", tool.pour, {}, tool.pour_inside});
    if (tool.pour && tool.looks == Looks::every_frame)
        out.push_back({"in_the_middle_then_a_hair_off_its_pour_position", in_window(mid_x, mid_y), {}, true, true});
    return out;
}

std::vector<Case> every_tool_at_every_spot() {
    std::vector<Case> out;
    for (const Tool& tool : kTools)
        for (Spot& spot : spots(tool)) out.push_back({&tool, std::move(spot)});
    return out;
}

engine::Vec3 read_position(const engine::Transform& t, Coords coords) {
    return coords == Coords::local ? t.local_position() : t.position();
}

TEST_P(PlacementWindow, PlacedOnlyStrictlyInsideItsWindowAndThenAtItsPourPositionWithItsStep) {
    const Tool& tool = *GetParam().tool;
    const Spot& spot = GetParam().spot;
    tool.bring(*this);
    ASSERT_FALSE(HasFatalFailure());
    if (tool.looks == Looks::on_release) press(tool.object);
    put(tool, spot);
    engine::Transform& t = obj(tool.object).transform();
    const engine::Vec3 put_at = t.position();
    switch (tool.looks) {
        case Looks::every_frame: g.frame(); break;
        case Looks::then_drag:
            g.frame();
            // The finger moves off at once, so that no drag puts the tool back where it was pressed.
            g.press_object(tool.object);
            g.move_world(kAway);
            g.frames(2);
            break;
        case Looks::on_release: release(); break;
    }

    for (const Effect& e : tool.step) EXPECT_EQ(e.seen(g), spot.placed) << e.what;
    if (spot.placed && tool.pour) {
        EXPECT_EQ(read_position(t, tool.pour->coords), tool.pour->at) << "at its pour position";
    } else if (!spot.placed && tool.looks == Looks::every_frame) {
        EXPECT_EQ(t.position(), put_at) << "left where it was";
    } else if (!spot.placed && tool.looks == Looks::then_drag) {
        expect_near(t.position(), {kAway.x, kAway.y, -9});  // it follows the finger
    }

    if (!spot.then_nudged) return;
    // A hair off its pour position, the tool is put back in the next frame only if it pours again.
    Place off = *tool.pour;
    off.at.x = std::nextafter(off.at.x, off.at.x + 1);
    mechanics::put(t, off);
    g.frame();
    EXPECT_EQ(read_position(t, off.coords), tool.pour_inside ? tool.pour->at : off.at)
        << (tool.pour_inside ? "placed again, on every frame it stays there" : "placed once, and never again");
}

INSTANTIATE_TEST_SUITE_P(Tools, PlacementWindow, ::testing::ValuesIn(every_tool_at_every_spot()), [](const auto& info) {
    return std::string(info.param.tool->name) + "_" + info.param.spot.about;
});

}  // namespace
