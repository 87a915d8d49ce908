// The hand-wash bottle's test scene: the bottle on its shelf, its press target under the pointing
// hand, and every object that its presses touch; its place over the plate and its rest.
#pragma once

#include <string>

#include "tests/support/step_test.hpp"

namespace step_tests::hand_wash {

inline constexpr engine::Vec3 kPlaced{2.22f, 2.11f, 0};  // local when placed, world when held
inline constexpr engine::Vec3 kRest{1.85f, -1.35f, 0};   // local

// The press target sits under the pointing hand, so it can be pressed once the hand shows.
inline std::string wash_scene(const std::string& shelf = "[0, 0, 0]",
                              const std::string& bottle_at = "[1.85, -1.35, 0]", bool hint_shown = false) {
    return R"(
      {"name": "hand wash hint", "active": )" + std::string(hint_shown ? "true" : "false") + R"(, "sprite": {}},
      {"name": "bowl_handwashfoam", "scripts": [)" + still("bowl_handwashfoam_scale1") + ", " +
           still("bowl_handwashfoam_scale2") + R"(]},
      {"name": "glue drag", "scripts": [)" + still("Obj_Movement") + R"(]},
      {"name": "wash shelf", "position": )" + shelf + R"(, "children": [
        {"name": "hand-wash", "position": )" + bottle_at + R"(, "sprite": {}, "collider": {"size": [1, 1.6]},
         "audio": [{"id": "select"}, {"id": "back"}, {"id": "lingling"}],
         "scripts": [
           {"class": "hand_wash_drag", "fields": {"hand_wash_indicator": "hand wash hint",
             "hand_Pointing2_for_handwash": "pointing hand", "selectsnd": "select", "back": "back",
             "lingling": "lingling"}},
           )" + still("hand_wash_rotate") + ", " + still("Obj_Movement") + ", " + still("hand_wash_after_fall") + ", " +
           still("hand_wash_rotate_afterfal") + R"(]}
      ]},
      {"name": "pointing hand", "active": false, "position": [2.22, 2.9, 0], "sprite": {}, "animation": {"enabled": true},
       "children": [
         {"name": "pump", "collider": {"size": [0.6, 0.6]},
          "audio": [{"id": "click"}, {"id": "spray"}, {"id": "move2"}, {"id": "toolselect"}],
          "scripts": [
            {"class": "click_hand_Wash1", "fields": {"hand_Pointing2_for_handwash": "pointing hand", "click": "click",
              "spray": "spray", "move2": "move2", "toolselect": "toolselect"}},
            )" + still("click_anm") + ", " + still("click_anm_return") + ", " + still("click_anm_again") + ", " +
           still("click_anm_return_again") + R"(]}]}
    )";
}

}  // namespace step_tests::hand_wash
