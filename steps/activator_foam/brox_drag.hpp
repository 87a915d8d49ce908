// The borax powder box. Carried over the spoon it is held there tipped while borax heaps up in the
// spoon, the spoon lowers and the cup moves; five seconds later the spoon can be picked up. Let go
// after its pour, the box leaves.
#pragma once

#include "engine/behaviour.hpp"

namespace activator_foam {

class brox_drag final : public engine::Behaviour {
public:
    float x = 0;
    float y = 0;

    engine::GameObject* Shadow = nullptr;
    engine::GameObject* powder_particle = nullptr;
    engine::AudioSource* click = nullptr;
    engine::AudioSource* up_sound = nullptr;
    engine::AudioSource* archive = nullptr;
    engine::AudioSource* poder_snd = nullptr;
    engine::AudioSource* spoonsnd = nullptr;

    void bind(engine::Binder& b) override;
    void on_update() override;
    void on_mouse_down() override;
    void on_mouse_drag() override;
    void on_mouse_up() override;

    engine::Routine brox_coll();
    engine::Routine powder_sndd();

private:
    // Sent away after its pour: its leaving motion is on, and from then on it ignores the finger.
    bool leaving();
    engine::ObjectRef powder_box{*this, "powder box"};
    engine::ObjectRef indicator{*this, "powder box inicator"};
    engine::ObjectRef borax_heap{*this, "borax in spoon"};
    engine::ObjectRef spoon{*this, "spoon"};
    engine::ObjectRef cup{*this, "cup"};
};

}  // namespace activator_foam
