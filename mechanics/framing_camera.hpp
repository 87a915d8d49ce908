// The framing camera: the scene's main camera comes in close on the step that waits for the child,
// so that its tool, where the tool goes and the bowl or plate it goes to fill the portrait screen,
// and glides to the next framing when the step changes.
//
// Which tools wait is read from the scene the way the idle hint reads it (waiting_tools.hpp), for
// the tools that the idle hint lists. A step's framing holds every tool that waits (its pointer
// area and its pictures), each one's target (`idle_hint_step`'s `target`, with the tool carried
// there) and what the tool's `framing_step` adds (`with`: the cup, the plate, the bowl...); every
// other tool the child can still pick up stays in it too, and so does a tool on its way in, where
// it will stand. Once the step's work has begun (a pour plays), the camera comes in on the work:
// the target and `with`, without the place the tool came from. While a framed tool may still come
// back (the child lets it go and it returns to its place), the framing stays.
//
// It never moves while a finger is down, so a held tool stays under the finger and a press lands
// where the child sees it; it never shows more than the scene's own camera (its size as the scene
// sets it) nor past `room` (the kitchen's picture); it never cuts one of `never_cut` at an edge;
// and it keeps the framed things clear of the strips at the bottom and the top of the screen (the
// banner's, the settings button's row). While one of `whole_view_with` is active (the loading
// screen, the last flash) it shows the scene's own view.
#pragma once

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/behaviour.hpp"
#include "mechanics/framing.hpp"
#include "mechanics/waiting_tools.hpp"

namespace mechanics {

// What else a tool's step shows besides the tool and its target. Data only.
class framing_step final : public engine::Behaviour {
public:
    std::vector<engine::GameObject*> with;

    void bind(engine::Binder& b) override;
};

class framing_camera final : public engine::Behaviour {
public:
    engine::GameObject* hint = nullptr;  // the object with `idle_hint`, whose `steps` are the tools
    engine::GameObject* room = nullptr;  // the kitchen: the camera never shows past its picture
    std::vector<engine::GameObject*> whole_view_with;
    std::vector<engine::GameObject*> never_cut;  // the containers: in sight, they are in it whole
    float margin = 40;               // canvas pixels between a framed thing and the screen's side
    float keep_clear_bottom = 150;   // canvas pixels
    float keep_clear_top = 200;      // canvas pixels
    float closest = 0.6f;            // the smallest view, as a part of the scene's own
    float glide_seconds = 0.8f;

    void bind(engine::Binder& b) override;
    void on_start() override;
    void on_update() override;

    // The view the camera glides to (the one it shows once it has arrived).
    View goal() const { return glide_.goal(); }

private:
    View wanted();
    // The view for `area` that cuts none of `never_cut` at an edge.
    View uncut(Area area);
    // What the tools that wait, and every tool the child can still take, need on the screen; empty
    // when no tool waits.
    Area needed();
    // How far a tool is on its way to a place in the scene's view (coming in, lowered to where the
    // child takes it); nothing when it is not on its way there.
    std::optional<engine::Vec2> coming_in_by(const engine::GameObject& tool, const Area& scene) const;
    // The tool's step: the tool (its area `own`, `shift` away from where it stands now), its
    // target with the tool carried there, and its work.
    void add_step(Area& steps, const engine::GameObject& tool, const Area& own, engine::Vec2 shift, const Area& scene) const;
    // Where a motion script of the object is about to take it or taking it; nothing otherwise.
    std::optional<engine::Vec3> motion_heading(const engine::GameObject& obj) const;
    // The object's motion scripts, found once (and again if it gains a script).
    const std::vector<const class MotionScript*>& motions_of(const engine::GameObject& obj) const;
    // The tool's work: its target and what its framing_step adds.
    void add_work(Area& steps, const engine::GameObject& tool, const Area& scene) const;
    FreeScreen free_screen() const;
    void show(const View& v);

    View scene_view_;
    Area room_;
    Glide glide_;
    ToolStillness stillness_;
    std::vector<engine::GameObject*> framed_;  // the tools that waited last
    Area last_needs_;                          // what the last framing of a waiting step needed
    std::vector<bool> arriving_;               // by tool: on its way in, and not yet come in
    bool held_ = false;
    struct Motions {
        std::size_t scripts = 0;  // how many scripts the object had when they were looked through
        std::vector<const MotionScript*> list;
    };
    mutable std::unordered_map<const engine::GameObject*, Motions> motions_;
};

}  // namespace mechanics
