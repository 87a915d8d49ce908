// The places the game fixes for the sugar spoons, relative to their parent: the scoop window over
// the sugar plate, and the spoon's place beside it, where an empty spoon rests and where the first
// full spoon comes back to once it has poured.
#pragma once

#include "engine/math.hpp"
#include "mechanics/draggable.hpp"

namespace sugar_soap {

inline constexpr mechanics::Window kScoopWindow{mechanics::Coords::local, -1.73f, -0.29f, -3.43f, -1.64f};
inline constexpr engine::Vec3 kSpoonPlace{2.48f, -1.26f, 0};
// The time an empty spoon takes back to its place when it is let go.
inline constexpr float kBackToPlace = 0.2f;

}  // namespace sugar_soap
