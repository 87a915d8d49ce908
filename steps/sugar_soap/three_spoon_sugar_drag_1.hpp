// The second full sugar spoon. Its pour ends the sugar: the spoon and the sugar plate move away,
// a cheer follows, and the hand-soap bottle comes in with a hint pointing at it.
#pragma once

#include "engine/behaviour.hpp"
#include "steps/sugar_soap/drop_places.hpp"

namespace sugar_soap {

class three_spoon_sugar_drag_1 final : public engine::Behaviour {
public:
    engine::AudioSource* archive_snd = nullptr;
    engine::AudioSource* pick_snd = nullptr;
    engine::AudioSource* leave_snd = nullptr;
    engine::AudioSource* fixpos_snd = nullptr;
    engine::AudioSource* powder_snd = nullptr;
    engine::AudioSource* nice_snd = nullptr;
    engine::AudioSource* soap_enter_snd = nullptr;
    DropPlaces places;
    engine::GameObject* sugar_fall_particle = nullptr;
    engine::GameObject* finger_indicator_1 = nullptr;
    // The hint that points at the hand-soap bottle.
    engine::GameObject* finger_indicator_soap = nullptr;

    void bind(engine::Binder& b) override;
    void on_start() override;
    void on_update() override;
    void on_mouse_down() override;
    void on_mouse_drag() override;
    void on_mouse_up() override;

    engine::Routine indicator();
    engine::Routine powdersnd();
    engine::Routine indicator1();

private:
    void pour();

    float x = 0;
    float y = 0;
    engine::ObjectRef sugar_in_spoon{*this, "sugar-in-spoon_2"};
    engine::ObjectRef sugar_in_bowl{*this, "sugar-in-bowl"};
    engine::ObjectRef sugar_plate{*this, "sugar-plate"};
    engine::ObjectRef hand_soap{*this, "hand-soap"};
};

}  // namespace sugar_soap
