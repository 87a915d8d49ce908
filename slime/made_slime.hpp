// Which slime the child has just made: the recipe and the look (colour) of its slime. A recipe
// scene says it, the play scene after the recipes shows that slime. The record is kept by the
// runtime across scene changes, for the whole run.
//
// A recipe whose look is fixed carries a `made_slime` script with its recipe and colour; one
// where the child chooses calls remember_made_slime() when the choice is made:
//
//     slime::remember_made_slime(rt(), 2, "purple");
#pragma once

#include <string>
#include <string_view>

#include "engine/behaviour.hpp"
#include "engine/runtime.hpp"

namespace slime {

struct MadeSlime {
    int recipe = 0;      // 1, 2 or 3; 0 before any recipe was made
    std::string colour;  // a name of slime_colours()
};

// The runtime's record of the last slime made.
class MadeSlimeRecord final : public engine::Extension {
public:
    static MadeSlimeRecord& of(engine::Runtime& rt) { return rt.extension<MadeSlimeRecord>(); }
    void update(engine::Runtime&) override {}
    void forget(engine::GameObject&) override {}
    MadeSlime slime;
};

// Records the slime just made. A recipe outside 1 to 3 or a colour that is not a slime look is
// a fault of the scene: it is logged, and the recipe's own look is kept instead of the colour.
void remember_made_slime(engine::Runtime& rt, int recipe, std::string_view colour);
// The slime last made; before any recipe, recipe 1's.
MadeSlime made_slime(engine::Runtime& rt);

}  // namespace slime

// On a recipe scene whose slime always looks the same: records it when the scene starts.
struct made_slime : engine::Behaviour {
    int recipe = 1;
    std::string colour;  // empty: the recipe's own look

    void bind(engine::Binder& b) override;
    void on_start() override;
};
