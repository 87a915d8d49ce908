// Recipe 2's six colours in the game's fixed order (blue, green, orange, pink, purple, yellow),
// with the names each colour's bottle and pouring figure go by and where its bottle rests.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/math.hpp"

namespace toothpaste_colour {

struct Colour {
    std::string_view name;            // "blue", as in the picture fields bowl_blue_mix0 and dip2_blue
    std::string_view bottle;          // the closed bottle the child picks up
    std::string_view pouring_figure;  // its pouring figure: animating means this colour was chosen
    engine::Vec3 rest;                // the bottle's rest position, relative to its parent
};

inline constexpr std::size_t kColours = 6;
// Colour-stage pictures of each colour, from the first streaks to the finished slime.
inline constexpr std::size_t kStages = 9;

inline constexpr std::array<Colour, kColours> kFamily{{
    {"blue", "color_blue_closed", "color_blue_fall", {2.31f, -4.63f, 0}},
    {"green", "color_green_closed", "color_green_fall", {-2, -2.18f, 0}},
    {"orange", "color_orange_closed", "color_orange_fall", {-1.35f, -4.92f, 0}},
    {"pink", "color_pink_closed", "color_pink_fall", {-0.11f, -3.69f, 0}},
    {"purple", "color_purple_closed", "color_purple_fall", {1.15f, -2.83f, 0}},
    {"yellow", "color_yellow_closed", "color_yellow_fall", {2.42f, -1.57f, 0}},
}};

}  // namespace toothpaste_colour
