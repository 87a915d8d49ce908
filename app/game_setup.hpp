// What every way of running the game needs: the built assets, the script registry and the
// scenes of the build.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ads/ads_config.hpp"
#include "engine/registry.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_library.hpp"
#include "platform/platform.hpp"

namespace app {

class GameSetup {
public:
    // The assets folder: `given` if set, else $SLIME_ASSET_DIR, else "assets" beside the program
    // (platform::program_folder, never the current folder); empty, with the reason in `error`,
    // when where the program is cannot be told.
    static std::filesystem::path find_assets(const std::string& given, std::string& error);

    // Reads the asset manifests and the build order. Returns false with a message when the game
    // cannot run from these assets.
    bool prepare(const std::filesystem::path& asset_dir, std::string& error);
    // Connects a runtime to the scenes, the sound lengths and the configuration.
    void attach(engine::Runtime& rt);

    const std::filesystem::path& asset_dir() const { return asset_dir_; }
    std::filesystem::path scene_dir() const { return asset_dir_ / "scenes"; }
    engine::SceneLibrary& library() { return *library_; }
    const engine::AssetCatalog& catalog() const { return catalog_; }
    // The built pictures and sounds as the window and the screenshots draw and play them.
    const platform::Assets& assets() const { return assets_; }
    const engine::ScriptRegistry& registry() const { return registry_; }
    // The game's configuration texts, from <assets>/config/game.json.
    const std::unordered_map<std::string, std::string>& game_config() const { return game_config_; }
    // The advertising configuration, from <assets>/config/ads.json.
    const ads::AdsConfig& ads_config() const { return ads_config_; }
    // Problems with the manifests and the configuration, worth a log line but not fatal.
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    void read_game_config();
    void read_ads_config();
    std::filesystem::path asset_dir_;
    engine::ScriptRegistry registry_;
    engine::AssetCatalog catalog_;
    platform::Assets assets_;
    std::unique_ptr<engine::SceneLibrary> library_;
    std::vector<std::string> warnings_;
    std::unordered_map<std::string, std::string> game_config_;
    ads::AdsConfig ads_config_;
};

}  // namespace app
