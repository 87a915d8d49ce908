// Recipe 2's mixing spoon, rubbed round the plate twice. The plain stage is the plain-mixing
// spoon's (steps/glue_mixing/chamach_drag.hpp), with the plate's toothpaste and water hidden at
// its start; its 26th rub sends the spoon away and brings in the six colour bottles. The colour
// stage, once a colour is poured: nine pictures of that colour, one more every 8 rubs, and the
// 64th rub ends the recipe through the loading bar.
#pragma once

#include <array>
#include <string>

#include "engine/behaviour.hpp"
#include "steps/glue_mixing/chamach_drag.hpp"
#include "steps/toothpaste_colour/colour_family.hpp"

namespace toothpaste_colour {

class chamach_drag_scene_2 final : public glue_mixing::chamach_drag {
public:
    int color_count = 0;  // colour-stage rubs
    engine::GameObject* fade_layer2 = nullptr;
    // bowl_<colour>_mix0 ... bowl_<colour>_mix8, colours in family order.
    std::array<std::array<engine::GameObject*, kStages>, kColours> colour_stages{};
    // dip2_<colour>: the colour's puddle, which the first colour picture replaces.
    std::array<engine::GameObject*, kColours> puddles{};

    void bind(engine::Binder& b) override;

    engine::Routine fade_layer_onn() override;
    engine::Routine next_scene() override;

private:
    void stirred() override;
    void let_go() override;
    void touched(const std::string& name) override;
    // The plain stage's end leads on to the colours, not out of the scene.
    void plain_mix_done() override {}

    bool chosen(std::size_t colour);
    void colour_rub(std::size_t colour);

    engine::ObjectRef toothpaste_layer_{*this, "bowl_toothpaste"};
    engine::ObjectRef water_layer_{*this, "bowl_water"};
    engine::ObjectRef tube_{*this, "toothpaste-1"};
    std::array<engine::ObjectRef, kColours> pouring_figures_{{{*this, kFamily[0].pouring_figure},
                                                              {*this, kFamily[1].pouring_figure},
                                                              {*this, kFamily[2].pouring_figure},
                                                              {*this, kFamily[3].pouring_figure},
                                                              {*this, kFamily[4].pouring_figure},
                                                              {*this, kFamily[5].pouring_figure}}};
    // The closed bottles, in the order the plain stage's end sends them in.
    std::array<engine::ObjectRef, kColours> bottles_in_{{{*this, "color_yellow_closed"},
                                                         {*this, "color_purple_closed"},
                                                         {*this, "color_blue_closed"},
                                                         {*this, "color_pink_closed"},
                                                         {*this, "color_orange_closed"},
                                                         {*this, "color_green_closed"}}};
};

}  // namespace toothpaste_colour
