// The idle hint: which tool waits for the child, read from the scene, and the ghost hand's loop
// for its gesture.
#include "mechanics/idle_hint.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/game_object.hpp"
#include "engine/geometry.hpp"
#include "engine/runtime.hpp"

namespace mechanics {

namespace {

constexpr float kHandAlpha = 0.9f;
constexpr float kGhostAlpha = 0.45f;
// How much smaller the hand looks while its finger is down.
constexpr float kPressed = 0.15f;
// Half a stir stroke at the least, world units; a stroke goes past both sides of its target by
// this much, so that each is a rub.
constexpr float kStirReach = 0.7f;
constexpr float kStirPast = 0.2f;

float phase(float t, float begin, float end) { return std::clamp((t - begin) / (end - begin), 0.0f, 1.0f); }
float smooth(float u) { return u * u * (3 - 2 * u); }
engine::Vec3 between(engine::Vec3 a, engine::Vec3 b, float u) { return a + (b - a) * u; }
float tap(float t, float at) { return phase(t, at, at + 0.15f) * (1 - phase(t, at + 0.2f, at + 0.35f)); }

// Where the hand is, how visible, how far its finger is down, and whether it carries the ghost.
struct Pose {
    engine::Vec3 at;
    float alpha = 0;
    float press = 0;
    bool carries = false;
};

// Picks the tool up, carries it to its target, lets go: 3.2 s a loop.
Pose drag_pose(float t, engine::Vec3 from, engine::Vec3 to) {
    t = std::fmod(t, 3.2f);
    return {between(from, to, smooth(phase(t, 0.6f, 1.8f))), phase(t, 0, 0.4f) * (1 - phase(t, 2.2f, 2.6f)),
            phase(t, 0.4f, 0.6f) * (1 - phase(t, 1.8f, 2.0f)), t >= 0.5f && t < 2.0f};
}

// Two taps: 2.4 s a loop.
Pose press_pose(float t, engine::Vec3 at) {
    t = std::fmod(t, 2.4f);
    return {at, phase(t, 0, 0.3f) * (1 - phase(t, 1.6f, 2.0f)), tap(t, 0.4f) + tap(t, 1.0f), false};
}

// Picks the spoon up, dips it in, stirs across twice, `reach` to either side: 4.4 s a loop.
Pose stir_pose(float t, engine::Vec3 from, engine::Vec3 centre, float reach) {
    t = std::fmod(t, 4.4f);
    engine::Vec3 at = between(from, centre, smooth(phase(t, 0.6f, 1.4f)));
    if (t >= 1.4f) at.x += reach * std::sin((t - 1.4f) * 2 * std::numbers::pi_v<float>);
    return {at, phase(t, 0, 0.4f) * (1 - phase(t, 3.6f, 4.0f)), phase(t, 0.4f, 0.6f) * (1 - phase(t, 3.4f, 3.6f)),
            t >= 0.5f && t < 3.6f};
}

// The tool's own picture, or its first child's where the picture is a child of its handle point.
engine::GameObject* picture_of(engine::GameObject& tool) {
    if (auto* s = tool.find_sprite(); s && !s->image.empty()) return &tool;
    for (engine::Transform* child : tool.transform().children()) {
        engine::GameObject& c = child->game_object();
        if (auto* s = c.find_sprite(); s && !s->image.empty()) return &c;
    }
    return nullptr;
}

}  // namespace

void idle_hint_step::bind(engine::Binder& b) {
    b.field("target", target);
    b.enumeration("gesture", gesture, {{"drag", HintGesture::drag}, {"press", HintGesture::press}, {"stir", HintGesture::stir}});
    b.field("done_with", done_with);
    b.field("own_hint", own_hint);
    b.field("across", across);
}

bool idle_hint_step::own_hint_shows() const {
    if (!own_hint || !own_hint->active()) return false;
    const engine::SpriteRenderer* picture = own_hint->find_sprite();
    return !picture || picture->enabled;
}

void idle_hint::bind(engine::Binder& b) {
    b.field("steps", steps);
    b.field("ghost", ghost);
    b.field("idle_seconds", idle_seconds);
}

void idle_hint::on_start() {
    hand_scale_ = transform().local_scale();
    last_pointer_ = rt().pointer_position();
    quiet_since_ = rt().time();
    hide();
}

void idle_hint::on_update() {
    const double now = rt().time();
    engine::Vec2 pointer = rt().pointer_position();
    bool touched = rt().pointer_held() || pointer.x != last_pointer_.x || pointer.y != last_pointer_.y;
    last_pointer_ = pointer;
    if (touched) quiet_since_ = now;

    engine::GameObject* tool = live_tool();
    if (tool != live_) {
        live_ = tool;
        quiet_since_ = std::max(quiet_since_, now);
    }
    const double shown_from = quiet_since_ + idle_seconds;
    if (!tool || touched || now < shown_from) return hide();
    const idle_hint_step& step = *tool->find_script<idle_hint_step>();
    if (step.own_hint_shows() && step.gesture == HintGesture::press) return hide();
    if (!showing_) rt().emit("hint", {{"tool", std::string_view(tool->name())}});
    showing_ = true;
    show(*tool, step, float(now - shown_from));
}

engine::GameObject* idle_hint::live_tool() {
    const double now = rt().time();
    stillness_.follow(now, steps);
    engine::GameObject* live = nullptr;
    // Every tool's stillness is followed, so the last in the recipe's order that waits wins.
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i] && stillness_.has_come_in(i, now) && waits_for_child(*steps[i])) live = steps[i];
    return live;
}

