/*
 * Announces the bound scene at start, then plays the click and loads it when "go" runs.
 */
#include "play/go_to_screen.hpp"

#include "engine/runtime.hpp"

void go_to_screen::bind(engine::Binder& b) {
    b.field("SceneName", SceneName);
    b.field("click", click);
    b.operation("go", [this] { go(); });
}

// Names the same scene go() loads, so SceneName should not change in between.
void go_to_screen::on_start() { rt().expect_scene(SceneName, engine::SceneExpected::at_press); }

void go_to_screen::go() {
    engine::play(click);
    rt().load_scene(SceneName);
}
