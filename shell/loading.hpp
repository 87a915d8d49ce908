// The splash screen's start-up, its play button, and the overlay that hides a scene's first
// moments.
#pragma once

#include "engine/actions.hpp"
#include "engine/behaviour.hpp"

namespace shell {

// Shows the splash screen's play button after 1 s and plays the logo jingle at 0.5 s.
struct loading : engine::Behaviour {
    engine::GameObject* play_button = nullptr;
    engine::AudioSource* logo = nullptr;

    void bind(engine::Binder& b) override;
    void on_start() override;
    engine::Routine main_load();
    engine::Routine logosnd();
};

// A press on the play button clicks and switches on the loading bar.
struct load_selection : engine::Behaviour {
    engine::AudioSource* playbtn_sound = nullptr;
    engine::GameObject* LoadingBar = nullptr;

    void bind(engine::Binder& b) override;
    void on_mouse_down() override;
};

// A loading picture over a freshly opened scene, gone after 4 s.
struct loading_after_selection : engine::Behaviour {
    void on_start() override;
    engine::Routine hide();
};

}  // namespace shell
