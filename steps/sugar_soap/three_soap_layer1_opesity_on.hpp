// The soap in the bowl. While soap runs it grows more opaque every frame; once it is full the pump
// is locked, the bottle moves away and the mixing spoon comes in.
#pragma once

#include "engine/behaviour.hpp"

namespace sugar_soap {

class three_soap_layer1_opesity_on final : public engine::Behaviour {
public:
    // The falling-soap stream.
    engine::GameObject* soap_fall = nullptr;
    engine::AudioSource* fall_snd = nullptr;
    engine::AudioSource* fantastic_snd = nullptr;
    engine::AudioSource* spoon_snd = nullptr;
    // The hint on the pump.
    engine::GameObject* hand_indicator = nullptr;

    void bind(engine::Binder& b) override;
    void on_update() override;

    engine::Routine spoonsndd();

private:
    void complete();

    // The praise and the spoon's sound have been played.
    bool praised = false;
    engine::ObjectRef pump{*this, "hand-soap-cap"};
    engine::ObjectRef bottle{*this, "hand-soap"};
    engine::ObjectRef mixing_spoon{*this, "mixingSpoon2"};
};

}  // namespace sugar_soap
