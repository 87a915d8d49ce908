// The fade-in: per frame, not scaled by the frame time and not held at 1.
#include "steps/toothpaste_colour/dip2_color_a.hpp"

#include "engine/game_object.hpp"

namespace toothpaste_colour {

void dip2_color_a::on_start() { game_object().sprite().color = engine::Color::white(0); }

void dip2_color_a::on_update() {
    engine::SpriteRenderer& s = game_object().sprite();
    s.color = engine::Color::white(s.color.a + 0.01f);
}

}  // namespace toothpaste_colour
