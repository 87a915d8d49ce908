// Routing the pointer to buttons and colliders.
#include "engine/pointer_router.hpp"

#include <cmath>
#include <limits>

#include "engine/camera_view.hpp"
#include "engine/game_object.hpp"
#include "engine/geometry.hpp"

namespace engine {

// Replays queued pointer events against the scene and turns them into button clicks and script
// handler calls. down(), move() and up() only append to queue_; deliver() takes the batch and
// walks it in order. A press captures either a button or a collider's object, never both, and the
// release goes to whichever was captured, wherever the pointer is by then. Hit tests read the
// scene as it is at that event, so handlers run earlier in the batch can change what a later press
// finds.
PointerRouter::PointerRouter(Vec2 canvas) : canvas_(canvas) {
    queue_.reserve(32);
    work_.reserve(32);
}

void PointerRouter::down(Vec2 screen) { queue_.push_back({Op::down, screen}); }
void PointerRouter::move(Vec2 screen) { queue_.push_back({Op::move, screen}); }
void PointerRouter::up(Vec2 screen) { queue_.push_back({Op::up, screen}); }

void PointerRouter::tell(GameObject& o, void (Behaviour::*handler)()) {
    if (!o.active()) return;
    // By index: a handler may add a script to its own object.
    for (std::size_t k = 0; k < o.scripts().size(); ++k)
        if (o.scripts()[k]->enabled() && o.active()) (o.scripts()[k].get()->*handler)();
}

// Only a release runs handlers before a later press of the same frame (a second press while one is
// held is ignored), so only the presses behind a release are looked up before the frame's handlers.
void PointerRouter::look_before_handlers(const std::vector<Button*>& buttons, const std::vector<BoxCollider*>& colliders,
                                         const std::vector<Camera*>& cameras) {
    // With down, up, down queued, only the third event is marked.
    bool after_release = false;
    for (Event& ev : work_) {
        if (ev.op == Op::up) after_release = true;
        if (ev.op != Op::down || !after_release) continue;
        // Kept apart from seen, because nullptr there is a real answer: the press was aimed at
        // empty screen.
        ev.aimed = true;
        ev.seen = reaches(ev.at, buttons, colliders, cameras);
    }
}

void PointerRouter::deliver(const std::vector<Button*>& buttons, const std::vector<BoxCollider*>& colliders,
                            const std::vector<Camera*>& cameras) {
    // Events queued by a handler during delivery land in queue_ and wait for the next call, so the
    // loop's vector never grows under it.
    work_.swap(queue_);
    if (work_.size() > 1) look_before_handlers(buttons, colliders, cameras);
    bool target_had_event = false;
    for (const Event& ev : work_) {
        position_ = ev.at;
        switch (ev.op) {
        case Op::move:
            break;
        case Op::down: {
            if (held_) break;  // one pointer only
            // Set before the hit test: a press that reaches nothing still holds the pointer until
            // its release.
            held_ = true;
            GameObject* button = hit_button(ev.at, buttons);
            GameObject* collider = button ? nullptr : hit_collider(ev.at, colliders, cameras);
            // The screen changed under this press since it was drawn: the press is nobody's.
            if (ev.aimed && (button ? button : collider) != ev.seen) break;
            if (button) {
                Button& b = *button->find_button();
                pressed_button_ = &b;
                // A disabled button still captures the press, shielding what lies beneath, but its
                // release will not click.
                b.pressed = b.enabled && b.interactable;
                break;
            }
            press_target_ = collider;
            if (press_target_) {
                target_had_event = true;
                tell(*press_target_, &Behaviour::on_mouse_down);
            }
            break;
        }
        case Op::up:
            if (!held_) break;
            held_ = false;
            if (pressed_button_) {
                Button& b = *pressed_button_;
                // Capture is dropped before the click runs, so its handlers find the pointer
                // already free.
                pressed_button_ = nullptr;
                bool was_pressed = b.pressed;
                b.pressed = false;
                GameObject& o = b.game_object();
                // Only the release point counts: sliding off the button and back still clicks,
                // while letting go over another button on top does not.
                if (was_pressed && o.active() && b.enabled && b.interactable && hit_button(ev.at, buttons) == &o) click(b);
            }
            if (press_target_) {
                GameObject* target = press_target_;
                press_target_ = nullptr;
                target_had_event = true;
                tell(*target, &Behaviour::on_mouse_up);
            }
            break;
        }
    }
    work_.clear();
    // Needs no move event, so a pointer held still drags too; the call that delivers the press
    // sends none.
    if (held_ && press_target_ && !target_had_event) tell(*press_target_, &Behaviour::on_mouse_drag);
}

GameObject* PointerRouter::reaches(Vec2 screen, const std::vector<Button*>& buttons,
                                   const std::vector<BoxCollider*>& colliders, const std::vector<Camera*>& cameras) const {
    if (GameObject* button = hit_button(screen, buttons)) return button;
    return hit_collider(screen, colliders, cameras);
}

// held_ stays set, so new presses are ignored until the release. Call this while a captured button
// still exists, since its object is read through it.
void PointerRouter::forget(const GameObject& obj) {
    if (press_target_ == &obj) press_target_ = nullptr;
    if (pressed_button_ && &pressed_button_->game_object() == &obj) pressed_button_ = nullptr;
}

GameObject* PointerRouter::hit_button(Vec2 p, const std::vector<Button*>& buttons) const {
    // Later in the scene is on top.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        GameObject& o = (*it)->game_object();
        const UiRect* ui = o.find_ui();
        if (!o.active() || !ui) continue;
        Vec3 c = o.transform().position();
        Vec3 s = o.transform().lossy_scale();
        // The absolute value keeps mirrored objects pressable: width 200 at scale -0.5 gives a
        // half width of 50. Rotation is not considered.
        float hw = std::fabs(ui->size.x * s.x) * 0.5f, hh = std::fabs(ui->size.y * s.y) * 0.5f;
        if (std::fabs(p.x - c.x) <= hw && std::fabs(p.y - c.y) <= hh) return &o;
    }
    return nullptr;
}

