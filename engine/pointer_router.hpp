// Pointer routing and capture: presses, drags and releases, queued as they come and handed out in
// the frame's pointer phase. A press goes to the topmost user-interface button under the pointer,
// else to the topmost enabled collider of an active object; that object then has the pointer until
// the release, even if its collider is disabled meanwhile (it hears nothing while inactive). One
// pointer: a second press while one is held is ignored.
//
// A press lands on what the player saw there: the screen drawn before the frame. Two taps handled
// in one frame (a quick double tap, or a slow frame) were both aimed at that screen; when the first
// one's click has changed what lies under the second (it closed the dialog that the second was
// aimed at, or opened one over it), the second press is nobody's, up to its release, rather than
// pressing something the player never saw there.
#pragma once

#include <vector>

#include "engine/math.hpp"

namespace engine {

class Behaviour;
class GameObject;
struct BoxCollider;
struct Button;
struct Camera;

class PointerRouter {
public:
    explicit PointerRouter(Vec2 canvas);  // the canvas the pointer moves on, in pixels

    // Canvas pixels, origin bottom-left, y up; handed out in the next pointer phase.
    void down(Vec2 screen);
    void move(Vec2 screen);
    void up(Vec2 screen);

    Vec2 position() const { return position_; }
    bool held() const { return held_; }
    GameObject* target() const { return press_target_; }

    // The pointer phase: every queued event in order, then a drag for the held object when it had
    // no other event this frame. The indexes are the runtime's, in scene order; a press finds the
    // world point under it through the main camera among `cameras` as it is at that press.
    void deliver(const std::vector<Button*>& buttons, const std::vector<BoxCollider*>& colliders,
                 const std::vector<Camera*>& cameras);
    // What a press here would reach: a button, else the topmost enabled collider, else nullptr.
    GameObject* reaches(Vec2 screen, const std::vector<Button*>& buttons, const std::vector<BoxCollider*>& colliders,
                        const std::vector<Camera*>& cameras) const;
    // The topmost enabled collider whose pointer area holds this world point, else nullptr.
    GameObject* collider_at(Vec2 world, const std::vector<BoxCollider*>& colliders) const;
    // The object goes: it loses the pointer (a release later goes nowhere).
    void forget(const GameObject& obj);

private:
    enum class Op { down, move, up };
    struct Event {
        Op op;
        Vec2 at;
        // A press queued behind a release of the same frame: what it would have reached before any
        // handler of the frame ran, and whether that was looked up.
        bool aimed = false;
        GameObject* seen = nullptr;
    };
    void look_before_handlers(const std::vector<Button*>& buttons, const std::vector<BoxCollider*>& colliders,
                              const std::vector<Camera*>& cameras);
    GameObject* hit_button(Vec2 screen, const std::vector<Button*>& buttons) const;
    GameObject* hit_collider(Vec2 screen, const std::vector<BoxCollider*>& colliders,
                             const std::vector<Camera*>& cameras) const;
    void click(Button& button);
    static void tell(GameObject& o, void (Behaviour::*handler)());

    Vec2 canvas_;
    std::vector<Event> queue_, work_;
    Vec2 position_{};
    bool held_ = false;
    GameObject* press_target_ = nullptr;
    Button* pressed_button_ = nullptr;
};

}  // namespace engine
