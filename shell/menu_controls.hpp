// The main menu's single-purpose controls: the control that silences this screen, the link to
// the publisher's other games, the shape that spins for ever, and the holder of the pop-ups.
#pragma once

#include <vector>

#include "engine/behaviour.hpp"

namespace shell {

// A press logs "ok" and switches off the listener of this scene's camera; the next scene's
// camera listens again. The button answers a press visibly: it squashes and stays dimmed while
// this screen is quiet.
struct sound_off : engine::Behaviour {
    void on_mouse_down() override;
    engine::Routine squash();

private:
    engine::ObjectRef camera{*this, "Main Camera"};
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
