// The camera button of the play scene: a photo of the slime on its mat, with its toppings, goes
// into the child's gallery. The screen flashes white with the shutter's click, and once the
// photo is safe it shows for a moment, shrinking away into the camera button.
#pragma once

#include "engine/actions.hpp"
#include "engine/behaviour.hpp"

struct take_photo : engine::Behaviour {
    // The part of the screen in the photo, in canvas pixels (its bottom-left corner and size).
    float x = 40, y = 380, width = 1000, height = 1000;
    engine::GameObject* flash = nullptr;    // a white sheet over the screen
    engine::GameObject* preview = nullptr;        // a white frame that shows the photo just kept...
    engine::GameObject* preview_photo = nullptr;  // ...in this picture of it
    engine::AudioSource* shutter = nullptr;

    void bind(engine::Binder& b) override;
    void on_update() override;
    void snap();

private:
    double ready_at_ = 0;      // a second press this soon after a photo takes none
    int waiting_for_ = -1;     // the album's count of kept photos that the last press waits for
    double flash_from_ = -1, shown_from_ = -1;
};
