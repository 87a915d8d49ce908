// The water glass's test scene: the glass on its holder beside the cup, and every object that its
// pour and its way home touch; its pour position over the cup and its place on the table.
#pragma once

#include <string>

#include "tests/support/step_test.hpp"

namespace step_tests::water_glass {

inline constexpr engine::Vec3 kPour{2.18f, 4.08f, 0};
inline constexpr engine::Vec3 kStart{-2, -3, 0};

struct GlassScene {
    std::string position = "[-2, -3, 0]";
    std::string leaving = still("Obj_Movement");  // the glass's own Obj_Movement
    bool with_indicator = true;
};

// The glass stands on a holder at the origin, which the window tests move.
inline std::string glass_scene(const GlassScene& s = {}) {
    return std::string(R"(
      {"name": "glass shadow", "position": [-2, -3.8, 0], "sprite": {}},)") +
           (s.with_indicator ? R"({"name": "glass-indicator", "position": [2, 4, 0], "sprite": {"enabled": false}},)" : "") +
           R"(
      {"name": "water", "position": [-2, -3, 0], "sprite": {}},
      {"name": "water_fall", "position": [2, 3, 0], "sprite": {"enabled": false}},
      {"name": "cup water", "position": [2, 2, 0], "animation": {"enabled": false}},
      {"name": "water splash", "active": false, "particles": {}},
      {"name": "cup", "position": [2, 2, 0], "scripts": [)" + still("Obj_Movement") + R"(]},
      {"name": "spoon", "scripts": [)" + still("Obj_Movement") + R"(]},
      {"name": "powder box", "scripts": [)" + still("Obj_Movement") + R"(]},
      {"name": "glass holder", "children": [
        {"name": "glass", "position": )" + s.position + R"(, "sprite": {}, "collider": {"size": [1, 1.4]},
         "animation": {"enabled": false},
         "audio": [{"id": "select"}, {"id": "up"}, {"id": "archive"}, {"id": "water"}, {"id": "move2"}, {"id": "enter"}],
         "scripts": [
           {"class": "glass_drag", "fields": {"glass_Shadow": "glass shadow", "water_particle": "water splash",
             "select_tool_sound": "select", "up_sound": "up", "archive": "archive", "water_snd": "water",
             "move2": "move2", "tool_enter_move": "enter"}},
           {"class": "glass_effects", "fields": {"f_scale": [1.2, 1.2, 1], "time": 0.5, "transforms": "scale",
             "EaseType": "linear", "LoopType": "pingPong"}},
           )" + s.leaving + R"(]}
      ]}
    )";
}

}  // namespace step_tests::water_glass
