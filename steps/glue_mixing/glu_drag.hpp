// A glue bottle, carried to the bowl or the plate: once it overlaps the pouring figure "glue anm"
// it hides itself, the figure shows, tips and pours, the glue layer spreads and the next tool
// glides in. Recipe 1's bottle (`glu_drag`) brings in the mixing spoon, recipe 2's
// (`glu_drag1_scene_2`) the glass of water: one script, registered under both names, each with the
// tool it brings in.
#pragma once

#include <string_view>

#include "engine/actions.hpp"
#include "engine/behaviour.hpp"

namespace glue_mixing {

struct glu_drag : engine::Behaviour {
    // `next_tool`: the object whose Obj_Movement the pour starts.
    explicit glu_drag(std::string_view next_tool) : next_tool(*this, next_tool) {}

    float x = 0;
    float y = 0;
    engine::AudioSource* pick_up_tool = nullptr;
    engine::AudioSource* pick_out_tool = nullptr;
    engine::AudioSource* particles_sparkle = nullptr;
    engine::AudioSource* glu = nullptr;
    engine::AudioSource* move = nullptr;

    engine::ObjectRef glue_anm{*this, "glue anm"};
    engine::ObjectRef glue_drag_indicator{*this, "glue drag indicator"};
    engine::ObjectRef bowl_schoolglue{*this, "bowl_schoolglue"};
    engine::ObjectRef glue_stream{*this, "glue fall leyer"};
    engine::ObjectRef next_tool;

    void bind(engine::Binder& b) override;
    void on_update() override;
    void on_mouse_down() override;
    void on_mouse_drag() override;
    void on_mouse_up() override;
    void on_trigger_enter(engine::BoxCollider& other) override;

    engine::Routine glue_fall_leyer();
    engine::Routine anm_rotate_off();
    engine::Routine glue_snd();
};

}  // namespace glue_mixing
