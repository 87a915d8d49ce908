// The motion script's one timed sequence and its single request to the tweening facility.
#include "mechanics/motion_script.hpp"

#include <string_view>

#include "engine/game_object.hpp"
#include "engine/runtime.hpp"
#include "tween/tween.hpp"

namespace mechanics {

namespace {

// The names the tweening facility knows the loop modes and curves by.
std::string_view name_of(MotionScript::looptype v) {
    using looptype = MotionScript::looptype;
    switch (v) {
    case looptype::loop: return "loop";
    case looptype::pingPong: return "pingPong";
    case looptype::none: return "none";
    }
    return "loop";
}

std::string_view name_of(MotionScript::easetype v) {
    using easetype = MotionScript::easetype;
    switch (v) {
    case easetype::easeInBack: return "easeInBack";
    case easetype::easeInOutBack: return "easeInOutBack";
    case easetype::linear: return "linear";
    }
    return "easeInBack";
}

}  // namespace

void MotionScript::bind(engine::Binder& b) {
    b.field("x", x);
    b.field("y", y);
    b.field("z", z);
    b.field("time", time);
    b.field("delay", delay);
    b.field("waitTime", waitTime);
    b.field("f_scale", f_scale);
    b.field("islocal", islocal);
    b.enumeration("LoopType", LoopType,
                  {{"loop", looptype::loop}, {"pingPong", looptype::pingPong}, {"none", looptype::none}});
    b.enumeration("EaseType", EaseType,
                  {{"easeInBack", easetype::easeInBack},
                   {"easeInOutBack", easetype::easeInOutBack},
                   {"linear", easetype::linear}});
    b.enumeration("transforms", transforms,
                  {{"move", TransForm::move},
                   {"rotateTo", TransForm::rotateTo},
                   {"rotateBy", TransForm::rotateBy},
                   {"scale", TransForm::scale}});
}

// The engine starts a script once, the first time it is enabled while its object is active, so
// enabling it again later asks for nothing more.
void MotionScript::on_start() {
    started_at_ = rt().time();
    start(wait_then_request());
}

std::optional<MotionScript::Heading> MotionScript::heading() const {
    if (started_at_ < 0 || transforms != TransForm::move || LoopType != looptype::none) return std::nullopt;
    const double moves_at = started_at_ + waitTime + delay;
    // A frame of slack: the move sets its target in the frame its time runs out.
    if (rt().time() > moves_at + time + 0.05) return std::nullopt;
    const engine::Transform& t = transform();
    if (!islocal || !t.parent()) return Heading{{x, y, t.position().z}, moves_at};
    return Heading{t.parent()->transform_point({x, y, t.local_position().z}), moves_at};
}

engine::Routine MotionScript::wait_then_request() {
    // Which motion is decided when the script starts; its values are read after the wait.
    const TransForm kind = transforms;
    switch (kind) {
    case TransForm::move:
    case TransForm::rotateTo:
    case TransForm::rotateBy:
    case TransForm::scale:
        break;
    default:
        co_return;
    }
    co_await engine::wait(waitTime);
    request(kind);
}

void MotionScript::request(TransForm kind) {
    engine::GameObject& self = game_object();
    const std::string_view ease = name_of(EaseType);
    const std::string_view loop = name_of(LoopType);
    switch (kind) {
    case TransForm::move:
        tween::move_to(self, {{"x", x}, {"y", y}, {"time", time}, {"delay", delay}, {"islocal", islocal},
                              {"easetype", ease}, {"looptype", loop}});
        break;
    case TransForm::rotateTo:
        tween::rotate_to(self, {{"z", z}, {"time", time}, {"delay", delay}, {"easetype", ease}, {"looptype", loop}});
        break;
    case TransForm::rotateBy:
        // The scenes give a rotate-by its speed in the `time` field.
        tween::rotate_by(self, {{"z", z}, {"speed", time}, {"delay", delay}, {"islocal", islocal},
                                {"easetype", ease}, {"looptype", loop}});
        break;
    case TransForm::scale:
        tween::scale_to(self, {{"scale", f_scale}, {"time", time}, {"delay", delay}, {"islocal", islocal},
                               {"easetype", ease}, {"looptype", loop}});
        break;
    }
}

}  // namespace mechanics
