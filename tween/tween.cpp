// The tweening facility: motions are plain records in one array, advanced once per frame as the
// runtime's per-frame work (after the scripts' handlers), then the ended ones are removed.
#include "tween/tween.hpp"

#include <optional>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/runtime.hpp"
#include "tween/ease.hpp"

namespace tween {

namespace {

using engine::Quat;
using engine::Vec3;

enum class Kind { move, rotate_to, rotate_by, scale };
enum class Loop { none, loop, ping_pong };

// A request after reading its parameters; two requests are identical when these are equal.
struct Request {
    Kind kind = Kind::move;
    // Which axes were asked for; `target` counts only where this is true. Its unit depends on the
    // kind: degrees for rotate to, whole turns for rotate by.
    bool has[3] = {false, false, false};
    float target[3] = {0, 0, 0};
    bool by_speed = false;
    float time = 1;  // or the speed, when by_speed
    float delay = 0;
    bool local = false;
    Ease ease = linear;
    Loop loop = Loop::none;

    // Numbers are compared exactly, and targets only on the axes asked for. Easing is compared by
    // function, so an unknown name, which becomes linear, equals a request for "linear".
    friend bool operator==(const Request& a, const Request& b) {
        for (int i = 0; i < 3; ++i)
            if (a.has[i] != b.has[i] || (a.has[i] && a.target[i] != b.target[i])) return false;
        return a.kind == b.kind && a.by_speed == b.by_speed && a.time == b.time && a.delay == b.delay &&
               a.local == b.local && a.ease == b.ease && a.loop == b.loop;
    }
};

struct Motion {
    // Not owned. `forget` must remove the record before the object goes away, since `update`
    // follows this pointer.
    engine::GameObject* obj;
    Request asked;
    std::int64_t requested_frame;
    float elapsed = 0;  // seconds since the request, the delay included
    // Set once the delay is over and the start values have been taken; until then `from`, `to` and
    // `duration` mean nothing.
    bool begun = false;
    bool paused = false;
    bool ended = false;
    float duration = 0;
    Vec3 from{}, to{};    // position, Euler angles or scale; turns in degrees for rotate by
    Vec3 end_angles{};    // rotate to: the angles as asked, which the motion ends on
    Quat from_rotation{};  // rotate by
};

float component(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
void set_component(Vec3& v, int i, float value) { (i == 0 ? v.x : i == 1 ? v.y : v.z) = value; }

// The target angle taken the short way round from `from`.
float nearest_angle(float from, float to) {
    // fmod keeps the sign, so d lies between -360 and 360 and one correction is enough. From 350
    // to 10, d is -340, then 20, and the result is 370: it may lie outside 0 to 360, which is what
    // makes the interpolation take the short way.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return from + d;
}

class Tweener final : public engine::Extension {
public:
    // A script may repeat the same request every frame without restarting the motion. The check
    // covers motions that are waiting or paused too, so a second identical rotate by adds no
    // further turn while the first has not ended.
    void request(engine::GameObject& obj, const Request& asked) {
        for (const Motion& m : motions_)
            if (m.obj == &obj && !m.ended && m.asked == asked) return;  // the same motion already runs
        // The values follow the order of the fields in Motion, so a new field there must be
        // matched here.
        motions_.push_back({&obj, asked, obj.runtime().frame(), 0, false, false, false, 0, {}, {}, {}});
    }

    // Only marks the motions; the next `update` removes them. The object stays where it is and
    // does not jump to the target.
    void stop(const engine::GameObject& obj) {
        for (Motion& m : motions_)
            if (m.obj == &obj) m.ended = true;
    }

    // Affects only motions already in the list: one requested after a pause runs at once.
    void set_paused(const engine::GameObject& obj, bool paused) {
        for (Motion& m : motions_)
            if (m.obj == &obj) m.paused = paused;
    }

    // The place the last move that comes to rest and has not ended is taking the object to.
    std::optional<Vec3> destination(const engine::GameObject& obj) const {
        std::optional<Vec3> found;
        for (const Motion& m : motions_) {
            if (m.obj != &obj || m.ended || m.asked.kind != Kind::move || m.asked.loop != Loop::none) continue;
            const engine::Transform& t = obj.transform();
            // Axes the move leaves alone take the object's present value. For a local move under a
            // parent the point is then passed through the parent's transform, so the answer is in
            // the same space as that of a world move.
            Vec3 to = m.asked.local ? t.local_position() : t.position();
            for (int i = 0; i < 3; ++i)
                if (m.asked.has[i]) set_component(to, i, m.asked.target[i]);
            found = m.asked.local && t.parent() ? t.parent()->transform_point(to) : to;
        }
        return found;
    }
    std::size_t count(const engine::GameObject& obj) const {
        return std::size_t(std::count_if(motions_.begin(), motions_.end(),
                                         [&](const Motion& m) { return m.obj == &obj && !m.ended; }));
    }

    void update(engine::Runtime& rt) override {
        const float dt = rt.delta_time();
        const std::int64_t frame = rt.frame();
        for (Motion& m : motions_) {
            // A motion first advances in the frame after its request. While it is paused or its
            // object inactive, its clock stands still, so it later goes on from where it was, and
            // a delay is held up as well.
            if (m.ended || m.paused || m.requested_frame >= frame || !m.obj->active()) continue;
            m.elapsed += dt;
            if (!m.begun) {
                if (m.elapsed < m.asked.delay) continue;
                // The start is read only now, not at the request, so a delayed motion sets off
                // from wherever earlier ones have left the object.
                begin(m);
            }
            // Time beyond the delay counts at once: with a delay of 0.5 and 0.52 elapsed, the
            // motion starts 0.02 seconds in.
            advance(m, m.elapsed - m.asked.delay);
        }
        // Removal waits until the loop is over, because erasing inside it would shift the records
        // being visited.
        motions_.erase(std::remove_if(motions_.begin(), motions_.end(), [](const Motion& m) { return m.ended; }),
                       motions_.end());
    }

    // Unlike `stop`, this erases at once, ended records included, so that no pointer to the object
    // remains in the list.
    void forget(engine::GameObject& obj) override {
        motions_.erase(std::remove_if(motions_.begin(), motions_.end(), [&](const Motion& m) { return m.obj == &obj; }),
                       motions_.end());
    }

private:
    static void begin(Motion& m) {
        m.begun = true;
        const engine::Transform& t = m.obj->transform();
        const Request& s = m.asked;
        float distance = 0;
        switch (s.kind) {
        case Kind::move:
            m.from = s.local ? t.local_position() : t.position();
            // Starting from a copy makes an axis not asked for begin and end at the same value. As
            // the whole vector is written each frame, such an axis is held there while the motion
            // runs.
            m.to = m.from;
            for (int i = 0; i < 3; ++i)
                if (s.has[i]) set_component(m.to, i, s.target[i]);
            distance = (m.to - m.from).length();
            break;
        case Kind::rotate_to:
            m.from = s.local ? t.local_euler_angles() : t.euler_angles();
            // Two targets are kept: `to` may be 370 so that the turn goes the short way, while
            // `end_angles` keeps the 10 that was asked for.
            m.to = m.end_angles = m.from;
            for (int i = 0; i < 3; ++i)
                if (s.has[i]) {
                    set_component(m.to, i, nearest_angle(component(m.from, i), s.target[i]));
                    set_component(m.end_angles, i, s.target[i]);
                }
            distance = (m.to - m.from).length();
            break;
        case Kind::rotate_by:
            m.from_rotation = s.local ? t.local_rotation() : t.rotation();
            m.from = {};
            for (int i = 0; i < 3; ++i)
                if (s.has[i]) set_component(m.to, i, s.target[i] * 360.0f);
            distance = m.to.length();
            break;
        case Kind::scale:
            // Scale is taken from the local value whatever `local` says.
            m.from = t.local_scale();
            m.to = m.from;
            for (int i = 0; i < 3; ++i)
                if (s.has[i]) set_component(m.to, i, s.target[i]);
            distance = (m.to - m.from).length();
            break;
        }
        // At a speed, the time follows from the distance: 10 units at 5 per second take 2 seconds.
        // For turns the distance is in degrees. A speed of zero or less gives a duration of 0.
        m.duration = s.by_speed ? (s.time > 0 ? distance / s.time : 0) : s.time;
    }

    static void advance(Motion& m, float t) {
        // Guards the division below. A looping motion without a duration also ends here, on its
        // target.
        if (m.duration <= 0) {
            finish(m);
            return;
        }
        float u = t / m.duration;
        switch (m.asked.loop) {
        case Loop::none:
            if (u >= 1) return finish(m);
            break;
        case Loop::loop:
            // Each round starts again from the beginning: 1.25 rounds become 0.25.
            u = std::fmod(u, 1.0f);
            break;
        case Loop::ping_pong: {
            float cycle = std::floor(u);
            u -= cycle;
            // Odd rounds run backwards: 1.25 gives round 1 and 0.25, turned into 0.75. The easing
            // is applied after this, so the way back retraces the same curve.
            if (std::fmod(cycle, 2.0f) == 1.0f) u = 1 - u;
            break;
        }
        }
        apply(m, m.asked.ease(u));
    }

    // Sets the end values directly instead of trusting the last step to land on them. Rotate to
    // ends on the angles as asked; rotate by and scale use `apply` with the full fraction.
    static void finish(Motion& m) {
        engine::Transform& t = m.obj->transform();
        switch (m.asked.kind) {
        case Kind::move: m.asked.local ? t.set_local_position(m.to) : t.set_position(m.to); break;
        case Kind::rotate_to: {
            Quat q = Quat::euler(m.end_angles);
            m.asked.local ? t.set_local_rotation(q) : t.set_rotation(q);
            break;
        }
        default: apply(m, 1); break;
        }
        m.ended = true;
    }

    // Works from the stored start, not from the last frame, so rounding errors do not build up.
    // The fraction may fall below 0 or above 1 with the back curves.
    static void apply(Motion& m, float f) {
        engine::Transform& t = m.obj->transform();
        const bool local = m.asked.local;
        switch (m.asked.kind) {
        case Kind::move: {
            Vec3 p = engine::lerp(m.from, m.to, f);
            local ? t.set_local_position(p) : t.set_position(p);
            break;
        }
        case Kind::rotate_to: {
            Quat q = Quat::euler(engine::lerp(m.from, m.to, f));
            local ? t.set_local_rotation(q) : t.set_rotation(q);
            break;
        }
        case Kind::rotate_by: {
            // The angles are scaled before they become a rotation, so turns of more than a full
            // circle work: 2 turns are 720 degrees, and a quarter of the way is 180. The order of
            // the factors below decides whether the turn is about local or world axes.
            Quat turn = Quat::euler(m.to * f);
            local ? t.set_local_rotation((m.from_rotation * turn).normalized())
                  : t.set_rotation((turn * m.from_rotation).normalized());
            break;
        }
        case Kind::scale:
            t.set_local_scale(engine::lerp(m.from, m.to, f));
            break;
        }
    }

    std::vector<Motion> motions_;
};

Tweener& tweener(engine::GameObject& obj) { return obj.runtime().extension<Tweener>(); }

void complain(engine::GameObject& obj, const std::string& what) { obj.runtime().report_missing("Tweening: " + what); }

// Parameters are taken in order, and a later one overwrites an earlier. "time" and "speed" share
// one field, so the last of them decides how it is read. A number, flag or vector of the wrong
// kind is reported and skipped, leaving the value as it was.
Request read(engine::GameObject& obj, Kind kind, Params params) {
    Request s;
    s.kind = kind;
    for (const Param& p : params) {
        const float* number = std::get_if<float>(&p.value);
        const bool* flag = std::get_if<bool>(&p.value);
        const std::string_view* text = std::get_if<std::string_view>(&p.value);
        const Vec3* vec = std::get_if<Vec3>(&p.value);
        auto wrong = [&] { complain(obj, "parameter \"" + std::string(p.name) + "\" has a value of the wrong kind"); };
        if (p.name == "x" || p.name == "y" || p.name == "z") {
            int i = p.name == "x" ? 0 : p.name == "y" ? 1 : 2;
            if (!number) { wrong(); continue; }
            s.has[i] = true;
            s.target[i] = *number;
        } else if (p.name == "scale") {
            if (!vec) { wrong(); continue; }
            for (int i = 0; i < 3; ++i) s.has[i] = true, s.target[i] = component(*vec, i);
        } else if (p.name == "time" || p.name == "speed") {
            if (!number) { wrong(); continue; }
            s.time = *number;
            s.by_speed = p.name == "speed";
        } else if (p.name == "delay") {
            if (!number) { wrong(); continue; }
            s.delay = *number;
        } else if (p.name == "islocal") {
            if (!flag) { wrong(); continue; }
            s.local = *flag;
        } else if (p.name == "easetype") {
            // The name is resolved to a function here, so the request keeps no reference to the
            // caller's text.
            Ease e = text ? ease_by_name(*text) : nullptr;
            if (!e) complain(obj, "unknown easetype \"" + std::string(text ? *text : "") + "\"; using linear");
            s.ease = e ? e : linear;
        } else if (p.name == "looptype") {
            if (text && *text == "none") s.loop = Loop::none;
            else if (text && *text == "loop") s.loop = Loop::loop;
            else if (text && *text == "pingPong") s.loop = Loop::ping_pong;
            else complain(obj, "unknown looptype \"" + std::string(text ? *text : "") + "\"; using none");
        } else {
            complain(obj, "unknown parameter \"" + std::string(p.name) + "\"");
        }
    }
    return s;
}

void ask(engine::GameObject& obj, Kind kind, Params params) {
    if (obj.is_stand_in()) return;
    tweener(obj).request(obj, read(obj, kind, params));
}

}  // namespace

void move_to(engine::GameObject& obj, Params params) { ask(obj, Kind::move, params); }
void rotate_to(engine::GameObject& obj, Params params) { ask(obj, Kind::rotate_to, params); }
void rotate_by(engine::GameObject& obj, Params params) { ask(obj, Kind::rotate_by, params); }
void scale_to(engine::GameObject& obj, Params params) { ask(obj, Kind::scale, params); }

void stop(engine::GameObject& obj) {
    if (!obj.is_stand_in()) tweener(obj).stop(obj);
}
void pause(engine::GameObject& obj) {
    if (!obj.is_stand_in()) tweener(obj).set_paused(obj, true);
}
void resume(engine::GameObject& obj) {
    if (!obj.is_stand_in()) tweener(obj).set_paused(obj, false);
}

std::size_t count(const engine::GameObject& obj) {
    // The cast serves only to reach the runtime; the count itself takes the object as const.
    return const_cast<engine::GameObject&>(obj).runtime().extension<Tweener>().count(obj);
}

std::optional<engine::Vec3> destination(const engine::GameObject& obj) {
    return const_cast<engine::GameObject&>(obj).runtime().extension<Tweener>().destination(obj);
}

}  // namespace tween
