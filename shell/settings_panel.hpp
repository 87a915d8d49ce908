// The settings panel of the menu screens: an opener and a closer, each carrying `setting_button`,
// that slide the panel buttons "sound-on", "home" and "rate-us" (and "watch-video" where the
// scene has it) to their open or closed heights and swap places 1.1 s later; the sound switch;
// and the home and back actions.
#pragma once

#include <string>

#include "engine/actions.hpp"
#include "engine/behaviour.hpp"

namespace shell {

struct setting_button : engine::Behaviour {
    // The build indexes that home (the main menu) and back (the recipes) load.
    static constexpr int kHome = 2;
    static constexpr int kBack = 1;
    engine::GameObject* btn = nullptr;  // the partner that takes this button's place
    float sound_on_y_pos = 0;
    float rate_us_y_pos = 0;
    float home_y_pos = 0;
    // The main menu's panel has a fourth button, "watch-video" (the rewarded video, for grown-ups);
    // it slides with the other three where the scene has it.
    float watch_video_y_pos = 0;
    engine::AudioSource* button_sound = nullptr;
    engine::SpriteRef _soundOn;
    engine::SpriteRef _soundOff;
    std::string _funName;  // "_enable" on the opener, "_disable" on the closer

    void bind(engine::Binder& b) override;
    // The switch shows the sound as the player left it, on every screen and after a new start.
    void on_start() override;

    void fns();
    engine::Routine _enable();
    engine::Routine _disable();
    void _enableMySound();
    void homefun();
    void back();

private:
    // Whether sound is on: read back from the stored "sounds" when the screen starts.
    bool _mybool = true;
    engine::ObjectRef sound_on{*this, "sound-on"};
    engine::ObjectRef home{*this, "home"};
    engine::ObjectRef rate_us{*this, "rate-us"};

    void set_panel_buttons(bool usable);
    engine::GameObject* watch_video() const;
};

}  // namespace shell
