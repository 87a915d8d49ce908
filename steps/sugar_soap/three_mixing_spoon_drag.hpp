// The mixing spoon of recipe 3. Brought into the bowl it is kept there while it is dragged, and
// every entry of its trigger area into "mixcollider" is a rub that moves the mixture one step on
// through its six pictures, while the mixture spins. The 46th rub starts the cheers and the clock's
// sounds; once the last picture is opaque the spoon leaves, the caption pops up, and a clock comes
// in. When its hour hand has come round, the clock goes, the frozen slime shows with a burst of
// particles, a white overlay fades in and the loading bar leads out of the recipe.
#pragma once

#include "engine/behaviour.hpp"
#include "steps/sugar_soap/mixture_layers.hpp"

namespace sugar_soap {

class three_mixing_spoon_drag final : public engine::Behaviour {
public:
    // The spoon stirs: set on every drag event once it has been in the bowl, cleared on release;
    // the spinning mixture reads it. The spoon's own, so a recipe started again never begins with
    // the mixture spinning.
    bool rotate_anm = false;

    float alpha_value = 0;
    engine::GameObject* transparent_layer = nullptr;
    engine::AudioSource* click_snd = nullptr;
    engine::AudioSource* leave_snd = nullptr;
    engine::AudioSource* mixing_snd = nullptr;
    engine::AudioSource* mixing_snd2 = nullptr;
    engine::AudioSource* yeh_snd = nullptr;
    engine::AudioSource* clock_snd = nullptr;
    engine::AudioSource* clock_enter_snd = nullptr;
    engine::AudioSource* wow_snd = nullptr;
    engine::GameObject* com_particle = nullptr;
    engine::GameObject* com_particle2 = nullptr;
    engine::GameObject* com_particle3 = nullptr;
    engine::GameObject* LoadingBar = nullptr;

    void bind(engine::Binder& b) override;
    void on_update() override;
    void on_mouse_down() override;
    void on_mouse_drag() override;
    void on_mouse_up() override;
    void on_trigger_enter(engine::BoxCollider& other) override;

    engine::Routine yehnd();
    engine::Routine particle();
    engine::Routine fadelayer();

    // Rubs in the current drag, and in the scene.
    int rubs_this_drag() const { return count; }
    int rubs() const { return count_snd; }

private:
    void rub();
    void mixsnd();
    void start_clock();
    // The frame rules of the ending (three_mixing_spoon_ending.cpp).
    void mixture_finished();
    void clock_ended();

    float x = 0;
    float y = 0;
    // The spoon has been in the bowl during a drag.
    bool p = false;
    int count = 0;
    int count_snd = 0;
    // Set 3.2 s after the clock end: the overlay may fade in.
    bool fade = false;
    // The caption and the clock have been asked for.
    bool clock_started = false;
    MixtureLayers layers{*this};

    engine::ObjectRef rub_area{*this, "mixcollider"};
    engine::ObjectRef spoon_picture{*this, "mixingSpoon1"};
    engine::ObjectRef sugar_in_bowl{*this, "sugar-in-bowl"};
    engine::ObjectRef frozen{*this, "7"};
    engine::ObjectRef caption{*this, "Freez tex"};
    engine::ObjectRef clock{*this, "clock"};
    engine::ObjectRef hour_hand{*this, "hour-pin"};
    engine::ObjectRef minute_hand{*this, "minute-pin"};
};

}  // namespace sugar_soap
