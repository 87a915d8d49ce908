// The main menu's single-purpose controls: the control that silences this screen, the link to
// the publisher's other games, the shape that spins for ever, and the holder of the pop-ups.
#pragma once

#include <vector>

#include "engine/behaviour.hpp"

namespace shell {

// A press logs "ok" and switches off the listener of this scene's camera; the next scene's
// camera listens again. The button shows what is heard: the loudspeaker with its waves while this
// screen is heard, crossed out while it is quiet (by this button or by the settings panel's
// switch). It answers a press visibly: it squashes, and once it has made the screen quiet it
// stays dimmed, since nothing on this screen makes it listen again.
struct sound_off : engine::Behaviour {
    engine::SpriteRef heard;  // the picture while this screen is heard
    engine::SpriteRef quiet;  // the picture while it is quiet

    void bind(engine::Binder& b) override;
    void on_start() override;
    void on_update() override;
    void on_mouse_down() override;
    engine::Routine squash();

private:
    engine::ObjectRef camera{*this, "Main Camera"};
    void show_state();
};

// A press opens the publisher's store page.
struct more_game : engine::Behaviour {
    void on_mouse_down() override;
};

// Turns its object about the world's z axis, `Speed` degrees a second (negative: the other way).
struct Rectangle_rotate : engine::Behaviour {
    int Speed = 30;

    void bind(engine::Binder& b) override;
    void on_update() override;
};

// Keeps the scene's pop-ups in one place for the scene's authors; it does nothing with them.
struct popup_opened_close_coll : engine::Behaviour {
    std::vector<engine::GameObject*> popups;

    void bind(engine::Binder& b) override;
};

}  // namespace shell
