// The art gallery: a scene that shows every picture of the built art side by side with its name,
// fifteen to a page, the camera turning a page every few seconds. The scene file
// assets/scenes/gallery.json is written by tools/gallery from the built assets.
#pragma once

#include <string>

#include "platform/platform.hpp"

namespace platform::gallery {

inline constexpr int kColumns = 3;
inline constexpr int kRows = 5;
inline constexpr double kSecondsPerPage = 4;
inline constexpr double kPageTurn = 0.3;  // seconds the camera slides to the next page
inline constexpr float kPageWidth = 9;    // world units, one canvas

// The name of the label picture that shows a picture's name.
std::string label_of(const std::string& picture);

// The gallery scene as JSON text, for the pictures of `assets` (labels left out), by name.
std::string scene_json(const Assets& assets);

}  // namespace platform::gallery
