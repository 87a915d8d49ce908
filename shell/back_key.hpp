// The way home by the back key (Escape on a desktop, a phone's back button): one screen back,
// recipe -> recipe list -> main menu, and on the main menu the game closes. A dialog that is open
// is closed first, then an open settings panel is shut (as its red cross shuts it); while the panel
// slides, and while a loading screen shows, the key does nothing (the loading screen takes
// every press, and this one too). The screen one back loads at the press, with no loading screen:
// it is built ahead once the screen shown has settled, so that the press frame only puts it in.
//
// A scene carries it on one object of its own:
//   "scripts": [{"class": "back_key", "fields": {"SceneName": "selection",
//                "dialogs": ["rate us dialog"], "panel": "settings_close", "busy": ["LoadingBar"]}}]
#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.hpp"

namespace shell {

class back_key final : public engine::Behaviour {
public:
    std::string SceneName;                       // the screen one back; empty closes the game
    std::vector<engine::GameObject*> dialogs;    // closed by the key while open
    engine::GameObject* panel = nullptr;         // the settings panel's closer: shown while it is open
    std::vector<engine::GameObject*> busy;       // while one is active the key does nothing

    void bind(engine::Binder& b) override;
    void on_start() override;
    void on_back() override;
};

}  // namespace shell
