/*
 * Its bound "leave" plays the click and loads SceneName, with no building ahead at start.
 */
#include "play/leave_play.hpp"

#include "engine/runtime.hpp"

void leave_play::bind(engine::Binder& b) {
    b.field("SceneName", SceneName);
    b.field("click", click);
    b.operation("leave", [this] { leave(); });
}

void leave_play::leave() {
    engine::play(click);
    rt().load_scene(SceneName);
}
