// What the advertising scripts stand on in a run: the advertising platform and the game's
// advertising configuration, set by the program before the first scene starts. Without a
// platform (a test that brings none) nothing is requested and every advert is missing.
#pragma once

#include "ads/ads_config.hpp"
#include "ads/platform/ad_platform.hpp"
#include "engine/runtime.hpp"

namespace ads {

struct Advertising final : engine::Extension {
    AdPlatform* platform = nullptr;
    AdsConfig config;

    void update(engine::Runtime&) override {}
    void forget(engine::GameObject&) override {}
};

inline Advertising& advertising(engine::Runtime& rt) { return rt.extension<Advertising>(); }

}  // namespace ads
