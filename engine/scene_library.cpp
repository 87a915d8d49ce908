// The scenes of the build: the build order, and each scene's file read into objects or checked.
#include "engine/scene_library.hpp"

#include <algorithm>

#include "engine/scene_builder.hpp"
#include "engine/scene_json.hpp"

namespace engine {

using scene_json::json;
using scene_json::read_file;

SceneLibrary::SceneLibrary(std::filesystem::path scene_dir, const ScriptRegistry& registry, const AssetCatalog* assets)
    : dir_(std::move(scene_dir)), registry_(&registry), assets_(assets) {}

bool SceneLibrary::load_build(std::vector<std::string>& errors) {
    auto file = dir_ / "build.json";
    std::string text, problem;
    json j;
    if (!read_file(file, text, problem) || !scene_json::parse(text, j, problem)) {
        errors.push_back(file.string() + ": " + problem);
        return false;
    }
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        errors.push_back(file.string() + ": the build is {\"scenes\": [names in build order]}");
        return false;
    }
    build_order_.clear();
    for (auto& s : j["scenes"]) {
        if (!s.is_string()) {
            errors.push_back(file.string() + ": scene names are texts");
            return false;
        }
        build_order_.push_back(s.get<std::string>());
    }
    return true;
}

int SceneLibrary::build_index(std::string_view name) const {
    for (std::size_t i = 0; i < build_order_.size(); ++i)
        if (build_order_[i] == name) return int(i);
    return -1;
}

std::string SceneLibrary::scene_name(int index) const {
    if (index < 0 || std::size_t(index) >= build_order_.size()) return {};
    return build_order_[std::size_t(index)];
}

std::filesystem::path SceneLibrary::file_of(std::string_view name) const { return dir_ / (std::string(name) + ".json"); }

bool SceneLibrary::exists(std::string_view name) const {
    std::error_code ec;
    return !name.empty() && std::filesystem::is_regular_file(file_of(name), ec);
}

BuiltScene SceneLibrary::build(std::string_view name, Runtime& rt) {
    BuiltScene out = build_from_kept(name, rt);
    out.build_index = build_index(name);
    return out;
}

void SceneLibrary::expect(std::string_view name, SceneExpected when) {
    read_ahead(name);
    if (when == SceneExpected::next) build_ahead(name);
    else build_ahead_for_press(name);
}

void SceneLibrary::read_ahead(std::string_view name) {
    for (auto& [done, root] : reading_ahead_.take_finished()) parsed_.emplace(std::move(done), std::move(root));
    if (name.empty() || parsed_.find(name) != parsed_.end()) return;
    std::string kept_name(name);
    reading_ahead_.start(kept_name, file_of(name));
}

namespace {

// The scene of that name among those being built ahead, or their end.
auto named(auto& aheads, std::string_view name) {
    return std::find_if(aheads.begin(), aheads.end(), [&](const auto& a) { return a.name == name; });
}

}  // namespace

void SceneLibrary::build_ahead(std::string_view name) {
    if (ahead_ && ahead_->name == name) return;
    ahead_.reset();
    if (name.empty()) return;
    // A scene being built ahead for a press goes on from where it is.
    auto same = named(for_press_, name);
    if (same != for_press_.end()) {
        ahead_ = std::move(*same);
        for_press_.erase(same);
        return;
    }
    ahead_ = Ahead{std::string(name), nullptr};
}

void SceneLibrary::build_ahead_for_press(std::string_view name) {
    if (name.empty() || (ahead_ && ahead_->name == name) || for_press_.size() >= kMostForPress) return;
    if (named(for_press_, name) != for_press_.end()) return;
    for_press_.push_back(Ahead{std::string(name), nullptr});
}

std::vector<std::string> SceneLibrary::building_for_press() const {
    std::vector<std::string> names;
    for (const Ahead& a : for_press_) names.push_back(a.name);
    return names;
}

bool SceneLibrary::built_for_press(std::string_view name) const {
    auto a = named(for_press_, name);
    return a != for_press_.end() && a->builder && a->done;
}

