// The play scene's way on: its home button takes the child back to the recipe list, at once and
// whenever the child likes.
#pragma once

#include <string>

#include "engine/actions.hpp"
#include "engine/behaviour.hpp"

struct leave_play : engine::Behaviour {
    std::string SceneName = "selection";
    engine::AudioSource* click = nullptr;

    void bind(engine::Binder& b) override;
    void leave();
};
