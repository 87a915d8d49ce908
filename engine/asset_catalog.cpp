// Reading the picture and sound manifests.
#include "engine/asset_catalog.hpp"

#include <nlohmann/json.hpp>

#include "engine/scene_json.hpp"

namespace engine {

using nlohmann::json;

AssetCatalog AssetCatalog::load(const std::filesystem::path& dir, std::vector<std::string>& errors) {
    AssetCatalog cat;
    std::string text;
    auto art = dir / "art" / "manifest.json";
    if (scene_json::read_file(art, text)) {
        json j = json::parse(text, nullptr, false);
        if (j.is_object() && j.contains("pictures") && j["pictures"].is_object()) {
            for (auto& [name, v] : j["pictures"].items()) cat.pictures.insert(name);
        } else {
            errors.push_back(art.string() + ": not a picture manifest");
        }
    }
    auto snd = dir / "sound" / "manifest.json";
    if (scene_json::read_file(snd, text)) {
        json j = json::parse(text, nullptr, false);
        if (j.is_object() && j.contains("sounds") && j["sounds"].is_object()) {
            for (auto& [name, v] : j["sounds"].items())
                cat.sound_seconds[name] = v.is_object() && v.contains("seconds") && v["seconds"].is_number()
                                              ? v["seconds"].get<float>()
                                              : 1.0f;
        } else {
            errors.push_back(snd.string() + ": not a sound manifest");
        }
    }
    return cat;
}

}  // namespace engine
