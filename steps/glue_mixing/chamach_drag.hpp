// The plain-mixing spoon: recipe 1's in the bowl (`chamach_drag`), and the spoon that recipe 2's
// (`chamach_drag_scene_2`, steps/toothpaste_colour/) builds on. Rubbed round, it counts each entry
// into the rub area; the mixture changes at the 10th and 20th rub, and the 26th sends the spoon
// away and lights the flash. Recipe 1's then stops the mixture and, 2.8 s later, switches on the
// loading bar that leads out of the scene; recipe 2's brings in the colours and mixes on.
#pragma once

#include <array>
#include <string>

#include "engine/actions.hpp"
#include "engine/behaviour.hpp"

namespace glue_mixing {

struct chamach_drag : engine::Behaviour {
    float x = 0;
    float y = 0;
    int count = 0;  // plain rubs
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

    void bind(engine::Binder& b) override;
    void on_update() override;
    void on_mouse_down() override;
    void on_mouse_drag() override;
    void on_mouse_up() override;
    void on_trigger_enter(engine::BoxCollider& other) override;

    // The way out of the scene, and the flash after the plain mix.
    virtual engine::Routine next_scene();
    virtual engine::Routine fade_layer_onn();
    engine::Routine fade_layer_offf();
    engine::Routine level_sound();

protected:
    // The fields both spoons take (recipe 1's also takes x, y and count).
    void bind_plain(engine::Binder& b);
    // What a spoon that builds on this one adds: to a drag over the bowl, after the plain pictures
    // have moved; to a release, after they have stopped; to a touch, after the plain rules.
    virtual void stirred() {}
    virtual void let_go() {}
    virtual void touched(const std::string& /*name*/) {}
    // After the 26th rub has sent the spoon away and before the flash: recipe 1's stops the
    // mixture and has the next scene come 2.8 s later.
    virtual void plain_mix_done();

    engine::ObjectRef rub_area{*this, "bowl_mix_collider"};
    engine::ObjectRef mixsound_area{*this, "mixsound_collider"};
    std::array<engine::ObjectRef, 3> stages{{{*this, "bowl_mix0"}, {*this, "bowl_mix1"}, {*this, "bowl_mix2"}}};

private:
    void rub();
    void finish();
};

}  // namespace glue_mixing
