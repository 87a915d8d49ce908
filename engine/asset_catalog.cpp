// Reading the picture and sound manifests.
#include "engine/asset_catalog.hpp"

#include <nlohmann/json.hpp>

#include "engine/scene_json.hpp"

namespace engine {

using nlohmann::json;

namespace {

// The manifest's JSON; nothing when there is none, with the fault noted when it cannot be used.
json read_manifest(const std::filesystem::path& file, std::vector<std::string>& errors) {
    // A missing manifest and an unusable one both come back as null JSON; only the unusable one
    // adds an error.
    if (!std::filesystem::exists(file)) return {};
    std::string text, problem;
    json j;
    // Parsing runs only if the read succeeded, so problem holds the message of whichever step
    // failed.
    if (!scene_json::read_file(file, text, problem) || !scene_json::parse(text, j, problem)) {
        errors.push_back(file.string() + ": " + problem);
        return {};
    }
    return j;
}

}  // namespace

// Each manifest is read on its own: a fault in one is noted in errors and the other still loads.
// The caller gets a catalog in every case, with the faulty part left empty.
AssetCatalog AssetCatalog::load(const std::filesystem::path& dir, std::vector<std::string>& errors) {
    AssetCatalog cat;
    auto art = dir / "art" / "manifest.json";
    if (json j = read_manifest(art, errors); !j.is_null()) {
        if (j.is_object() && j.contains("pictures") && j["pictures"].is_object()) {
            for (auto& [name, v] : j["pictures"].items()) cat.pictures.insert(name);
        } else {
            errors.push_back(art.string() + ": not a picture manifest");
        }
    }
    auto snd = dir / "sound" / "manifest.json";
    if (json j = read_manifest(snd, errors); !j.is_null()) {
        // The order of these tests matters: indexing by name throws on JSON that is not an object,
        // and would insert a null entry for an absent name.
        if (j.is_object() && j.contains("sounds") && j["sounds"].is_object()) {
            // A sound without a numeric "seconds" still counts as known and lasts 1 second:
            // {"seconds": 2.5} gives 2.5, {} gives 1.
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
