// What the banner's strip at the bottom of the screen hides from a child: the strip as the game's
// advertising configuration places it, and the shown pictures that it cuts in two, read through
// the camera as it stands, so that a recipe's framing camera is taken as the child sees it.
#pragma once

#include <set>
#include <string>

#include "ads/platform/ad_layout.hpp"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace testing_support {

// The banner's strip on the 1080 x 1920 canvas, from assets/config/ads.json.
ads::CanvasRect strip_of_the_configuration();

// Pictures that the banner would cut in two: partly in the strip, partly on the canvas beside
// it, by name. A backdrop that spans the canvas from side to side (a background, the kitchen, a
// loading screen) is meant to run under the banner. `leave_out`'s own picture is not looked at.
std::set<std::string> pictures_cut_by(const engine::Runtime& rt, const ads::CanvasRect& strip,
                                      const engine::GameObject* leave_out = nullptr);

// The scene's camera shows what it means to show: a framing camera has arrived at its goal (it
// frames the step that waits, or the scene's own view), any other camera always.
bool camera_has_arrived(const engine::Runtime& rt);

}  // namespace testing_support
