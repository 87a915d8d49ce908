// The record of the slime just made.
#include "slime/made_slime.hpp"

#include "slime/slime_colours.hpp"

namespace slime {

// The recipe is corrected before the colour because the fallback look depends on it: recipe 5 with
// "blue" is stored as recipe 1, "blue".
void remember_made_slime(engine::Runtime& rt, int recipe, std::string_view colour) {
    if (recipe < 1 || recipe > 3) {
        rt.report_missing("made_slime: there is no recipe " + std::to_string(recipe) + "; recipe 1 is recorded");
        recipe = 1;
    }
    // Empty asks for the recipe's own look, so it is not reported.
    if (colour.empty()) {
        colour = default_colour(recipe);
    } else if (!find_slime_colour(colour)) {
        rt.report_missing("made_slime: \"" + std::string(colour) + "\" is not a slime colour; recipe " +
                          std::to_string(recipe) + "'s own is recorded");
        colour = default_colour(recipe);
    }
    MadeSlimeRecord::of(rt).slime = {recipe, std::string(colour)};
}

MadeSlime made_slime(engine::Runtime& rt) {
    MadeSlime s = MadeSlimeRecord::of(rt).slime;
    // Fills in only the returned copy; the record itself stays at recipe 0.
    if (s.recipe == 0) s = {1, std::string(default_colour(1))};
    return s;
}

}  // namespace slime

void made_slime::bind(engine::Binder& b) {
    b.field("recipe", recipe);
    b.field("colour", colour);
}

// The bound fields go in unchecked: recipe 7 with no colour is reported, then recorded as recipe
// 1, "fluffy pink".
void made_slime::on_start() { slime::remember_made_slime(rt(), recipe, colour); }
