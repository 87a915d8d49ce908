// The slime on the play mat: the finger's events to the soft body, the body to its meshes, and
// what the child hears and sees it do.
#include "play/squishy_slime.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/runtime.hpp"
#include "slime/made_slime.hpp"

using engine::wait;

namespace {

// How far a piece must be pulled out for each of the three rising stretch sounds.
constexpr float kStretchLevels[3] = {0.45f, 1.1f, 1.9f};
constexpr float kStretchRearm = 0.3f;     // pulled back this far under a level, it sounds again
constexpr float kSnapAfter = 0.6f;        // a pull this long springs back with a snap, not a plop
constexpr float kLandingPlop = 6.0f;      // world units a second
constexpr float kSquashFace = 0.35f;
constexpr float kStretchFace = 0.7f;
constexpr float kBubbleAfterSquash = 0.6f;

}  // namespace

void squishy_slime::bind(engine::Binder& b) {
    b.field("points", points);
    b.field("width", width);
    b.field("height", height);
    b.field("foot", foot);
    b.field("area_left", area_left);
    b.field("area_right", area_right);
    b.field("area_top", area_top);
    b.field("outline", outline);
    b.field("face", face);
    b.field("toppings", toppings);
    b.field("shadow", shadow);
    b.field("dent", dent);
    b.field("pop_burst", pop_burst);
    b.field("face_happy", face_happy);
    b.field("face_blink", face_blink);
    b.field("face_squish", face_squish);
    b.field("face_wow", face_wow);
    b.field("squelch", squelch);
    b.field("stretch_low", stretch_low);
    b.field("stretch_mid", stretch_mid);
    b.field("stretch_high", stretch_high);
    b.field("snap", snap);
    b.field("plop", plop);
    b.field("pop", pop);
}

void squishy_slime::on_start() {
    slime::MadeSlime made = slime::made_slime(rt());
    const slime::SlimeColour* colour = slime::find_slime_colour(made.colour);
    if (!colour) colour = slime::find_slime_colour(slime::default_colour(made.recipe));
    play::PlayArea area{area_left, area_right, foot.y, area_top};
    body_ = std::make_unique<play::SoftBody>(points, engine::Vec2{foot.x, foot.y}, width, height, area);
    look_ = std::make_unique<play::SlimeLook>(*body_, *colour);
    next_bubble_ = rt().time() + 3.0;
    blink_at_ = rt().time() + 2.5;
}

std::uint32_t squishy_slime::next_seed() { return std::uint32_t(rt().random_range(0, 1 << 30)); }

engine::Vec2 squishy_slime::pointer_in_world() const {
    engine::Vec2 s = rt().pointer_position();
    engine::Vec3 w = rt().screen_to_world({s.x, s.y, 10});
    return {w.x, w.y};
}

// ------------------------------------------------------------------ the finger

void squishy_slime::on_mouse_down() {
    if (!body_) return;
    engine::Vec2 at = pointer_in_world();
    engine::Vec2 popped;
    if (decorations_.pop_bubble_at(*body_, at, &popped)) {
        engine::play(pop);
        start(burst_at(popped));
    }
    stretch_heard_ = 0;
    stretch_most_ = squash_most_ = 0;
    touched_ = body_->press(at);
    if (touched_) engine::play(squelch);
}

void squishy_slime::on_mouse_drag() {
    if (!body_) return;
    engine::Vec2 at = pointer_in_world();
    body_->move(at);
    engine::Vec2 popped;
    if (decorations_.pop_bubble_at(*body_, at, &popped)) {
        engine::play(pop);
        start(burst_at(popped));
    }
}

void squishy_slime::on_mouse_up() {
    if (!body_) return;
    if (body_->holding()) engine::play(stretch_most_ > kSnapAfter ? snap : plop);
    // Pressed flat, the slime lets out a trapped bubble as it springs back.
    if (squash_most_ > kBubbleAfterSquash) decorations_.add_bubble(*body_, next_seed());
    body_->release();
}

