// The dialog manager's operations, in the order each dialog rule gives.
#include "ads/ads_ui_manager.hpp"

#include "ads/ads_master.hpp"
#include "ads/advertising.hpp"
#include "engine/actions.hpp"
#include "engine/runtime.hpp"
#include "parents/store_links.hpp"

namespace ads {

// Runs the advert dialogs by switching game objects on and off. The Show methods close whatever is
// open, activate the backdrop with one dialog and turn the listed colliders off; the click methods
// undo both. colliders_off_ remembers that state, so that on_update can restore the colliders when
// the backdrop goes away by another route.
void AdsUiManager::bind(engine::Binder& b) {
    b.field("dialogueObject", dialogueObject);
    b.field("videoConfirmationDialogue", videoConfirmationDialogue);
    b.field("noAdAvailableDialogue", noAdAvailableDialogue);
    b.field("noInternetConnectedDialogue", noInternetConnectedDialogue);
    b.field("collidersToSetOff", collidersToSetOff);
    b.operation("ShowRewVideoConfirmationDialogue",
                engine::Binder::ObjectOp([this](engine::GameObject* o) { ShowRewVideoConfirmationDialogue(o); }));
    b.operation("ShowNOAdAvaialableDialogue", [this] { ShowNOAdAvaialableDialogue(); });
    b.operation("ShowNoInternetAvailableDialogue", [this] { ShowNoInternetAvailableDialogue(); });
    b.operation("ClickOnWatchVideoBtn", [this] { ClickOnWatchVideoBtn(); });
    b.operation("ClickOnNoBtn", [this] { ClickOnNoBtn(); });
    b.operation("ClickOKOfNoInterNet", [this] { ClickOKOfNoInterNet(); });
    b.operation("ClickOKOfNoAdAvailable", [this] { ClickOKOfNoAdAvailable(); });
    b.operation("OffAllDialogues", [this] { OffAllDialogues(); });
    b.operation("TurnOffColliders", [this] { TurnOffColliders(); });
    b.operation("TurnONColliders", [this] { TurnONColliders(); });
    b.operation("RateUsFunc", [this] { RateUsFunc(); });
    b.operation("OpenRewardedVideoDialogue",
                engine::Binder::ObjectOp([this](engine::GameObject* o) { OpenRewardedVideoDialogue(o); }));
}

void AdsUiManager::on_update() {
    // Without the flag, every frame with no dialog open would switch the colliders on again.
    if (colliders_off_ && !engine::is_active(dialogueObject)) {
        OffAllDialogues();
        TurnONColliders();
    }
}

void AdsUiManager::OpenRewardedVideoDialogue(engine::GameObject* asking) {
    // service is null until the service has started; that case is answered in the same way as a
    // video that is not loaded.
    AdsMaster* service = advertising(rt()).service;
    if (service && service->HaseRewardedVideoAdLoaded()) ShowRewVideoConfirmationDialogue(asking);
    else ShowNOAdAvaialableDialogue();
}

void AdsUiManager::OffAllDialogues() {
    engine::set_active(dialogueObject, false);
    engine::set_active(videoConfirmationDialogue, false);
    engine::set_active(noAdAvailableDialogue, false);
    engine::set_active(noInternetConnectedDialogue, false);
}

void AdsUiManager::TurnOffColliders() {
    // Every entry must be a live object with a collider, since it is dereferenced here and in
    // TurnONColliders.
    for (engine::GameObject* o : collidersToSetOff) o->collider().enabled = false;
    colliders_off_ = true;
}

void AdsUiManager::TurnONColliders() {
    // Turns on each listed collider whatever its state before the dialog, so the list suits only
    // colliders that are on whenever no dialog is open.
    for (engine::GameObject* o : collidersToSetOff) o->collider().enabled = true;
    colliders_off_ = false;
}

void AdsUiManager::ShowRewVideoConfirmationDialogue(engine::GameObject* /*asking*/) {
    // Closing everything first keeps at most one dialog on the shared backdrop, also when one
    // dialog replaces another.
    OffAllDialogues();
    engine::set_active(dialogueObject, true);
    engine::set_active(videoConfirmationDialogue, true);
    TurnOffColliders();
}

void AdsUiManager::ShowNOAdAvaialableDialogue() {
    OffAllDialogues();
    // With the network reachable the player is told that there is no advert; without it the other
    // dialog takes over. That one turns the colliders off itself, so the call at the end then only
    // sets the same values again.
    if (rt().services().network_reachable()) {
        engine::set_active(dialogueObject, true);
        engine::set_active(noAdAvailableDialogue, true);
    } else {
        ShowNoInternetAvailableDialogue();
    }
    TurnOffColliders();
}

void AdsUiManager::ShowNoInternetAvailableDialogue() {
    OffAllDialogues();
    engine::set_active(dialogueObject, true);
    engine::set_active(noInternetConnectedDialogue, true);
    TurnOffColliders();
}

// Only closes the dialog and gives the colliders back; the video itself is asked for elsewhere.
void AdsUiManager::ClickOnWatchVideoBtn() {
    OffAllDialogues();
    TurnONColliders();
}

void AdsUiManager::close_and_give_colliders_back() {
    engine::set_active(dialogueObject, false);
    OffAllDialogues();
    TurnONColliders();
}

void AdsUiManager::ClickOnNoBtn() { close_and_give_colliders_back(); }

void AdsUiManager::ClickOKOfNoInterNet() { close_and_give_colliders_back(); }

void AdsUiManager::ClickOKOfNoAdAvailable() { close_and_give_colliders_back(); }

void AdsUiManager::RateUsFunc() { parents::open_store_listing(rt()); }

}  // namespace ads
