// The looks a finished slime can have, by the names the recipes give them: the six colours of
// recipe 2's bottles, recipe 1's fluffy pink and recipe 3's icy blue. The play scene draws the
// slime in the colours of its look.
#pragma once

#include <span>
#include <string_view>

#include "engine/math.hpp"

namespace slime {

struct SlimeColour {
    std::string_view name;
    engine::Color light, main, dark;
};

// Every look, in a fixed order (recipe 2's bottles first, in the game's order of its colours).
std::span<const SlimeColour> slime_colours();
// The look of that name, or nullptr.
const SlimeColour* find_slime_colour(std::string_view name);
// The look a recipe's slime has when nothing else was said: recipe 1 fluffy pink, recipe 2 pink
// (its bottles' first pour decides), recipe 3 icy blue.
std::string_view default_colour(int recipe);

}  // namespace slime