GameObject* PointerRouter::hit_collider(Vec2 screen, const std::vector<BoxCollider*>& colliders,
                                        const std::vector<Camera*>& cameras) const {
    // Buttons are tested in canvas pixels, but colliders lie in the world, so the point is
    // converted first.
    Vec3 w = CameraView::of(CameraView::main_camera(cameras), canvas_).to_world({screen.x, screen.y, 0});
    return collider_at({w.x, w.y}, colliders);
}

GameObject* PointerRouter::collider_at(Vec2 w, const std::vector<BoxCollider*>& colliders) const {
    GameObject* best = nullptr;
    int best_order = std::numeric_limits<int>::min();
    float best_z = 0;
    for (BoxCollider* c : colliders) {
        GameObject& o = c->game_object();
        if (!c->enabled || !o.active()) continue;
        if (!contains(pointer_box(*c), {w.x, w.y})) continue;
        const SpriteRenderer* sprite = o.find_sprite();
        // A press_order that is set wins even when it is 0 and the sprite's order is 5.
        int order = c->press_order ? *c->press_order : (sprite ? sprite->sorting_order : 0);
        float z = o.transform().position().z;
        // The higher order, then the one nearer the camera, then the later one.
        if (!best || order > best_order || (order == best_order && z <= best_z)) {
            // At equal order, depths 3, 1, 1 in list order pick the third collider.
            best = &o;
            best_order = order;
            best_z = z;
        }
    }
    return best;
}

// The on_click bindings run before the listeners, and a listener added by either runs within this
// same click.
void PointerRouter::click(Button& button) {
    // By index: a click may add listeners.
    for (std::size_t i = 0; i < button.on_click.size(); ++i) {
        const ClickBinding& c = button.on_click[i];
        if (c.target) c.target->call_operation(c.operation, c.object_arg, c.text_arg);
    }
    for (std::size_t i = 0; i < button.listeners.size(); ++i) button.listeners[i]();
}

}  // namespace engine