void SceneLibrary::work_ahead(Runtime& rt) {
    // One scene a frame: the loading screen's first; the presses' once the window has read the
    // pictures the scene shows (its busiest frames) and nothing else is left to build.
    if (ahead_ && !ahead_->done) {
        if (!advance(*ahead_, rt)) ahead_.reset();
        return;
    }
    if (rt.pictures_loading()) return;
    for (auto a = for_press_.begin(); a != for_press_.end(); ++a) {
        if (a->done) continue;
        if (!advance(*a, rt)) for_press_.erase(a);
        return;
    }
}

bool SceneLibrary::advance(Ahead& ahead, Runtime& rt) {
    // Building starts in the frame after the one that asked: by then the worker has had a frame's
    // time to read the file. A run faster than real time (headless) waits for it, so that what is
    // built in which frame never depends on the worker's speed.
    if (ahead.asked_this_frame) {
        ahead.asked_this_frame = false;
        return true;
    }
    if (!ahead.builder) {
        auto kept = parsed_.find(ahead.name);
        if (kept == parsed_.end()) {
            auto root = reading_ahead_.take(ahead.name);
            if (!root) return false;
            kept = parsed_.emplace(ahead.name, std::move(*root)).first;
        }
        ahead.builder = std::make_unique<SceneBuilder>(file_of(ahead.name).string(), *registry_, assets_, rt, false);
        ahead.builder->begin(kept->second, ahead.name);
    }
    ahead.done = ahead.builder->advance(kStepsAFrame);
    return true;
}

BuiltScene SceneLibrary::build_from_kept(std::string_view name, Runtime& rt) {
    // A scene built ahead is taken (what is left of it built now); one of another scene is dropped.
    std::optional<Ahead> ahead = std::move(ahead_);
    ahead_.reset();
    std::vector<Ahead> for_press = std::move(for_press_);
    for_press_.clear();
    if (ahead && ahead->name == name && ahead->builder) return finish_building(*ahead->builder);
    for (Ahead& a : for_press)
        if (a.name == name && a.builder) return finish_building(*a.builder);
    auto file = file_of(name);
    auto kept = parsed_.find(name);
    if (kept == parsed_.end() && reading_ahead_.reading(name)) {
        if (auto root = reading_ahead_.take(name)) kept = parsed_.emplace(std::string(name), std::move(*root)).first;
    }
    if (kept == parsed_.end()) {
        std::string text, problem;
        if (!read_file(file, text, problem)) {
            BuiltScene out;
            out.name = std::string(name);
            out.errors.push_back(file.string() + ": " + problem);
            return out;
        }
        json root;
        // A file that does not parse is built from its text, which tells the fault as always.
        if (!scene_json::parse(text, root, problem)) return build_from_text(text, file.string(), name, rt);
        kept = parsed_.emplace(std::string(name), std::move(root)).first;
    }
    SceneBuilder builder(file.string(), *registry_, assets_, rt, false);
    builder.begin(kept->second, name);
    return finish_building(builder);
}

BuiltScene SceneLibrary::finish_building(SceneBuilder& builder) {
    BuiltScene out = builder.finish();
    // The scenes it can lead to are read while it plays.
    if (out.errors.empty())
        for (const auto& named : builder.scene_names()) read_ahead(named.scene);
    return out;
}

BuiltScene SceneLibrary::build_from_text(std::string_view text, std::string_view file, std::string_view name,
                                         Runtime& rt) const {
    SceneBuilder builder(file, *registry_, assets_, rt, false);
    return builder.build(text, name);
}

std::vector<std::string> SceneLibrary::check(std::string_view name, Runtime& scratch) {
    auto file = file_of(name);
    std::string text, problem;
    if (!read_file(file, text, problem)) return {file.string() + ": " + problem};
    SceneBuilder builder(file.string(), *registry_, assets_, scratch, true);
    BuiltScene out = builder.build(text, name);
    // A typo in a scene to load would otherwise show only in play, as a loading bar that stays put.
    for (const auto& named : builder.scene_names())
        if (build_index(named.scene) < 0)
            out.errors.push_back(file.string() + ": " + named.where + ": no scene named " + scene_json::in_quotes(named.scene) +
                                 " in the build");
    return out.errors;
}

}  // namespace engine
