// The palette of every slime look, from the pictures of the finished slimes in the recipes.
#include "slime/slime_colours.hpp"

#include <array>

namespace slime {

namespace {

constexpr engine::Color hex(unsigned rgb) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f, 1.0f};
}

// Recipe 2's colours are its bottles' (light, main, dark); fluffy pink is the pastel of recipe
// 1's finished bowl, icy blue the frost of recipe 3's.
constexpr std::array<SlimeColour, 8> kColours{{
    {"blue", hex(0x9fdcff), hex(0x3fa9f5), hex(0x1f7fd0)},
    {"green", hex(0xb4f28c), hex(0x5fd34a), hex(0x2f9a2e)},
    {"orange", hex(0xffcf8a), hex(0xff9a3c), hex(0xe06a10)},
    {"pink", hex(0xffb3d4), hex(0xff6fae), hex(0xe0468e)},
    {"purple", hex(0xd2b8ff), hex(0xa46cf0), hex(0x7040c8)},
    {"yellow", hex(0xfff08a), hex(0xffd23f), hex(0xe0a800)},
    {"fluffy pink", hex(0xffe6f2), hex(0xffb8d8), hex(0xff8fc0)},
    {"icy blue", hex(0xe8f7ff), hex(0xa8dcff), hex(0x5fb4f0)},
}};

}  // namespace

std::span<const SlimeColour> slime_colours() { return kColours; }

const SlimeColour* find_slime_colour(std::string_view name) {
    for (const SlimeColour& c : kColours)
        if (c.name == name) return &c;
    return nullptr;
}

std::string_view default_colour(int recipe) {
    switch (recipe) {
    case 2: return "pink";
    case 3: return "icy blue";
    default: return "fluffy pink";
    }
}

}  // namespace slime
