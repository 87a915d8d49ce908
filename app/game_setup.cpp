// Finding and reading the built assets.
#include "app/game_setup.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ads/advertising.hpp"
#include "ads/platform/ad_layout.hpp"
#include "game/scripts.hpp"

namespace app {

// Finds the built assets, reads them once and hands the results to a runtime. prepare fills the
// registry, catalog, scene library and configuration texts, and attach passes them on, so attach
// needs a prepare that returned true. Missing scenes or an unusable build order stop it with an
// error, while lesser problems gather in warnings_ for the run to log.
std::filesystem::path GameSetup::find_assets(const std::string& given, std::string& error) {
    if (!given.empty()) return given;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("SLIME_ASSET_DIR"); env && *env) return env;
    // Beside the program, never in the current folder.
    std::string why;
    std::filesystem::path folder = platform::program_folder(why);
    if (folder.empty()) error = "the assets are beside the program, and where the program is cannot be told: " + why +
                                " (pass --assets DIR)";
    return folder.empty() ? folder : folder / "assets";
}

bool GameSetup::prepare(const std::filesystem::path& asset_dir, std::string& error) {
    asset_dir_ = asset_dir;
    game::register_scripts(registry_);
    for (const std::string& name : registry_.refused())
        warnings_.push_back("two script classes are registered as \"" + name + "\"; the first one is kept");
    // With an error code the check does not throw: a folder that cannot be examined is treated as
    // missing.
    std::error_code ec;
    if (!std::filesystem::is_directory(scene_dir(), ec)) {
        error = "no scenes in " + scene_dir().string() + " (build the game first, or pass --assets DIR)";
        return false;
    }
    // One reading of the manifests, for the window, the screenshots and the scene reader alike; the
    // art gallery's name labels are pictures too, made beside the art.
    assets_ = platform::load_assets(asset_dir_, warnings_);
    catalog_ = assets_.catalog();
    // The library is given the addresses of members, so the scripts are registered and the catalog
    // filled before this, and the setup must stay where it is while the library is in use.
    library_ = std::make_unique<engine::SceneLibrary>(scene_dir(), registry_, &catalog_);
    std::vector<std::string> errors;
    if (!library_->load_build(errors)) {
        error = errors.empty() ? "the build order cannot be read" : errors.front();
        return false;
    }
    if (library_->build_order().empty()) {
        error = "the build order lists no scenes";
        return false;
    }
    read_game_config();
    read_ads_config();
    return true;
}

void GameSetup::read_ads_config() {
    auto file = asset_dir_ / "config" / "ads.json";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        warnings_.push_back(file.string() + " cannot be read; no advert has an id");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> problems;
    ads_config_ = ads::parse_ads_config(text.str(), problems);
    for (auto& p : problems) warnings_.push_back(file.string() + ": " + p);
}

void GameSetup::read_game_config() {
    auto file = asset_dir_ / "config" / "game.json";
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, broken JSON gives a discarded value, which is not an object, so the
    // next test catches it too.
    auto j = nlohmann::json::parse(text.str(), nullptr, false);
    if (!j.is_object()) {
        warnings_.push_back(file.string() + ": not a JSON object of texts");
        return;
    }
    for (auto& [k, v] : j.items()) {
        // For example, {"a": "x", "b": 3, "note": 5} stores a, warns about b and passes over note
        // in silence.
        if (v.is_string()) game_config_[k] = v.get<std::string>();
        else if (k != "note") warnings_.push_back(file.string() + ": \"" + k + "\" is not a text");
    }
}

void GameSetup::attach(engine::Runtime& rt) {
    // The runtime gets a plain pointer; the setup keeps ownership of the library and must outlive
    // the runtime's use of it.
    rt.set_scene_provider(library_.get());
    rt.share_picture_shapes(catalog_.picture_shapes);
    rt.set_game_config(game_config_);
    ads::advertising(rt).config = ads_config_;
    // The banner's strip is the system's: no press reaches it.
    ads::CanvasRect strip = ads::banner_strip(ads_config_.banner_position, rt.screen_size().x, rt.screen_size().y);
    // Heights count up from the bottom edge. On a screen 1920 high, a strip at y 0 with height 150
    // covers the bottom 150; one at y 1770 reaches 1920 and covers the top 150. A strip touching
    // neither edge sets nothing.
    if (strip.y <= 0) rt.services().covered_bottom = strip.h;
    else if (strip.y + strip.h >= rt.screen_size().y) rt.services().covered_top = strip.h;
}

}  // namespace app
