// The rewarded button's click and its reward.
#include "ads/rewarded_button.hpp"

#include "ads/advertising.hpp"
#include "ads/watch_video.hpp"
#include "engine/game_object.hpp"

namespace ads {

// Turns a press of the object's own button into a request for a rewarded video. The operation
// bound by name and the listener added on start both run ShowRewardedVideoDialogue.
void RewCanvasAddition::bind(engine::Binder& b) {
    b.field("uIManager", uIManager);
    b.field("statemtnt", statemtnt);
    b.operation("ShowRewardedVideoDialogue", [this] { ShowRewardedVideoDialogue(); });
    b.operation("VideoWatches", [this] { VideoWatches(); });
}

void RewCanvasAddition::on_start() {
    my_button = &game_object().button();
    my_button->listeners.push_back([this] { ShowRewardedVideoDialogue(); });
}

void RewCanvasAddition::ShowRewardedVideoDialogue() {
    Advertising& run = advertising(rt());
    // Stored before the call, so the asker is known by the time a video can show.
    run.callBackObject = &game_object();
    if (run.watch_video) run.watch_video->CallRewardedAd();
}

}  // namespace ads
