// A gentle music loop under the menus and the recipes. The object that carries it survives scene
// changes, so the tune goes on from screen to screen instead of starting again; the copy that a
// later screen brings along goes at once. The sound switch silences it with everything else (the
// listener's volume), and so does the quiet button for its screen.
#pragma once

#include "engine/behaviour.hpp"

namespace shell {

class background_music final : public engine::Behaviour {
public:
    engine::AudioSource* music = nullptr;  // a loop, at a lower volume than the effects

    void bind(engine::Binder& b) override;
    void on_start() override;
};

}  // namespace shell
