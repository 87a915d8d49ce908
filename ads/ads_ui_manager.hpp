// The dialog manager: the advert dialogs (confirm watching a video, no advert available, no
// internet), at most one open at a time, with the scene's listed touch colliders switched off
// while one is open; and the rate-us dialog's way to the game's store listing.
#pragma once

#include <vector>

#include "engine/behaviour.hpp"

namespace ads {

struct AdsUiManager : engine::Behaviour {
    engine::GameObject* dialogueObject = nullptr;  // the backdrop of every dialog
    engine::GameObject* videoConfirmationDialogue = nullptr;
    engine::GameObject* noAdAvailableDialogue = nullptr;
    engine::GameObject* noInternetConnectedDialogue = nullptr;
    std::vector<engine::GameObject*> collidersToSetOff;

    void bind(engine::Binder& b) override;
    // A dialog closed by other means than its buttons (the back key) gives the colliders back.
    void on_update() override;

    // The rewarded video's way in: the confirmation dialog when a video is loaded, else the
    // dialog that says there is none (or that there is no internet), so that a press on the
    // rewarded button always answers.
    void OpenRewardedVideoDialogue(engine::GameObject* asking);

    void ShowRewVideoConfirmationDialogue(engine::GameObject* asking);
    void ShowNOAdAvaialableDialogue();
    void ShowNoInternetAvailableDialogue();
    void ClickOnWatchVideoBtn();
    void ClickOnNoBtn();
    void ClickOKOfNoInterNet();
    void ClickOKOfNoAdAvailable();
    void OffAllDialogues();
    void TurnOffColliders();
    void TurnONColliders();
    void RateUsFunc();

private:
    void close_and_give_colliders_back();
    bool colliders_off_ = false;
};

}  // namespace ads
