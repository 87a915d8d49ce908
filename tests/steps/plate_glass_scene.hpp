// Recipe 2's water glass's test scene: the glass on its holder with its shadow, tipped figure and
// drops, and every object that its pour touches; its place over the plate and its rest.
#pragma once

#include <string>

#include "tests/support/step_test.hpp"

namespace step_tests::plate_glass {

inline constexpr engine::Vec3 kPour{0.97f, 5.57f, 0};          // local
inline constexpr engine::Vec3 kRest{-1.2783f, -2.0293f, 0};    // local

// The glass stands on a holder at (1, -1), so that its local and world positions differ.
inline std::string glass_scene(const std::string& glass_at = "[-1.2783, -2.0293, 0]") {
    return R"(
      {"name": "glass-for-plate-indicator", "sprite": {"enabled": false}},
      {"name": "bowl_water", "animation": {"enabled": false}},
      {"name": "toothpaste-1", "scripts": [)" + still("Obj_Movement") + R"(]},
      {"name": "glass holder", "position": [1, -1, 0], "children": [
        {"name": "glass-for-plate-1", "position": )" + glass_at + R"(, "sprite": {}, "collider": {"size": [1, 1.4]},
         "animation": {"enabled": false},
         "audio": [{"id": "up"}, {"id": "down"}, {"id": "sparkle"}, {"id": "water"}, {"id": "enter"}, {"id": "move"}],
         "scripts": [
           {"class": "glass_for_plate_drag", "fields": {"Shadow": "shadow", "fall_water_particle": "drops",
             "glass_for_plate_2": "tipped glass", "pick_up_tool": "up", "pick_out_tool": "down",
             "particles_sparkle": "sparkle", "watersnd": "water", "tool_enter_move": "enter", "spoon_or_plate_move": "move"}},
           )" + still("Obj_Movement", true) + R"(],
         "children": [
           {"name": "shadow", "sprite": {}},
           {"name": "tipped glass", "active": false},
           {"name": "drops", "active": false}]}
      ]}
    )";
}

}  // namespace step_tests::plate_glass
