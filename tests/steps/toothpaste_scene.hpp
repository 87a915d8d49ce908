// Recipe 2's toothpaste tube's test scene: the tube on its shelf with its press target and the rest
// of its figure, and every object that its press touches; its place over the plate and its rest.
#pragma once

#include <string>

#include "tests/support/step_test.hpp"

namespace step_tests::toothpaste {

inline constexpr engine::Vec3 kPour{2.415778f, 9.083241f, 0};  // local
inline constexpr engine::Vec3 kRest{2.46f, 2.58f, 0};          // local

inline constexpr float kAlphaSpeed = 0.0625f;  // a sixteenth: exact in single precision, full after 16 frames

struct Tube {
    std::string position = "[2.46, 2.58, 0]";
    float paste_alpha = 0;
};

// The tube stands on a shelf at (1, -2), so that its local and world positions differ; its press
// target and the rest of its figure are its children.
inline std::string tube_scene(const Tube& t = {}) {
    return R"(
      {"name": "toothpaste-indicator", "sprite": {"enabled": false}},
      {"name": "hand", "sprite": {"enabled": false}, "animation": {"enabled": false}},
      {"name": "bowl_toothpaste", "sprite": {"color": [0.5, 0.5, 0.5, )" + std::to_string(t.paste_alpha) + R"(]}},
      {"name": "chamach1", "position": [4, -6, 0]},
      {"name": "toothpaste shelf", "position": [1, -2, 0], "children": [
        {"name": "toothpaste-1", "position": )" + t.position + R"(, "sprite": {}, "collider": {"size": [1, 1.6]},
         "animation": {"enabled": false},
         "audio": [{"id": "select"}, {"id": "back"}, {"id": "ling"}],
         "scripts": [
           {"class": "toothpasete_drag", "fields": {"hand_Pointing2_for_toothpaste": "hand", "tool_select": "select",
             "back_tool_1": "back", "lingling": "ling"}},
           )" + still("toothpaste_moveout") + R"(],
         "children": [
           {"name": "toothpaste-3", "sprite": {"enabled": false}},
           {"name": "toothpaste-2", "sprite": {"enabled": false}, "collider": {"size": [1, 1.6], "enabled": false},
            "audio": [{"id": "squeeze", "loop": true}, {"id": "move2"}],
            "scripts": [{"class": "toothpaste_click", "fields": {"toothpasete_push_layers": "push layers",
              "alpha_speed": )" + std::to_string(kAlphaSpeed) + R"(, "hand_Pointing2_for_toothpast": "hand",
              "toothpaste_sound": "squeeze", "move2": "move2"}}]},
           {"name": "push layers", "active": false}]}
      ]}
    )";
}

}  // namespace step_tests::toothpaste
