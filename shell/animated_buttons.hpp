// The four animated menu buttons. They share one set of four animation objects: a press hides
// whatever another button is showing, clicks, shows the button's own animation for a while and
// plays its effect sound a little later. The four differ only in which animation is theirs and
// in their two times.
#pragma once

#include "engine/actions.hpp"
#include "engine/behaviour.hpp"

namespace shell {

class animation_button : public engine::Behaviour {
public:
    // The same four objects, in the same order, on all four buttons.
    engine::GameObject* anm1 = nullptr;
    engine::GameObject* anm2 = nullptr;
    engine::GameObject* anm3 = nullptr;
    engine::GameObject* anm4 = nullptr;
    engine::AudioSource* sound = nullptr;  // the effect, after a delay
    engine::AudioSource* click = nullptr;  // at once

    void bind(engine::Binder& b) override;
    void on_mouse_down() override;
    engine::Routine snd();

protected:
    animation_button(int own, float show_seconds, float sound_delay)
        : own_(own), show_seconds_(show_seconds), sound_delay_(sound_delay) {}

private:
    engine::Routine show_own_animation();
    int own_;  // 1 to 4
    float show_seconds_;
    float sound_delay_;
};

struct animation_1_button final : animation_button {
    animation_1_button() : animation_button(1, 1.8f, 1.0f) {}
};
struct animation_2_button final : animation_button {
    animation_2_button() : animation_button(2, 1.9f, 0.8f) {}
};
struct animation_3_button final : animation_button {
    animation_3_button() : animation_button(3, 1.8f, 0.6f) {}
};
struct animation_4_button final : animation_button {
    animation_4_button() : animation_button(4, 2.5f, 1.0f) {}
};

}  // namespace shell
