// The borax spoon's test scene: the spoon in its holder, whose place decides where the spoon's window
// lies, and every object that its pour touches; its pour position (a world position) and its rest.
#pragma once

#include <string>

#include "tests/support/step_test.hpp"

namespace step_tests::borax_spoon {

inline constexpr engine::Vec3 kPour{2.45f, 4.81f, 0};
inline constexpr engine::Vec3 kRest{2.02f, -0.79f, 0};

struct SpoonScene {
    std::string holder = "[0, -3, 0]";       // the spoon's parent; with it the window
    std::string position = "[2.02, 2.21, 0]";  // the spoon's place in its parent
    bool enabled = true;
    std::string spoon_out = still("spoon_out");
};

inline std::string spoon_scene(const SpoonScene& s) {
    return R"(
      {"name": "spoon hint", "active": false, "sprite": {}},
      {"name": "powder fall 1", "active": false, "particles": {}},
      {"name": "powder fall 2", "active": false, "particles": {}},
      {"name": "borax in spoon", "scripts": [)" + still("borax_in_spoon_2") + R"(]},
      {"name": "spoon mixing", "scripts": [)" + still("Obj_Movement") + R"(]},
      {"name": "powder cup mix anm 1", "animation": {"enabled": false}},
      {"name": "holder", "position": )" + s.holder + R"(, "children": [
        {"name": "spoon", "position": )" + s.position + R"(, "sprite": {},
         "collider": {"size": [1, 0.4], "enabled": )" + (s.enabled ? "true" : "false") + R"(},
         "animation": {"enabled": false},
         "audio": [{"id": "select"}, {"id": "up"}, {"id": "archive"}, {"id": "powder"}, {"id": "out"}, {"id": "enter"}],
         "scripts": [
           {"class": "spoon_drag", "enabled": )" + (s.enabled ? "true" : "false") + R"(, "fields": {
             "spoon_indicator": "spoon hint", "powder_fall_inglass_particle": "powder fall 1",
             "powder_fall_inglass_particle2": "powder fall 2", "slect_toolsnd": "select", "up_sound": "up",
             "archive": "archive", "powder_sounds": "powder", "tool_out": "out", "tool_enter2": "enter"}},
           )" + s.spoon_out + R"(]}
      ]}
    )";
}

}  // namespace step_tests::borax_spoon
