// The flash layer's ramp: a fixed step a frame, not scaled by frame time and not clamped (an
// alpha below 0 draws transparent).
#include "mechanics/fade_layer.hpp"

#include "engine/game_object.hpp"

namespace mechanics {

namespace {
constexpr float kAlphaStep = 0.01f;
}

void fade_layer::on_update() {
    engine::SpriteRenderer& sprite = game_object().sprite();
    if (layer_full) sprite.color = engine::Color::white(sprite.color.a + kAlphaStep);
    if (sprite.color.a >= 1)
        layer_full = false;
    else if (layer_full)
        return;
    // The frame in which it would reach full turns it round at once.
    sprite.color = engine::Color::white(sprite.color.a - kAlphaStep);
}

}  // namespace mechanics
