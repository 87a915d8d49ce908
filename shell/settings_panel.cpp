// The settings panel's movement, its two timed sequences, the sound switch, home and back.
#include "shell/settings_panel.hpp"

#include "engine/runtime.hpp"
#include "shell/stored_sound.hpp"
#include "tween/tween.hpp"

namespace shell {

using engine::wait;

namespace {

// The panel buttons' slide: only the height, 1 s, eased in and out, no delay, no looping.
void slide_to(engine::GameObject& panel_button, float y) {
    // This easing swings a little past the target before it settles there. The 1 s must stay below
    // the 1.1 s that _enable and _disable wait, since they take the slide to be over by then.
    tween::move_to(panel_button, {{"y", y}, {"time", 1.0f}, {"delay", 0.0f}, {"easetype", "easeInOutBack"},
                                  {"looptype", "none"}});
}

void set_button_enabled(engine::GameObject* o, bool on) {
    if (o) o->button().enabled = on;
}

}  // namespace

void setting_button::bind(engine::Binder& b) {
    b.field("btn", btn);
    b.field("sound_on_y_pos", sound_on_y_pos);
    b.field("rate_us_y_pos", rate_us_y_pos);
    b.field("home_y_pos", home_y_pos);
    b.field("watch_video_y_pos", watch_video_y_pos);
    b.field("button_sound", button_sound);
    b.field("_soundOn", _soundOn);
    b.field("_soundOff", _soundOff);
    b.field("_funName", _funName);
    b.operation("fns", [this] { fns(); });
    b.operation("_enableMySound", [this] { _enableMySound(); });
    b.operation("homefun", [this] { homefun(); });
    b.operation("back", [this] { back(); });
}

void setting_button::on_start() {
    // Home and back load at a press, with no loading screen: their scenes are read ahead now and
    // built ahead once the screen has settled.
    rt().expect_scene(kHome, engine::SceneExpected::at_press);
    rt().expect_scene(kBack, engine::SceneExpected::at_press);
    // The stored choice sets the flag, the volume and the picture together, so that the first
    // press on the switch turns the sound the right way.
    _mybool = shell::stored_sound_on(rt());
    rt().set_listener_volume(_mybool ? 1.0f : 0.0f);
    sound_on->image().sprite = _mybool ? _soundOn.image : _soundOff.image;
}

// Looked up afresh at each call and null where the scene has no such object, so callers check it
// first.
engine::GameObject* setting_button::watch_video() const { return rt().find("watch-video"); }

void setting_button::set_panel_buttons(bool usable) {
    for (engine::GameObject* o : {&sound_on.get(), &home.get(), &rate_us.get(), watch_video()}) {
        if (!o) continue;
        engine::Button& b = o->button();
        b.enabled = usable;
        b.interactable = usable;
    }
}

// Opens or shuts the panel: the code is the same for both, and the bound heights and _funName
// decide which. Everything that could be pressed is switched off for the slide, and the timed
// sequence then switches on what belongs to the new state. The back key calls this too.
void setting_button::fns() {
    set_panel_buttons(false);
    slide_to(*sound_on, sound_on_y_pos);
    slide_to(*home, home_y_pos);
    slide_to(*rate_us, rate_us_y_pos);
    if (engine::GameObject* v = watch_video()) slide_to(*v, watch_video_y_pos);
    // The counterpart button is shown at once, but takes no press until the sequence ends.
    engine::set_active(btn, true);
    set_button_enabled(btn, false);
    // Keeps a second press from starting another slide over this one. It is switched on again by
    // the counterpart's sequence, whose btn is this object; the back key also reads it to tell
    // whether the panel is at rest.
    game_object().button().enabled = false;
    if (_funName == "_enable") {
        start(_enable());
    } else if (_funName == "_disable") {
        start(_disable());
    } else {
        rt().report_missing("setting_button on \"" + name() + "\" has no timed sequence \"" + _funName + "\"");
    }
    engine::play(button_sound);
}

// Ends an opening: once the slide is over, the panel's buttons and the counterpart can be used.
// This object hides itself last, when nothing is left to do.
engine::Routine setting_button::_enable() {
    co_await wait(1.1f);
    set_panel_buttons(true);
    set_button_enabled(btn, true);
    game_object().set_active(false);
}

// Ends a shutting: unlike _enable, it leaves the panel's buttons unusable.
engine::Routine setting_button::_disable() {
    set_panel_buttons(false);
    co_await wait(1.1f);
    set_button_enabled(btn, true);
    game_object().set_active(false);
}

// Turns the sound over. The volume, the stored setting, the flag and the picture must change
// together, since the next press goes by the flag alone.
void setting_button::_enableMySound() {
    if (_mybool) {
        rt().set_listener_volume(0);
        rt().set_setting("sounds", 0);
        _mybool = false;
        sound_on->image().sprite = _soundOff.image;
    } else {
        rt().set_listener_volume(1);
        _mybool = true;
        sound_on->image().sprite = _soundOn.image;
        rt().set_setting("sounds", 1);
    }
}

void setting_button::homefun() { rt().load_scene(kHome); }

void setting_button::back() { rt().load_scene(kBack); }

}  // namespace shell
