// The rate-us dialog's five stars: a tap on one fills it and the stars before it, with a little
// pop and a sparkle, so that the stars answer the finger that they invite. They only show the
// choice: the rating itself is given in the store, which the dialog's yellow button opens once a
// grown-up has passed the parental gate. Each opening of the dialog shows them empty again:
// nothing is filled in for the player.
//
// The stars are buttons laid on the card; each calls `tap` with its place, "1" to "5".
#pragma once

#include <string>
#include <vector>

#include "engine/actions.hpp"
#include "engine/behaviour.hpp"

namespace shell {

struct rate_us_stars : engine::Behaviour {
    std::vector<engine::GameObject*> stars;  // left to right
    engine::SpriteRef empty;
    engine::SpriteRef full;
    engine::AudioSource* sparkle = nullptr;

    void bind(engine::Binder& b) override;
    void on_enable() override;
    void tap(const std::string& place);
    // How many stars are filled.
    int filled() const { return filled_; }

private:
    void show();
    engine::Routine pop(engine::GameObject* star);
    int filled_ = 0;
};

}  // namespace shell
