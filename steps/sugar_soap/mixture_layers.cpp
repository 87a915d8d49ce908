// One rub's step through the six mixture pictures.
#include "steps/sugar_soap/mixture_layers.hpp"

#include "engine/game_object.hpp"

namespace sugar_soap {

namespace {

float alpha(engine::GameObject& layer) { return layer.sprite().color.a; }

void cross_fade(float& decrease, float& increase, float step, engine::GameObject& out, engine::GameObject& in) {
    decrease -= step;
    increase += step;
    out.sprite().color = engine::Color::white(decrease);
    in.sprite().color = engine::Color::white(increase);
}

}  // namespace

MixtureLayers::MixtureLayers(engine::Behaviour& owner)
    : layer1(owner, "1"), layer2(owner, "2"), layer3(owner, "3"), layer4(owner, "4"), layer5(owner, "5"),
      layer6(owner, "6") {}

// Each test reads the alpha that the step before it wrote in this same rub.
void MixtureLayers::advance(float step) {
    cross_fade(alphaLevel_decrease, alphaLevel_increase, step, *layer1, *layer2);
    if (alpha(*layer2) >= 1) cross_fade(alphaLevel_decrease2, alphaLevel_increase2, step, *layer2, *layer3);
    if (alpha(*layer3) >= 1) cross_fade(alphaLevel_decrease3, alphaLevel_increase3, step, *layer3, *layer4);
    if (alpha(*layer4) >= 1) cross_fade(alphaLevel_decrease4, alphaLevel_increase4, step, *layer4, *layer5);
    if (alpha(*layer5) >= 1) cross_fade(alphaLevel_decrease5, alphaLevel_increase5, step, *layer5, *layer6);
}

bool MixtureLayers::finished() const { return alpha(*layer6) >= 1; }

}  // namespace sugar_soap
