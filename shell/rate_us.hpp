// The rate-us dialog: opened and closed by its controls, and its store button remembers that the
// player has been sent to rate the game. The store listing itself is opened by the dialog
// manager's `RateUsFunc`, bound to the same button.
#pragma once

#include "engine/behaviour.hpp"

namespace shell {

struct RateUsScript : engine::Behaviour {
    engine::GameObject* RateUsPanel = nullptr;

    void bind(engine::Binder& b) override;
    void RateUsDialogueOpen();
    void RateUsDialogueClose();
};

struct RateUs : engine::Behaviour {
    void bind(engine::Binder& b) override;
    void GoingToStore();
};

}  // namespace shell
