// The framing camera: what the waiting step needs, the view for it, and the glide there.
#include "mechanics/framing_camera.hpp"

#include <cmath>

#include "engine/game_object.hpp"
#include "engine/geometry.hpp"
#include "engine/runtime.hpp"
#include "mechanics/idle_hint.hpp"
#include "mechanics/motion_script.hpp"
#include "tween/tween.hpp"

namespace mechanics {

namespace {

// A new goal closer than this to the old one (as a part of the scene's half height) is not worth a
// glide: a tool that breathes in its place does not rock the screen.
constexpr float kSameGoal = 0.01f;

bool differs(const View& a, const View& b, float by) {
    return std::fabs(a.x - b.x) > by || std::fabs(a.y - b.y) > by || std::fabs(a.half_height - b.half_height) > by;
}

// Part of `thing` is in the view and part of it is not in the view's free part.
bool cuts(const View& v, const FreeScreen& free, const Area& thing) {
    const Area sight = shown(v, free.aspect);
    const float w = sight.width(), h = sight.height();
    const bool in_sight = thing.left < sight.right && sight.left < thing.right && thing.bottom < sight.top &&
                          sight.bottom < thing.top;
    const bool whole = thing.left >= sight.left + free.side * w && thing.right <= sight.right - free.side * w &&
                       thing.bottom >= sight.bottom + free.bottom * h && thing.top <= sight.top - free.top * h;
    return in_sight && !whole;
}

bool contains(const Area& a, engine::Vec3 p) { return p.x > a.left && p.x < a.right && p.y > a.bottom && p.y < a.top; }

Area moved(Area a, engine::Vec2 by) {
    if (a.empty) return a;
    a.left += by.x;
    a.right += by.x;
    a.bottom += by.y;
    a.top += by.y;
    return a;
}

// The tool itself as the child sees and takes it.
Area tool_area(const engine::Runtime& rt, const engine::GameObject& tool, const Area& scene) {
    Area a;
    add_pointer_area(a, tool);
    add_pictures(a, rt, tool, scene);
    return a;
}

// Where the idle hint's gesture carries the tool: its own point onto a dragged tool's target, its
// working end (its trigger area) onto a stirred spoon's.
engine::Vec2 carried_by(const engine::GameObject& tool, const idle_hint_step& step) {
    engine::Vec3 to = step.target->transform().position();
    engine::Vec3 from = grab_point(tool);
    if (step.gesture == HintGesture::stir) {
        engine::Box2 working = engine::world_box(*tool.find_collider());
        from = {working.c.x, working.c.y, 0};
    }
    return {to.x - from.x, to.y - from.y};
}

void add_thing(Area& area, const engine::Runtime& rt, const engine::GameObject& obj, const Area& scene) {
    add_pictures(area, rt, obj, scene);
    add_pointer_area(area, obj);
}

}  // namespace

void framing_step::bind(engine::Binder& b) { b.field("with", with); }

void framing_camera::bind(engine::Binder& b) {
    b.field("hint", hint);
    b.field("room", room);
    b.field("whole_view_with", whole_view_with);
    b.field("never_cut", never_cut);
    b.field("margin", margin);
    b.field("keep_clear_bottom", keep_clear_bottom);
    b.field("keep_clear_top", keep_clear_top);
    b.field("closest", closest);
    b.field("glide_seconds", glide_seconds);
}

void framing_camera::on_start() {
    const engine::Camera& cam = game_object().camera();
    scene_view_ = {transform().position().x, transform().position().y, cam.ortho_size};
    const Area scene = shown(scene_view_, free_screen().aspect);
    room_ = {};
    if (room) add_pictures(room_, rt(), *room, scene);
    if (room_.width() <= 0 || room_.height() <= 0) room_ = scene;
    glide_.stand(scene_view_);
}

void framing_camera::on_update() {
    const View want = wanted();
    // Never while a finger is down: a held tool stays under it, a press lands where it was seen.
    if (rt().pointer_held()) {
        held_ = true;
        return;
    }
    const bool fresh = differs(want, glide_.goal(), kSameGoal * scene_view_.half_height);
    if (fresh || (held_ && glide_.moving()))
        glide_.start(glide_.now(), held_ ? View{0, 0, 0} : glide_.speed(), want, glide_seconds);
    held_ = false;
    glide_.advance(rt().delta_time());
    show(inside(glide_.now(), room_, scene_view_.half_height, free_screen().aspect));
}

View framing_camera::wanted() {
    // Read every frame, so that a tool's stillness is known whatever the camera does.
    const Area area = needed();
    for (const engine::GameObject* o : whole_view_with)
        if (o && o->active()) return scene_view_;
    if (area.empty) return glide_.goal();
    return uncut(area);
}

View framing_camera::uncut(Area area) {
    const FreeScreen free = free_screen();
    const Area scene = shown(scene_view_, free.aspect);
    View v = frame_view(area, room_, scene_view_.half_height, free, closest * scene_view_.half_height);
    // A container that the view would cut at an edge is taken in whole, and the view chosen again;
    // each is taken once, so this ends.
    std::vector<bool> taken(never_cut.size(), false);
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < never_cut.size(); ++i) {
            if (taken[i] || !never_cut[i] || !never_cut[i]->active()) continue;
            Area whole;
            add_pictures(whole, rt(), *never_cut[i], scene);
            if (whole.empty || !cuts(v, free, whole)) continue;
            taken[i] = again = true;
            area.add(whole);
        }
        if (again) v = frame_view(area, room_, scene_view_.half_height, free, closest * scene_view_.half_height);
    }
    return v;
}