bool idle_hint::waits_for_child(engine::GameObject& tool) {
    if (!ready_for_child(tool)) return false;
    engine::Vec2 screen = rt().world_to_screen(grab_point(tool));
    engine::Vec2 size = rt().screen_size();
    if (screen.x < 0 || screen.y < 0 || screen.x > size.x || screen.y > size.y) return false;
    return rt().press_reaches(screen) == &tool;
}

void idle_hint::show(engine::GameObject& tool, const idle_hint_step& step, float t) {
    const engine::Vec3 from = grab_point(tool);
    engine::Vec3 to = step.target ? step.target->transform().position() : from;
    to.z = from.z;
    Pose pose;
    switch (step.gesture) {
    case HintGesture::drag: pose = drag_pose(t, from, to); break;
    case HintGesture::press: pose = press_pose(t, from); break;
    case HintGesture::stir: {
        // The finger goes where the spoon's working end (its trigger area) is over the target.
        const engine::BoxCollider* c = tool.find_collider();
        engine::Box2 working = engine::world_box(*c);
        engine::Vec3 reach{tool.transform().position().x - working.c.x, tool.transform().position().y - working.c.y, 0};
        // Each stroke takes the working end out past both sides of the rub area, as a rub must.
        float across = std::max(kStirReach, step.across);
        if (const engine::BoxCollider* area = step.target ? step.target->find_collider() : nullptr) {
            const engine::Box2 b = engine::world_box(*area);
            across = std::max(across, b.hu * std::fabs(b.u.x) + b.hv * std::fabs(b.v.x) + working.hu + kStirPast);
        }
        pose = stir_pose(t, from, to + reach, across);
        break;
    }
    }
    transform().set_position({pose.at.x, pose.at.y, transform().position().z});
    transform().set_local_scale(hand_scale_ * (1 - kPressed * pose.press));
    engine::SpriteRenderer& hand = game_object().sprite();
    hand.enabled = !step.own_hint_shows();
    hand.color.a = kHandAlpha * pose.alpha;

    if (!ghost) return;
    engine::GameObject* picture = picture_of(tool);
    engine::SpriteRenderer& g = ghost->sprite();
    g.enabled = pose.carries && picture;
    if (!g.enabled) return;
    const engine::Transform& p = picture->transform();
    engine::Vec3 offset = p.position() - tool.transform().position();
    g.image = picture->sprite().image;
    g.flip_x = picture->sprite().flip_x;
    g.color = engine::Color::white(kGhostAlpha * pose.alpha);
    ghost->transform().set_rotation(p.rotation());
    ghost->transform().set_local_scale(p.lossy_scale());
    ghost->transform().set_position({pose.at.x + offset.x, pose.at.y + offset.y, ghost->transform().position().z});
}

void idle_hint::hide() {
    showing_ = false;
    game_object().sprite().enabled = false;
    if (ghost) ghost->sprite().enabled = false;
}

}  // namespace mechanics
