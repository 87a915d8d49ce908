// Recipe 2's toothpaste tube, carried over the plate: while carried it is drawn as its open,
// ready-to-squeeze figure; over the plate it settles, and a pointing hand soon asks for a press on
// it (the press is toothpaste_click's).
#pragma once

#include "engine/behaviour.hpp"

namespace toothpaste_colour {

class toothpasete_drag final : public engine::Behaviour {
public:
    float x = 0;
    float y = 0;
    bool t = false;  // the tube has settled over the plate
    engine::GameObject* hand_Pointing2_for_toothpaste = nullptr;
    engine::AudioSource* tool_select = nullptr;
    engine::AudioSource* back_tool_1 = nullptr;
    engine::AudioSource* lingling = nullptr;

    void bind(engine::Binder& b) override;
    void on_update() override;
    void on_mouse_down() override;
    void on_mouse_drag() override;
    void on_mouse_up() override;

    void this_Animator();
    engine::Routine hand_Pointing2_toothpaste();

private:
    bool placed();
    void show_squeezing_figure(bool on);

    engine::ObjectRef indicator{*this, "toothpaste-indicator"};
    engine::ObjectRef press_target{*this, "toothpaste-2"};
    engine::ObjectRef figure_tip{*this, "toothpaste-3"};
};

}  // namespace toothpaste_colour
