// Recipe 2's glue bottle, carried to the plate: once it overlaps the pouring figure "glue anm" it
// hides itself, the figure shows, tips and pours, the glue spreads on the plate and the water glass
// comes in.
#pragma once

#include "engine/behaviour.hpp"

namespace toothpaste_colour {

class glu_drag1_scene_2 final : public engine::Behaviour {
public:
    float x = 0;
    float y = 0;
    engine::AudioSource* pick_out_tool = nullptr;
    engine::AudioSource* pick_up_tool = nullptr;
    engine::AudioSource* particles_sparkle = nullptr;
    engine::AudioSource* glu = nullptr;
    engine::AudioSource* move = nullptr;

    void bind(engine::Binder& b) override;
    void on_update() override;
    void on_mouse_down() override;
    void on_mouse_drag() override;
    void on_mouse_up() override;
    void on_trigger_enter(engine::BoxCollider& other) override;

    engine::Routine glue_fall_leyer();
    engine::Routine anm_rotate_off();
    engine::Routine glue_snd();

private:
    engine::ObjectRef glue_anm{*this, "glue anm"};
    engine::ObjectRef glue_drag_indicator{*this, "glue drag indicator"};
    engine::ObjectRef bowl_schoolglue{*this, "bowl_schoolglue"};
    engine::ObjectRef glue_stream{*this, "glue fall leyer"};
    engine::ObjectRef glass{*this, "glass-for-plate-1"};
};

}  // namespace toothpaste_colour
