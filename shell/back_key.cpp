// The back key: close a dialog, else shut the settings panel, else go one screen back, else close
// the game.
#include "shell/back_key.hpp"

#include "engine/game_object.hpp"
#include "engine/runtime.hpp"
#include "shell/settings_panel.hpp"

namespace shell {

void back_key::bind(engine::Binder& b) {
    b.field("SceneName", SceneName);
    b.field("dialogs", dialogs);
    b.field("panel", panel);
    b.field("busy", busy);
}

void back_key::on_start() { rt().expect_scene(SceneName, engine::SceneExpected::at_press); }

void back_key::on_back() {
    for (engine::GameObject* o : busy)
        if (o && o->active()) return;
    for (engine::GameObject* o : dialogs)
        if (o && o->active()) return o->set_active(false);
    if (panel && panel->active()) {
        // Open and at rest, the closer takes a press: the key shuts the panel as that press would.
        // While the panel slides, its closer takes none, and the key waits for it too.
        setting_button* closer = panel->find_script<setting_button>();
        if (closer && panel->find_button() && panel->button().enabled) closer->fns();
        return;
    }
    if (SceneName.empty()) return rt().request_quit();
    rt().load_scene(SceneName);
}

}  // namespace shell
