// The loading screens that every change of scene goes through: one script over five rows, one row
// for each class name the scenes use (loadingbar_for_main ... loadingbar_for_scene_3). Each runs
// two timed sequences side by side from the moment it starts (the first time its object is active
// with the script enabled): the logo jingle at 0.5 s, and the close sequence that loads the next
// scene (at a recipe's end, saying first that the recipe is finished, which may show an
// interstitial). The loading bar never waits for an advert:
// advertising never holds up a change of scene. From its start it has the next scene read and
// built ahead, so that the frame that loads it only puts the scene's objects in.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/actions.hpp"
#include "engine/behaviour.hpp"

namespace shell {

// What tells one loading screen from another.
struct LoadingBarKind {
    std::string_view class_name;  // as the scenes name it
    std::string_view scene;       // where it leads; the scene's SceneName, where it binds one, starts so
    bool binds_scene_name;        // the scene may set SceneName
    bool binds_advert_fields;     // the scene may set Flag and isSplashScene
    // The close sequence waits in two steps, the first this long (0: in one), so that each load
    // comes on the frame it has always come on.
    float first_wait;
    float load_at;                // when it loads the next scene
};

// On the splash screen (isSplashScene) the load waits until 4.0 s.
inline constexpr float kSplashLoadAt = 4.0f;

// Only the bar at a recipe's end (loadingbar_for_scene_1 with Flag, in a recipe scene) says that a
// recipe has been finished, just before it loads the next screen: the break where an interstitial
// may show. The splash's bar (isSplashScene) and the recipe cards' bars ask for no advert: none
// on the way from launch to the first play, and none when a recipe starts (docs/ads.md).
inline constexpr std::array<LoadingBarKind, 5> kLoadingBars{{
    {"loadingbar_for_main", "main menu", false, false, 0, 3.7f},
    {"loadingbar_for_mainPage", "", true, false, 0, 3.5f},
    {"loadingbar_for_scene_1", "main menu", true, true, 1.5f, 3.5f},
    {"loadingbar_for_scene_2", "selection_2_gameplay", false, false, 1.5f, 3.5f},
    {"loadingbar_for_scene_3", "selection_3_gameplay", false, false, 1.5f, 3.5f},
}};

struct loading_bar final : engine::Behaviour {
    explicit loading_bar(const LoadingBarKind& kind);
    // The inert stand-in that answers a bar object without its script.
    loading_bar() : loading_bar(kLoadingBars[2]) {}

    engine::AudioSource* logo_sound = nullptr;
    bool Flag = true;
    std::string SceneName;
    bool isSplashScene = false;

    void bind(engine::Binder& b) override;
    void on_start() override;
    engine::Routine logo();
    engine::Routine close_loadingbar();

    // The factory of the registration for row `row` of kLoadingBars.
    template <std::size_t row>
    static std::unique_ptr<engine::Behaviour> make() {
        return std::make_unique<loading_bar>(kLoadingBars[row]);
    }

private:
    const LoadingBarKind& kind_;
};

}  // namespace shell
