// Finding and reading the built assets.
#include "app/game_setup.hpp"

#include <cstdlib>

#include "game/scripts.hpp"

namespace app {

std::filesystem::path GameSetup::find_assets(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("SLIME_ASSET_DIR"); env && *env) return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path() / "assets";
    return "assets";
}

bool GameSetup::prepare(const std::filesystem::path& asset_dir, std::string& error) {
    asset_dir_ = asset_dir;
    game::register_scripts(registry_);
    std::error_code ec;
    if (!std::filesystem::is_directory(scene_dir(), ec)) {
        error = "no scenes in " + scene_dir().string() + " (build the game first, or pass --assets DIR)";
        return false;
    }
    catalog_ = engine::AssetCatalog::load(asset_dir_, warnings_);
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
    return true;
}

void GameSetup::attach(engine::Runtime& rt) {
    rt.set_scene_provider(library_.get());
    rt.set_clip_lengths(catalog_.sound_seconds);
}

}  // namespace app
