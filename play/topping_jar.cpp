// The toppings' jars: taking a topping out, carrying it and letting it go.
#include "play/topping_jar.hpp"

#include <cmath>

#include "engine/game_object.hpp"
#include "engine/runtime.hpp"
#include "play/squishy_slime.hpp"

namespace {
constexpr double kFleckEvery = 0.05;    // seconds between glitter flecks while shaking
constexpr double kTinkleEvery = 0.45;   // and between their little sounds
}  // namespace

void topping_jar::bind(engine::Binder& b) {
    b.enumeration("kind", kind,
                  {{"glitter", play::Topping::glitter}, {"beads", play::Topping::bead}, {"stars", play::Topping::star},
                   {"foam", play::Topping::foam}});
    b.field("slime", slime);
    b.field("pick", pick);
    b.field("stick", stick);
    b.field("back", back);
    b.field("sprinkle", sprinkle);
}

// Null also while the slime's body has not been built yet, so callers may dereference body() once
// they hold a non-null result.
squishy_slime* topping_jar::the_slime() {
    if (!slime) return nullptr;
    squishy_slime* s = slime->find_script<squishy_slime>();
    return s && s->body() ? s : nullptr;
}

void topping_jar::on_mouse_down() {
    squishy_slime* s = the_slime();
    if (!s) return;
    engine::Vec3 jar = transform().position();
    s->decorations().pick(kind, {jar.x, jar.y + 0.3f}, s->pointer_in_world(), picked_++);
    engine::play(pick);
    wiggle_ = 1;
    // Both times start at now, so the first drag of glitter may sprinkle and tinkle without a
    // wait.
    next_fleck_ = next_tinkle_ = rt().time();
}

void topping_jar::on_mouse_drag() {
    squishy_slime* s = the_slime();
    if (!s) return;
    s->decorations().carry_to(s->pointer_in_world());
    if (kind != play::Topping::glitter || rt().time() < next_fleck_) return;
    // Set before the attempt, so a sprinkle that fails also waits 0.05 s; the tinkle's time moves
    // on only when its sound plays.
    next_fleck_ = rt().time() + kFleckEvery;
    if (s->decorations().sprinkle(*s->body(), s->next_seed()) && rt().time() >= next_tinkle_) {
        engine::play(sprinkle);
        next_tinkle_ = rt().time() + kTinkleEvery;
    }
}

void topping_jar::on_mouse_up() {
    squishy_slime* s = the_slime();
    if (!s || !s->decorations().carrying()) return;
    // Brings the topping to where the finger lifted, which may lie past the last drag, before
    // drop() decides between stick and back.
    s->decorations().carry_to(s->pointer_in_world());
    engine::play(s->decorations().drop(*s->body(), s->next_seed()) ? stick : back);
}

void topping_jar::on_update() {
    if (wiggle_ <= 0) return;
    // Falls from 1 to 0 in a quarter of a second. Clamping at exactly 0 makes the last pass
    // compute a hop of 0, which leaves the scale at 1.
    wiggle_ = std::max(0.0f, wiggle_ - rt().delta_time() * 4);
    float hop = std::sin(wiggle_ * 3.14159265f);
    // Halfway, at 0.5, the hop peaks at 1: 1.1 wide and 0.93 high.
    transform().set_local_scale({1 + 0.1f * hop, 1 - 0.07f * hop, 1});
}
