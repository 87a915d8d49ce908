// The glue bottle of recipe 1, carried to the bowl: once it overlaps the pouring figure "glue anm"
// it hides itself, the figure shows, tips and pours, the glue layer spreads in the bowl and the
// mixing spoon glides in.
#pragma once

#include "engine/actions.hpp"
#include "engine/behaviour.hpp"

namespace glue_mixing {

struct glu_drag : engine::Behaviour {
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
    engine::ObjectRef chamach1{*this, "chamach1"};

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