Area framing_camera::needed() {
    const idle_hint* list = hint ? hint->find_script<idle_hint>() : nullptr;
    if (!list) return {};
    const double now = rt().time();
    stillness_.follow(now, list->steps);
    const Area scene = shown(scene_view_, free_screen().aspect);
    Area keep, steps, coming;
    std::vector<engine::GameObject*> waits;
    for (std::size_t i = 0; i < list->steps.size(); ++i) {
        engine::GameObject* tool = list->steps[i];
        if (!tool || !tool->active()) continue;
        // A tool about to come in is framed where it will stand, so that it comes into sight.
        arriving_.resize(list->steps.size(), false);
        if (std::optional<engine::Vec2> shift = coming_in_by(*tool, scene)) {
            arriving_[i] = true;
            add_step(coming, *tool, moved(tool_area(rt(), *tool, {}), *shift), *shift, scene);
            continue;
        }
        if (!stillness_.has_come_in(i, now)) {
            // Arrived, and not yet still long enough to count as come in: framed where it stands.
            if (arriving_[i]) add_step(coming, *tool, tool_area(rt(), *tool, {}), {0, 0}, scene);
            continue;
        }
        arriving_[i] = false;
        const engine::BoxCollider* c = tool->find_collider();
        const engine::Vec3 grab = grab_point(*tool);
        // A tool the child can take: in the scene's view, its collider on, nothing lying over it.
        if (!c || !c->enabled || !contains(scene, grab) || rt().collider_at({grab.x, grab.y}) != tool) continue;
        const Area own = tool_area(rt(), *tool, scene);
        keep.add(own);
        if (!ready_for_child(*tool)) continue;
        waits.push_back(tool);
        add_step(steps, *tool, own, {0, 0}, scene);
    }
    const bool waits_now = !waits.empty();
    if (waits_now) {
        framed_ = std::move(waits);
    } else {
        // Nothing waits. While a tool of the last framing may still be taken (it is on its way back
        // to its place), the framing stays; once their work has begun, the camera comes in on it:
        // where the tools went and what their steps show with them, without the places they came from.
        bool may_come_back = false;
        for (const engine::GameObject* tool : framed_) may_come_back = may_come_back || (tool->active() && ready_for_child(*tool));
        if (may_come_back) steps = last_needs_;
        else
            for (const engine::GameObject* tool : framed_) add_work(steps, *tool, scene);
    }
    if (steps.empty && coming.empty) return {};
    steps.add(keep);
    steps.add(coming);
    if (waits_now) last_needs_ = steps;
    return steps;
}

