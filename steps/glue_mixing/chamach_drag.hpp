// The mixing spoon of recipe 1: rubbed round the bowl, it counts each entry into the rub area;
// the mixture changes at the 10th and 20th rub, and the 26th sends the spoon away, lights the
// flash and, 2.8 s later, switches on the loading bar that leads out of the scene.
#pragma once

#include <array>

#include "engine/actions.hpp"
#include "engine/behaviour.hpp"

namespace glue_mixing {

struct chamach_drag : engine::Behaviour {
    float x = 0;
    float y = 0;
    int count = 0;
    engine::AudioSource* chamch_select = nullptr;
    engine::AudioSource* pick_out_tool = nullptr;
    engine::AudioSource* glu = nullptr;
    engine::AudioSource* move2 = nullptr;
    engine::AudioSource* levelsnd = nullptr;
    engine::AudioSource* spoon_or_plate_move = nullptr;
    engine::GameObject* bowl_mix0 = nullptr;
    engine::GameObject* bowl_mix1 = nullptr;
    engine::GameObject* bowl_mix2 = nullptr;
    engine::GameObject* bowl_schoolglue = nullptr;
    engine::GameObject* fade_layer1 = nullptr;
    engine::GameObject* LoadingBar = nullptr;

    engine::ObjectRef rub_area{*this, "bowl_mix_collider"};
    engine::ObjectRef mixsound_area{*this, "mixsound_collider"};
    std::array<engine::ObjectRef, 3> stages{{{*this, "bowl_mix0"}, {*this, "bowl_mix1"}, {*this, "bowl_mix2"}}};

    void bind(engine::Binder& b) override;
    void on_update() override;
    void on_mouse_down() override;
    void on_mouse_drag() override;
    void on_mouse_up() override;
    void on_trigger_enter(engine::BoxCollider& other) override;

    engine::Routine next_scene();
    engine::Routine fade_layer_onn();
    engine::Routine fade_layer_offf();
    engine::Routine level_sound();

private:
    void rub();
    void finish();
};

}  // namespace glue_mixing
