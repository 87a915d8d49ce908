// The large banner's request, hidden at once, and its three controls.
#include "ads/big_banner.hpp"

#include "ads/advertising.hpp"
#include "engine/runtime.hpp"

namespace ads {

// Requests the large banner and keeps it hidden until it is asked for. on_start copies the unit id
// and the position from the configuration, registers this script as the run's latest, and requests
// the view unless AdsStop is set. The view itself lives in Advertising, so the show, hide and
// destroy operations look it up there on each call and do nothing when there is none.
void BigBanner::bind(engine::Binder& b) {
    b.operation("RequestBanner", [this] { RequestBanner(); });
    b.operation("ShowBannerHigh", [this] { ShowBannerHigh(); });
    b.operation("HideBannerHigh", [this] { HideBannerHigh(); });
    b.operation("DestoryBannerHigh", [this] { DestoryBannerHigh(); });
}

void BigBanner::on_start() {
    Advertising& run = advertising(rt());
    BannerId = run.config.bigbanner_unit;
    adsPosition = run.config.bigbanner_position;
    run.big_banner = this;
    if (rt().get_setting("AdsStop") == 0) RequestBanner();
}

void BigBanner::RequestBanner() {
    Advertising& run = advertising(rt());
    if (!run.platform) return;
    std::unique_ptr<ads::BannerView>& BigBannerView = run.BigBannerView;
    BigBannerView = run.platform->create_banner(BannerId, ads::BannerSize::medium_rectangle, adsPosition);
    // The view outlives this scene: once this script has gone with it, its lines go nowhere.
    engine::Poster to_main = poster();
    // Each handler keeps its own copy of log, and the line is moved into the posted work, so
    // nothing refers to the error once the handler has returned.
    auto log = [this, to_main](std::string line) { to_main.post([this, line = std::move(line)] { rt().log(line); }); };
    BigBannerView->subscribe({
        .loaded = [log] { log("HandleAdLoaded event received"); },
        .failed_to_load = [log](const ads::AdError& e) { log("HandleFailedToReceiveAd event received with message: " + e.message); },
        .closed = [log] { log("HandleAdClosed event received"); },
    });
    BigBannerView->load(run.config.request);
    BigBannerView->hide();
}

void BigBanner::ShowBannerHigh() {
    if (auto& BigBannerView = advertising(rt()).BigBannerView) BigBannerView->show();
}

void BigBanner::HideBannerHigh() {
    auto& BigBannerView = advertising(rt()).BigBannerView;
    if (BigBannerView && rt().get_setting("AdsStop") == 0) BigBannerView->hide();
}

void BigBanner::DestoryBannerHigh() {
    if (auto& BigBannerView = advertising(rt()).BigBannerView) BigBannerView->destroy();
}

}  // namespace ads
