// The six pictures of recipe 3's mixture, "1" to "6", cross-fading as the spoon rubs: each rub
// moves "1" towards "2" by one step, and once a picture is fully opaque the next pair starts to
// move too. With a step of k rubs to opacity, "2" is full on rub k, "3" on 2k-1, "4" on 3k-2, "5"
// on 4k-3 and "6" on 5k-4.
#pragma once

#include "engine/behaviour.hpp"

namespace sugar_soap {

class MixtureLayers {
public:
    // The pictures are looked up by name for `owner`, so the scene checker asks for them.
    explicit MixtureLayers(engine::Behaviour& owner);

    // One rub, by `step` of alpha.
    void advance(float step);
    // "6" is fully opaque: the mixture is finished.
    bool finished() const;
    engine::GameObject& last() const { return *layer6; }

private:
    // Each pair's levels: the one fading out starts at 1, the one fading in at 0. They are not
    // clamped and go on moving on every later rub.
    float alphaLevel_decrease = 1;
    float alphaLevel_increase = 0;
    float alphaLevel_decrease2 = 1;
    float alphaLevel_increase2 = 0;
    float alphaLevel_decrease3 = 1;
    float alphaLevel_increase3 = 0;
    float alphaLevel_decrease4 = 1;
    float alphaLevel_increase4 = 0;
    float alphaLevel_decrease5 = 1;
    float alphaLevel_increase5 = 0;

    engine::ObjectRef layer1;
    engine::ObjectRef layer2;
    engine::ObjectRef layer3;
    engine::ObjectRef layer4;
    engine::ObjectRef layer5;
    engine::ObjectRef layer6;
};

}  // namespace sugar_soap