engine::Routine squishy_slime::burst_at(engine::Vec2 where) {
    if (!pop_burst) co_return;
    // Switched off for a frame and on again, the burst starts over where the bubble was.
    pop_burst->set_active(false);
    co_await wait(0);
    pop_burst->transform().set_position({where.x, where.y, pop_burst->transform().position().z});
    pop_burst->set_active(true);
}

// ------------------------------------------------------------------ every frame

void squishy_slime::sounds_of_the_frame() {
    const play::SoftBody& b = *body_;
    if (b.pushing() && !touched_ && b.distance_to_surface(b.finger()) < 0.5f) {
        touched_ = true;
        engine::play(squelch);
    }
    if (b.holding()) {
        float s = b.stretch();
        stretch_most_ = std::max(stretch_most_, s);
        squash_most_ = std::max(squash_most_, b.squash());
        if (stretch_heard_ < 3 && s > kStretchLevels[stretch_heard_]) {
            engine::AudioSource* rising[3] = {stretch_low, stretch_mid, stretch_high};
            engine::play(rising[stretch_heard_]);
            ++stretch_heard_;
        } else if (stretch_heard_ > 0 && s < kStretchLevels[stretch_heard_ - 1] - kStretchRearm) {
            --stretch_heard_;
        }
    }
    if (body_->take_slipped()) {
        engine::play(snap);
        stretch_heard_ = 0;
    }
    // A slime let fall lands with a plop (while held, its foot only shifts on the mat).
    if (body_->take_landing() > kLandingPlop && !b.holding() && rt().time() >= quiet_until_) {
        engine::play(plop);
        quiet_until_ = rt().time() + 0.3;
    }
}

void squishy_slime::choose_face() {
    double now = rt().time();
    if (now >= blink_at_) {
        blink_until_ = now + 0.13;
        blink_at_ = now + rt().random_range(2.2f, 4.8f);
    }
    const engine::SpriteRef* look = &face_happy;
    if (body_->holding() && body_->stretch() > kStretchFace) look = &face_wow;
    else if (body_->holding() && body_->press_depth() > kSquashFace) look = &face_squish;
    else if (now < blink_until_) look = &face_blink;
    if (face && !look->image.empty() && face->mesh().image != look->image) face->mesh().image = look->image;
}

void squishy_slime::bubble_up() {
    if (rt().time() < next_bubble_) return;
    decorations_.add_bubble(*body_, next_seed());
    next_bubble_ = rt().time() + rt().random_range(3.0f, 6.0f);
}

void squishy_slime::on_update() {
    if (!body_) return;
    float dt = rt().delta_time();
    body_->step(dt);
    sounds_of_the_frame();
    choose_face();
    bubble_up();
    engine::Vec3 at = transform().position();
    engine::Vec2 origin{at.x, at.y};
    float dimple = body_->holding() ? body_->press_depth() : 0.0f;
    if (outline && face)
        look_->update(*body_, origin, body_->finger(), dimple, outline->mesh(), game_object().mesh(), face->mesh());
    if (toppings) decorations_.update(*body_, dt, origin, toppings->mesh());
    place_shadow_and_dent();
}

void squishy_slime::place_shadow_and_dent() {
    if (shadow) {
        // The shadow on the mat spreads with the slime's foot.
        float lo = 1e30f, hi = -1e30f;
        for (engine::Vec2 p : body_->points()) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
        float spread = std::clamp((hi - lo) / width, 0.5f, 2.0f);
        engine::Vec3 s = shadow->transform().position();
        shadow->transform().set_position({(lo + hi) * 0.5f, s.y, s.z});
        shadow->transform().set_local_scale({spread, 1, 1});
    }
    if (dent) {
        // Deep in the slime the hollow shows; near its rim the outline itself is dented instead.
        float depth = body_->holding() ? body_->press_depth() : 0.0f;
        engine::Vec2 f = body_->finger();
        float inside = body_->contains(f) ? std::clamp((body_->distance_to_surface(f) - 0.3f) / 0.4f, 0.0f, 1.0f) : 0.0f;
        engine::Vec3 at = dent->transform().position();
        dent->transform().set_position({f.x, f.y, at.z});
        float size = 0.7f + 0.3f * depth;
        dent->transform().set_local_scale({size, size, 1});
        dent->sprite().color.a = depth * inside;
    }
}
