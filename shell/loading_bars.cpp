#include "shell/loading_bars.hpp"

#include "engine/runtime.hpp"

namespace shell {

using engine::wait;

namespace {

// The scenes that the loading screens without a SceneName field lead to.
constexpr std::string_view kMainMenu = "main menu";
constexpr std::string_view kRecipe2 = "selection_2_gameplay";
constexpr std::string_view kRecipe3 = "selection_3_gameplay";

engine::Routine logo_after_half_a_second(engine::AudioSource* logo_sound) {
    co_await wait(0.5f);
    engine::play(logo_sound);
}

// The advertising service is reached through the engine's services; it shows an interstitial
// only where every condition for one holds.
void show_interstitial(engine::Runtime& rt) { rt.services().show_interstitial(); }

void show_app_open_ad(engine::Runtime& rt) { rt.services().show_app_open_ad(); }

// A loading screen whose scene is not in the game (yet) brings the screen under it back from its
// start, rather than standing full for ever over a screen that no longer takes a press. (Only
// hiding the bar would not do: shown again, it would not start over.)
void lead_on(engine::Runtime& rt, std::string_view scene) {
    if (!rt.load_scene(scene)) rt.load_scene(rt.scene_name());
}

}  // namespace

// ---- loadingbar_for_main

void loadingbar_for_main::bind(engine::Binder& b) { b.field("logo_sound", logo_sound); }

void loadingbar_for_main::on_start() {
    rt().expect_scene(kMainMenu, engine::SceneExpected::next);
    start(logo());
    start(close_loadingbar());
}

engine::Routine loadingbar_for_main::logo() { return logo_after_half_a_second(logo_sound); }

engine::Routine loadingbar_for_main::close_loadingbar() {
    co_await wait(3.7f);
    lead_on(rt(), kMainMenu);
}

// ---- loadingbar_for_mainPage

void loadingbar_for_mainPage::bind(engine::Binder& b) {
    b.field("logo_sound", logo_sound);
    b.field("SceneName", SceneName);
}

void loadingbar_for_mainPage::on_start() {
    rt().expect_scene(SceneName, engine::SceneExpected::next);
    start(logo1());
    start(close_loadingbar1());
}

engine::Routine loadingbar_for_mainPage::logo1() { return logo_after_half_a_second(logo_sound); }

engine::Routine loadingbar_for_mainPage::close_loadingbar1() {
    co_await wait(3.5f);
    lead_on(rt(), SceneName);
}

// ---- loadingbar_for_scene_1

void loadingbar_for_scene_1::bind(engine::Binder& b) {
    b.field("logo_sound", logo_sound);
    b.field("Flag", Flag);
    b.field("SceneName", SceneName);
    b.field("isSplashScene", isSplashScene);
}

void loadingbar_for_scene_1::on_start() {
    rt().expect_scene(SceneName, engine::SceneExpected::next);
    start(logo1());
    start(close_loadingbar1());
}

engine::Routine loadingbar_for_scene_1::logo1() { return logo_after_half_a_second(logo_sound); }

engine::Routine loadingbar_for_scene_1::close_loadingbar1() {
    co_await wait(1.5f);
    if (Flag) show_interstitial(rt());
    if (isSplashScene) {
        co_await wait(2.5f);
        show_app_open_ad(rt());
    } else {
        co_await wait(2.0f);
    }
    lead_on(rt(), SceneName);
}

// ---- loadingbar_for_scene_2

void loadingbar_for_scene_2::bind(engine::Binder& b) { b.field("logo_sound", logo_sound); }

void loadingbar_for_scene_2::on_start() {
    rt().expect_scene(kRecipe2, engine::SceneExpected::next);
    start(logo2());
    start(close_loadingbar2());
}

engine::Routine loadingbar_for_scene_2::logo2() { return logo_after_half_a_second(logo_sound); }

engine::Routine loadingbar_for_scene_2::close_loadingbar2() {
    co_await wait(1.5f);
    show_interstitial(rt());
    co_await wait(2.0f);
    lead_on(rt(), kRecipe2);
}

// ---- loadingbar_for_scene_3

void loadingbar_for_scene_3::bind(engine::Binder& b) { b.field("logo_sound", logo_sound); }

void loadingbar_for_scene_3::on_start() {
    rt().expect_scene(kRecipe3, engine::SceneExpected::next);
    start(logo1());
    start(close_loadingbar1());
}

engine::Routine loadingbar_for_scene_3::logo1() { return logo_after_half_a_second(logo_sound); }

engine::Routine loadingbar_for_scene_3::close_loadingbar1() {
    co_await wait(1.5f);
    show_interstitial(rt());
    co_await wait(2.0f);
    lead_on(rt(), kRecipe3);
}

}  // namespace shell
