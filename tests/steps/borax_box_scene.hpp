// The borax powder box's test scene: the box on its shelf beside the spoon over the cup, and every
// object that its pour touches; its pour position and its rest.
#pragma once

#include <string>

#include "tests/support/step_test.hpp"

namespace step_tests::borax_box {

inline constexpr engine::Vec3 kPour{-1.3f, 3.34f, 0};
inline constexpr engine::Vec3 kRest{-2.21f, -0.47f, 0};

// The box stands on a shelf at the origin, which the window tests move.
inline std::string box_scene(const std::string& position = "[-2.21, -0.47, 0]",
                             const std::string& moveout = still("brox_moveout")) {
    return R"(
      {"name": "box shadow", "position": [-2.21, -1.2, 0], "sprite": {}},
      {"name": "powder box inicator", "position": [1, 4, 0], "sprite": {"enabled": false}},
      {"name": "powder fall", "active": false, "particles": {}},
      {"name": "borax in spoon", "scripts": [)" + still("borax_in_spoon") + R"(]},
      {"name": "cup", "position": [2, 2, 0], "scripts": [)" + still("cupmove_after_fillingwater") + R"(]},
      {"name": "spoon mixing"},
      {"name": "powder cup mix anm 1", "animation": {"enabled": false}},
      {"name": "spoon", "position": [1, 4.2, 0], "collider": {"size": [1, 0.4], "enabled": false},
       "animation": {"enabled": false},
       "scripts": [{"class": "spoon_drag", "enabled": false}, )" + still("spoon_down") + R"(]},
      {"name": "box shelf", "children": [
        {"name": "powder box", "position": )" + position + R"(, "sprite": {}, "collider": {"size": [1, 1.4]},
         "animation": {"enabled": false},
         "audio": [{"id": "click"}, {"id": "up"}, {"id": "archive"}, {"id": "poder"}, {"id": "spoonsnd"}],
         "scripts": [
           {"class": "brox_drag", "fields": {"Shadow": "box shadow", "powder_particle": "powder fall", "click": "click",
             "up_sound": "up", "archive": "archive", "poder_snd": "poder", "spoonsnd": "spoonsnd"}},
           )" + moveout + R"(]}
      ]}
    )";
}

}  // namespace step_tests::borax_box
