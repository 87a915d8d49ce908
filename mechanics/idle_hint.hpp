// Hints when a child does nothing: after a few seconds without a touch, a ghost hand shows what the
// step that waits for the child wants, on a loop, until the screen is touched again. It drags a
// see-through copy of the live tool to its target, presses a press target, or stirs a spoon in
// its bowl. Which tool is live is read from the scene every frame; the hint changes nothing but
// its own hand and ghost, so no step's state depends on it.
//
// A scene uses it with two scripts:
//   - `idle_hint_step` on each tool a child handles: where it goes (`target`), how (`gesture`:
//     "drag", "press" or "stir") and, optionally, the object whose animation controller turns on
//     when the tool has done its work (`done_with`, most often the tool itself: its pour), and the
//     step's own pointing hint for the tool, if it has one (`own_hint`: the tapping hand over the
//     pump). While that shows, the idle hint shows no second hand beside it: a press has nothing
//     more to show, and a drag or a stir is shown by the see-through tool alone. A stir's strokes
//     go out past both sides of the target's rub area, or as far as `across` says (world units to
//     either side of the target: a plate's or a bowl's half width, so that the strokes sweep it).
//   - `idle_hint` on the hint's hand picture, with the tools in the recipe's order (`steps`), the
//     ghost that the hand carries (`ghost`), and the seconds without a touch before it shows
//     (`idle_seconds`, 4 by default).
#pragma once

#include <vector>

#include "engine/behaviour.hpp"
#include "engine/math.hpp"
#include "mechanics/waiting_tools.hpp"

namespace mechanics {

enum class HintGesture { drag, press, stir };

// What the hint shows for one tool. Data only: it does nothing by itself.
class idle_hint_step final : public engine::Behaviour {
public:
    engine::GameObject* target = nullptr;
    HintGesture gesture = HintGesture::drag;
    engine::GameObject* done_with = nullptr;
    engine::GameObject* own_hint = nullptr;
    float across = 0;

    // The step's own pointing hint is on the screen: its object active, its picture (if it has one)
    // switched on.
    bool own_hint_shows() const;

    void bind(engine::Binder& b) override;
};

class idle_hint final : public engine::Behaviour {
public:
    std::vector<engine::GameObject*> steps;
    engine::GameObject* ghost = nullptr;
    float idle_seconds = 4;

    void bind(engine::Binder& b) override;
    void on_start() override;
    void on_update() override;

private:
    // A tool that has come in waits for the child when it is ready, on the screen, and a press
    // there reaches it (nothing lies over it: not the loading screen, not another tool).
    bool waits_for_child(engine::GameObject& tool);
    engine::GameObject* live_tool();
    void show(engine::GameObject& tool, const idle_hint_step& step, float t);
    void hide();

    ToolStillness stillness_;
    engine::Vec2 last_pointer_{};
    double quiet_since_ = 0;      // the last touch, or when the live tool began to wait
    engine::GameObject* live_ = nullptr;
    bool showing_ = false;
    engine::Vec3 hand_scale_{1, 1, 1};
};

}  // namespace mechanics
