// The loading screen's two timed sequences, read from its row.
#include "shell/loading_bars.hpp"

#include "engine/runtime.hpp"

namespace shell {

using engine::wait;

namespace {

// A loading screen whose scene is not in the game (yet) brings the screen under it back from its
// start, rather than standing full for ever over a screen that no longer takes a press. (Only
// hiding the bar would not do: shown again, it would not start over.)
void lead_on(engine::Runtime& rt, std::string_view scene) {
    if (!rt.load_scene(scene)) rt.load_scene(rt.scene_name());
}

}  // namespace

loading_bar::loading_bar(const LoadingBarKind& kind) : SceneName(kind.scene), kind_(kind) {}

void loading_bar::bind(engine::Binder& b) {
    b.field("logo_sound", logo_sound);
    if (kind_.binds_advert_fields) b.field("Flag", Flag);
    if (kind_.binds_scene_name) b.field("SceneName", SceneName);
    if (kind_.binds_advert_fields) b.field("isSplashScene", isSplashScene);
}

void loading_bar::on_start() {
    rt().expect_scene(SceneName, engine::SceneExpected::next);
    start(logo());
    start(close_loadingbar());
}

engine::Routine loading_bar::logo() {
    co_await wait(0.5f);
    engine::play(logo_sound);
}

// The advertising service is reached through the engine's services; at the break after a recipe
// it shows an interstitial only where every condition for one holds, and the scene loads in the
// same frame whatever it does.
engine::Routine loading_bar::close_loadingbar() {
    const float load_at = isSplashScene ? kSplashLoadAt : kind_.load_at;
    if (kind_.first_wait > 0) co_await wait(kind_.first_wait);
    co_await wait(load_at - kind_.first_wait);
    if (kind_.binds_advert_fields && Flag && !isSplashScene) rt().services().recipe_finished();
    lead_on(rt(), SceneName);
}

}  // namespace shell
