// The cornstarch test scene: the box on its shelf and the scoop beside the plate, each with every
// object that its pour touches; their pour positions and rests.
#pragma once

#include <string>

#include "tests/support/step_test.hpp"

namespace step_tests::cornstarch {

// Both parents stand at the origin by default, where local and world positions agree; a scene that
// moves the shelf or the plate side must tell them apart.
inline constexpr engine::Vec3 kBoxPour{-1.83f, 3.67f, 0};
// The same numbers as box_at below, as kScoopRest repeats scoop_at; change each pair together.
inline constexpr engine::Vec3 kBoxRest{-2.213603f, 0.3306176f, 0};  // local
inline constexpr engine::Vec3 kScoopPour{1.926397f, 5.070617f, 0};
inline constexpr engine::Vec3 kScoopRest{1.97f, -0.79f, 0};

// Each string is pasted into the scene's JSON as it stands: positions must be complete arrays, and
// script fields complete objects with no comma before or after them. A test sets only the fields
// it cares about.
struct CornScene {
    std::string shelf = "[0, 0, 0]";  // the box's parent
    std::string box_at = "[-2.213603, 0.3306176, 0]";
    // Shares the box's script list with corn_drag; a test that needs the box to travel can put a
    // moving script here.
    std::string box_leaves = still("corn_after_filling");
    std::string plate_side = "[0, 0, 0]";  // the scoop's parent
    std::string scoop_at = "[1.97, -0.79, 0]";
    // Switches only the scoop's collider. Its spoon2_drag script carries no enabled flag, unlike
    // the borax spoon's, where one setting governs both.
    bool scoop_pickable = false;
    std::string scoop_comes = still("spoon2_after_filling");
};

// Returns a bare list of objects with no brackets round it. The script fields refer to objects and
// sounds by name, so renaming one here means changing the field that names it. The box and the
// scoop share ids such as back and archive, which the object's name before the slash keeps apart
// in the sound log.
inline std::string corn_scene(const CornScene& s) {
    // Indicators, powders and animations start off, so a test can see the pour switch them on.
    return R"(
      {"name": "corn indicator", "position": [-1, 4, 0], "sprite": {"enabled": false}},
      {"name": "corn powder", "active": false, "particles": {}},
      {"name": "scoop_borax", "scripts": [)" + still("brox_spoon_scale") + ", " + still("brox_spoon_scalezero") + R"(]},
      {"name": "plate", "scripts": [)" + still("Obj_Movement") + R"(]},
      {"name": "spoon2 indicator", "sprite": {"enabled": false}},
      {"name": "bowl_cornstarch", "animation": {"enabled": false}},
      {"name": "shaving-foam", "scripts": [)" + still("Obj_Movement") + R"(]},
      {"name": "plate powder 1", "active": false, "particles": {}},
      {"name": "plate powder 2", "active": false, "particles": {}},
      {"name": "shelf", "position": )" + s.shelf + R"(, "children": [
        {"name": "corn", "position": )" + s.box_at + R"(, "sprite": {}, "collider": {"size": [1, 1.4]},
         "animation": {"enabled": false},
         "audio": [{"id": "click3"}, {"id": "back"}, {"id": "archive"}, {"id": "add"}, {"id": "enter"}],
         "scripts": [
           {"class": "corn_drag", "fields": {"corn_particle": "corn powder", "click3": "click3", "back": "back",
             "archive": "archive", "add_powder": "add", "tool_enter": "enter"}},
           )" + s.box_leaves + R"(]}
      ]},
      {"name": "plate side", "position": )" + s.plate_side + R"(, "children": [
        {"name": "spoon2", "position": )" + s.scoop_at + R"(, "sprite": {},
         "collider": {"size": [0.8, 0.4], "enabled": )" + (s.scoop_pickable ? "true" : "false") + R"(},
         "animation": {"enabled": false},
         "audio": [{"id": "select"}, {"id": "back"}, {"id": "archive"}, {"id": "powder"}, {"id": "enter"}],
         "scripts": [
           {"class": "spoon2_drag", "fields": {"corn_fall_inplate_particle": "plate powder 1",
             "corn_fall_inplate_particle2": "plate powder 2", "tool_select": "select", "back_tool1": "back",
             "archive": "archive", "powder_snddd": "powder", "tool_enter": "enter"}},
           )" + s.scoop_comes + ", " + still("spoon2_after_fall") + R"(]}
      ]}
    )";
}

}  // namespace step_tests::cornstarch
