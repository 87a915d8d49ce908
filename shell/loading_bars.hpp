// The loading screens that every change of scene goes through. Each runs two timed sequences
// side by side from the moment it starts (the first time its object is active with the script
// enabled): the logo jingle at 0.5 s, and the close sequence that asks the advertising service
// for a full-screen advert and then loads the next scene. The loading bar never waits for an
// advert: advertising never holds up a change of scene. From its start it has the next scene read
// and built ahead, so that the frame that loads it only puts the scene's objects in.
#pragma once

#include <string>

#include "engine/actions.hpp"
#include "engine/behaviour.hpp"

namespace shell {

// To the main menu after 3.7 s.
struct loadingbar_for_main : engine::Behaviour {
    engine::AudioSource* logo_sound = nullptr;

    void bind(engine::Binder& b) override;
    void on_start() override;
    engine::Routine logo();
    engine::Routine close_loadingbar();
};

// To the scene named in the scene after 3.5 s.
struct loadingbar_for_mainPage : engine::Behaviour {
    engine::AudioSource* logo_sound = nullptr;
    std::string SceneName;

    void bind(engine::Binder& b) override;
    void on_start() override;
    engine::Routine logo1();
    engine::Routine close_loadingbar1();
};

// An interstitial at 1.5 s (when Flag is set), then the scene named SceneName at 3.5 s; on the
// splash screen (isSplashScene) it waits until 4.0 s and asks for the app-open advert first.
struct loadingbar_for_scene_1 : engine::Behaviour {
    engine::AudioSource* logo_sound = nullptr;
    bool Flag = true;
    std::string SceneName = "main menu";
    bool isSplashScene = false;

    void bind(engine::Binder& b) override;
    void on_start() override;
    engine::Routine logo1();
    engine::Routine close_loadingbar1();
};

// An interstitial at 1.5 s, then recipe 2 at 3.5 s.
struct loadingbar_for_scene_2 : engine::Behaviour {
    engine::AudioSource* logo_sound = nullptr;

    void bind(engine::Binder& b) override;
    void on_start() override;
    engine::Routine logo2();
    engine::Routine close_loadingbar2();
};

// An interstitial at 1.5 s, then recipe 3 at 3.5 s.
struct loadingbar_for_scene_3 : engine::Behaviour {
    engine::AudioSource* logo_sound = nullptr;

    void bind(engine::Binder& b) override;
    void on_start() override;
    engine::Routine logo1();
    engine::Routine close_loadingbar1();
};

}  // namespace shell
