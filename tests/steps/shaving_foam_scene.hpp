// The shaving-foam can's test scene: the can on its shelf with its cap, and every object that its
// spray touches; its spraying place and its rest, both relative to the shelf.
#pragma once

#include <string>

#include "tests/support/step_test.hpp"

namespace step_tests::shaving_foam {

inline constexpr engine::Vec3 kSpray{-3.32f, 2.6f, 0};   // local
inline constexpr engine::Vec3 kRest{-1.08f, -0.71f, 0};  // local

inline std::string can_scene(const std::string& shelf = "[0, 0, 0]",
                             const std::string& can_at = "[-1.08, -0.71, 0]", bool hint_shown = false) {
    return R"(
      {"name": "foam hint", "active": )" + std::string(hint_shown ? "true" : "false") + R"(, "sprite": {}},
      {"name": "shavefoam_inplate", "animation": {"enabled": false}},
      {"name": "hand-wash", "scripts": [)" + still("Obj_Movement") + R"(]},
      {"name": "foam shelf", "position": )" + shelf + R"(, "children": [
        {"name": "shaving-foam", "position": )" + can_at + R"(, "sprite": {}, "collider": {"size": [0.8, 1.4]},
         "animation": {"enabled": false},
         "audio": [{"id": "click"}, {"id": "back"}, {"id": "lingling"}, {"id": "spray"}, {"id": "out"}],
         "scripts": [
           {"class": "shaving_foam", "fields": {"shaving_foam_indicator": "foam hint", "clicksnd": "click",
             "backsnd": "back", "lingling": "lingling", "spray": "spray", "move_out": "out"}},
           )" + still("shavefoam_rotate_afterfal") + ", " + still("shavefoam_after_fall") + R"(],
         "children": [{"name": "shaving-foam_cap", "position": [0.2, 0.9, 0], "sprite": {}}]}
      ]}
    )";
}

}  // namespace step_tests::shaving_foam
