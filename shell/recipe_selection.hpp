// The recipe pictures of the selection screen (selection_1_loadscene ... selection_3_loadscene,
// one script under three names): a press switches on the recipe's loading bar, enables its
// loading-bar script (which starts it) and clicks.
#pragma once

#include "engine/actions.hpp"
#include "engine/behaviour.hpp"
#include "engine/game_object.hpp"
#include "shell/loading_bars.hpp"

namespace shell {

class selection_loadscene final : public engine::Behaviour {
public:
    engine::AudioSource* click2_sound = nullptr;
    engine::GameObject* loadingbar = nullptr;

    void bind(engine::Binder& b) override {
        b.field("click2_sound", click2_sound);
        b.field("loadingbar", loadingbar);
    }

    // A loading bar already running is not started again: it starts once per scene.
    void on_mouse_down() override {
        engine::set_active(loadingbar, true);
        if (loadingbar) loadingbar->script<loading_bar>().set_enabled(true);
        engine::play(click2_sound);
    }
};

}  // namespace shell