std::optional<engine::Vec2> framing_camera::coming_in_by(const engine::GameObject& tool, const Area& scene) const {
    const idle_hint_step* step = tool.find_script<idle_hint_step>();
    if (!step || !step->enabled()) return std::nullopt;
    const engine::Vec3 at = tool.transform().position();
    auto towards = [&](engine::Vec3 to) -> std::optional<engine::Vec2> {
        if (!contains(scene, to) || engine::same_position({to.x, to.y, 0}, {at.x, at.y, 0})) return std::nullopt;
        return engine::Vec2{to.x - at.x, to.y - at.y};
    };
    // A move the tweening facility has under way (asked for by a step or a motion script).
    if (std::optional<engine::Vec3> to = tween::destination(tool))
        if (std::optional<engine::Vec2> shift = towards(*to)) return shift;
    if (std::optional<engine::Vec3> to = motion_heading(tool)) return towards(*to);
    return std::nullopt;
}

std::optional<engine::Vec3> framing_camera::motion_heading(const engine::GameObject& obj) const {
    // A motion script's move, taken in a glide's time before the object sets off, so that the
    // camera is there when it arrives.
    for (const MotionScript* motion : motions_of(obj)) {
        std::optional<MotionScript::Heading> heading = motion->heading();
        if (heading && rt().time() >= heading->moves_at - glide_seconds) return heading->to;
    }
    return std::nullopt;
}

const std::vector<const MotionScript*>& framing_camera::motions_of(const engine::GameObject& obj) const {
    // The scripts are looked through every frame for a handful of objects; telling a motion script
    // among them (one of 36 classes) is what costs, and an object keeps its scripts.
    Motions& m = motions_[&obj];
    if (m.scripts != obj.scripts().size()) {
        m.list.clear();
        for (const auto& script : obj.scripts())
            if (const auto* motion = dynamic_cast<const MotionScript*>(script.get())) m.list.push_back(motion);
        m.scripts = obj.scripts().size();
    }
    return m.list;
}

void framing_camera::add_step(Area& steps, const engine::GameObject& tool, const Area& own, engine::Vec2 shift,
                              const Area& scene) const {
    steps.add(own);
    const idle_hint_step& step = *tool.find_script<idle_hint_step>();
    if (step.target) {
        const engine::Vec2 carry = carried_by(tool, step);
        steps.add(moved(own, {carry.x - shift.x, carry.y - shift.y}));
    }
    add_work(steps, tool, scene);
}

void framing_camera::add_work(Area& steps, const engine::GameObject& tool, const Area& scene) const {
    // What is on its way somewhere is framed there: into the scene (the clock coming down over
    // the wall), or not at all when it is leaving it (a bottle after its pump).
    auto add = [&](const engine::GameObject* o) {
        if (!o) return;
        std::optional<engine::Vec3> to = tween::destination(*o);
        if (!to) to = motion_heading(*o);
        if (!to) return add_thing(steps, rt(), *o, scene);
        if (!contains(scene, *to)) return;
        Area there;
        add_thing(there, rt(), *o, {});
        const engine::Vec3 at = o->transform().position();
        steps.add(moved(there, {to->x - at.x, to->y - at.y}));
    };
    if (const idle_hint_step* step = tool.find_script<idle_hint_step>()) add(step->target);
    if (const framing_step* more = tool.find_script<framing_step>())
        for (const engine::GameObject* o : more->with) add(o);
}

FreeScreen framing_camera::free_screen() const {
    const engine::Vec2 size = rt().screen_size();
    return {size.x / size.y, margin / size.x, (keep_clear_bottom + margin) / size.y, (keep_clear_top + margin) / size.y};
}

void framing_camera::show(const View& v) {
    transform().set_position({v.x, v.y, transform().position().z});
    game_object().camera().ortho_size = v.half_height;
}

}  // namespace mechanics
