// The first full sugar spoon. It comes up from the sugar plate to its rest by its animation;
// carried over the bowl and let go there, it is held in place, pours its sugar with a stream of
// grains and swings back to the spoon's place, where the second empty spoon takes over from it.
#pragma once

#include "engine/behaviour.hpp"
#include "steps/sugar_soap/drop_places.hpp"

namespace sugar_soap {

class three_spoon_sugar_drag final : public engine::Behaviour {
public:
    engine::AudioSource* archive_snd = nullptr;
    engine::AudioSource* pick_snd = nullptr;
    engine::AudioSource* leave_snd = nullptr;
    engine::AudioSource* fixpos_snd = nullptr;
    engine::AudioSource* powder_snd = nullptr;
    engine::AudioSource* after_powder_snd = nullptr;
    DropPlaces places;
    engine::GameObject* sugar_fall_particle = nullptr;
    // The second empty spoon.
    engine::GameObject* spoon_2 = nullptr;
    engine::GameObject* finger_indicator_1 = nullptr;

    void bind(engine::Binder& b) override;
    void on_start() override;
    void on_update() override;
    void on_mouse_down() override;
    void on_mouse_drag() override;
    void on_mouse_up() override;

    engine::Routine indicator();
    engine::Routine powdersnd();

private:
    void pour();

    float x = 0;
    float y = 0;
    engine::ObjectRef sugar_in_spoon{*this, "sugar-in-spoon"};
    engine::ObjectRef sugar_in_bowl{*this, "sugar-in-bowl"};
};

}  // namespace sugar_soap
