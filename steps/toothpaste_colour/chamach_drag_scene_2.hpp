// Recipe 2's mixing spoon, rubbed round the plate twice. The plain stage: each entry into the rub
// area counts, the mixture changes at the 10th and 20th rub, and the 26th sends the spoon away and
// brings in the six colour bottles. The colour stage, once a colour is poured: nine pictures of that
// colour, one more every 8 rubs, and the 64th rub ends the recipe through the loading bar.
#pragma once

#include <array>
#include <string>

#include "engine/behaviour.hpp"
#include "steps/toothpaste_colour/colour_family.hpp"

namespace toothpaste_colour {

class chamach_drag_scene_2 final : public engine::Behaviour {
public:
    engine::AudioSource* chamch_select = nullptr;
    engine::AudioSource* pick_out_tool = nullptr;
    engine::AudioSource* glu = nullptr;
    engine::AudioSource* move2 = nullptr;
    engine::AudioSource* levelsnd = nullptr;
    engine::AudioSource* spoon_or_plate_move = nullptr;
    float x = 0;
    float y = 0;
    int count = 0;        // plain-stage rubs
    int color_count = 0;  // colour-stage rubs
    engine::GameObject* bowl_mix0 = nullptr;
    engine::GameObject* bowl_mix1 = nullptr;
    engine::GameObject* bowl_mix2 = nullptr;
    engine::GameObject* bowl_schoolglue = nullptr;
    engine::GameObject* fade_layer1 = nullptr;
    engine::GameObject* fade_layer2 = nullptr;
    // bowl_<colour>_mix0 ... bowl_<colour>_mix8, colours in family order.
    std::array<std::array<engine::GameObject*, kStages>, kColours> colour_stages{};
    // dip2_<colour>: the colour's puddle, which the first colour picture replaces.
    std::array<engine::GameObject*, kColours> puddles{};
    engine::GameObject* LoadingBar = nullptr;

    void bind(engine::Binder& b) override;
    void on_update() override;
    void on_mouse_down() override;
    void on_mouse_drag() override;
    void on_mouse_up() override;
    void on_trigger_enter(engine::BoxCollider& other) override;

    engine::Routine fade_layer_onn();
    engine::Routine fade_layer_offf();
    engine::Routine level_sound();
    engine::Routine next_scene();

private:
    bool chosen(std::size_t colour);
    void rub();
    void colour_rub(std::size_t colour);
    void finish_plain_stage();

    engine::ObjectRef mix_area_{*this, "bowl_mix_collider"};
    engine::ObjectRef mixsound_area_{*this, "mixsound_collider"};
    engine::ObjectRef toothpaste_layer_{*this, "bowl_toothpaste"};
    engine::ObjectRef water_layer_{*this, "bowl_water"};
    engine::ObjectRef tube_{*this, "toothpaste-1"};
    std::array<engine::ObjectRef, 3> plain_stages_{{{*this, "bowl_mix0"}, {*this, "bowl_mix1"}, {*this, "bowl_mix2"}}};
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
