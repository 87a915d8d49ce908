// The large banner (a medium rectangle): loaded hidden when its scene starts and shown only when
// a control asks. Its handlers only log; a failure is not retried until a scene with a large
// banner starts again.
#pragma once

#include <string>

#include "ads/platform/ad_platform.hpp"
#include "engine/behaviour.hpp"

namespace ads {

struct BigBanner : engine::Behaviour {
    std::string BannerId;  // from the advertising configuration
    ads::AdPosition adsPosition = ads::AdPosition::center;

    void bind(engine::Binder& b) override;
    void on_start() override;
    void RequestBanner();
    void ShowBannerHigh();
    void HideBannerHigh();
    void DestoryBannerHigh();
};

}  // namespace ads
