// The run's registered instances let go with their objects.
#include "ads/advertising.hpp"

#include "ads/ads_master.hpp"
#include "ads/ads_master_ids.hpp"
#include "ads/big_banner.hpp"
#include "ads/toast_message.hpp"
#include "ads/watch_video.hpp"
#include "engine/game_object.hpp"

namespace ads {

namespace {

// Clears the run's pointers when a game object goes. Each registered script is matched by the
// address of its object, so a newer instance on another object stays registered.
template <class Script>
void let_go_on(Script*& registered, const engine::GameObject& obj) {
    if (registered && &registered->game_object() == &obj) registered = nullptr;
}

}  // namespace

void Advertising::forget(engine::GameObject& obj) {
    if (service && &service->game_object() == &obj) {
        service = nullptr;
        // The handlers of these adverts capture the service's pointer, so they are released with
        // it; BigBannerView stays until the next large banner request replaces it.
        BannerHigh.reset();
        InterstitialHigh.reset();
        RewardedHigh.reset();
    }
    let_go_on(ids, obj);
    let_go_on(big_banner, obj);
    let_go_on(watch_video, obj);
    let_go_on(toast, obj);
    if (callBackObject == &obj) callBackObject = nullptr;
}

Advertising& advertising(engine::Runtime& rt) { return rt.extension<Advertising>(); }

}  // namespace ads
