// A button that takes the child to another screen at once, with a click: the play scene's home
// (back to the recipe list, whenever the child likes), the recipe list's gallery and the gallery's
// way back. The screen is built ahead once the screen shown has settled, so that the press frame
// only puts it in.
#pragma once

#include <string>

#include "engine/actions.hpp"
#include "engine/behaviour.hpp"

struct go_to_screen : engine::Behaviour {
    std::string SceneName;
    engine::AudioSource* click = nullptr;

    void bind(engine::Binder& b) override;
    void on_start() override;
    void go();
};
