// The large banner's request, hidden at once, and its three controls.
#include "ads/big_banner.hpp"

#include "ads/advertising.hpp"
#include "engine/runtime.hpp"

namespace ads {

// Loads a large banner out of sight and leaves showing it to the controls. on_start copies the id
// and the anchor before it calls RequestBanner, which passes both to the platform. The view is
// static and outlasts the script, whereas the registration is cleared only by the script it points
// to, so one that goes after its successor has started leaves the successor registered.
BigBanner::~BigBanner() {
    if (instance == this) instance = nullptr;
}

void BigBanner::bind(engine::Binder& b) {
    b.operation("RequestBanner", [this] { RequestBanner(); });
    b.operation("ShowBannerHigh", [this] { ShowBannerHigh(); });
    b.operation("HideBannerHigh", [this] { HideBannerHigh(); });
    b.operation("DestoryBannerHigh", [this] { DestoryBannerHigh(); });
}

void BigBanner::on_start() {
    const ads::AdsConfig& config = ads::advertising(rt()).config;
    BannerId = config.bigbanner_unit;
    adsPosition = config.bigbanner_position;
    instance = this;
    if (rt().get_setting("AdsStop") == 0) RequestBanner();
}

void BigBanner::RequestBanner() {
    ads::Advertising& advertising = ads::advertising(rt());
    if (!advertising.platform) return;
    BigBannerView = advertising.platform->create_banner(BannerId, ads::BannerSize::medium_rectangle, adsPosition);
    // The view outlives this scene: once this script has gone with it, its lines go nowhere.
    engine::Poster to_main = poster();
    // Handlers run on the platform's thread, so the finished line is moved into posted work and
    // logged on the main thread.
    auto log = [this, to_main](std::string line) { to_main.post([this, line = std::move(line)] { rt().log(line); }); };
    BigBannerView->subscribe({
        .loaded = [log] { log("HandleAdLoaded event received"); },
        .failed_to_load = [log](const ads::AdError& e) { log("HandleFailedToReceiveAd event received with message: " + e.message); },
        .closed = [log] { log("HandleAdClosed event received"); },
    });
    BigBannerView->load(advertising.config.request);
    // A loaded view appears by itself unless it has been hidden, hence the call right after load.
    BigBannerView->hide();
}

void BigBanner::ShowBannerHigh() {
    if (BigBannerView) BigBannerView->show();
}

void BigBanner::HideBannerHigh() {
    if (BigBannerView && rt().get_setting("AdsStop") == 0) BigBannerView->hide();
}

void BigBanner::DestoryBannerHigh() {
    if (BigBannerView) BigBannerView->destroy();
}

}  // namespace ads
