// The motion script: once started, it waits `waitTime` seconds and then asks the tweening facility
// for one move, rotate-to, rotate-by or scale of its own object. Every motion-script class of the
// game derives from this one and adds nothing but its name (motion_scripts.hpp).
#pragma once

#include <optional>

#include "engine/behaviour.hpp"
#include "engine/math.hpp"
#include "engine/routine.hpp"

namespace mechanics {

class MotionScript : public engine::Behaviour {
public:
    // The scene sets these by the names of their values; the order is the scene editor's.
    enum class TransForm { move, rotateTo, rotateBy, scale };
    enum class looptype { loop, pingPong, none };
    enum class easetype { easeInBack, easeInOutBack, linear };

    // All set in the scene; a value left unset reads 0, false or the first value.
    float x = 0;
    float y = 0;
    float z = 0;
    float time = 0;
    float delay = 0;
    float waitTime = 0;
    engine::Vec3 f_scale{};
    bool islocal = false;
    looptype LoopType = looptype::loop;
    easetype EaseType = easetype::easeInBack;
    TransForm transforms = TransForm::move;

    void bind(engine::Binder& b) override;
    void on_start() override;

    // Where, in the world, a move that comes to rest is taking the object and when it begins to
    // move (game time), from the moment the script starts until the move has ended; nothing at
    // other times and for other motions.
    struct Heading {
        engine::Vec3 to;
        double moves_at;
    };
    std::optional<Heading> heading() const;

private:
    engine::Routine wait_then_request();
    void request(TransForm kind);

    double started_at_ = -1;
};

}  // namespace mechanics
