// The rewarded-video button: its own button's click stores its object as the one that asked and
// goes through `WatchVideo` to the service; the reward comes back as "VideoWatches".
// `AdsMasterRewAds` is the base of rewarded buttons; its two operations do nothing.
#pragma once

#include "engine/behaviour.hpp"

namespace engine {
struct Button;
}

namespace ads {

struct AdsMasterRewAds : engine::Behaviour {
    virtual void Show_Mediation_Rewarded_Ad() {}
    virtual void GiveRewardToUser() {}
};

struct RewCanvasAddition : AdsMasterRewAds {
    engine::GameObject* uIManager = nullptr;  // set in the scene; not used by the script
    engine::GameObject* statemtnt = nullptr;  // set in the scene; not used by the script

    void bind(engine::Binder& b) override;
    void on_start() override;
    void ShowRewardedVideoDialogue();
    // The reward: nothing changes in the game.
    void VideoWatches() {}

private:
    engine::Button* my_button = nullptr;
};

}  // namespace ads
