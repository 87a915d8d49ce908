// Scene files: the build order, loading a scene file into objects, and checking scenes.
//
// A scene is a JSON file in the scene folder; build.json there lists the scenes of the build in
// order (the position is the build index). A file that is malformed, names an unknown script
// class or field, or refers to an object that does not exist is refused with a message naming
// the file, the object and the field.
//
// Each scene file is read and parsed once per run: a scene that comes back is built from its
// parsed form, without reading its file again. A file that cannot be read or parsed is not kept,
// so it is tried (and its fault told) again the next time.
//
// The scenes that a built scene names in its `SceneName` fields, and the scenes that scripts say
// they will load (Runtime::expect_scene), are read and parsed ahead on worker threads
// (SceneReadingAhead), so that the frame that loads one only takes the parsed form. The scene that
// a loading screen leads to (SceneExpected::next) is also built ahead, a few steps a frame while
// the loading screen shows, so that the frame that loads it only puts its objects in. So are the
// scenes that a press loads at once (SceneExpected::at_press), after it and once the scene shown
// has settled. Any load takes the one it loads and drops the others.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/asset_catalog.hpp"
#include "engine/registry.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_builder.hpp"
#include "engine/scene_json.hpp"
#include "engine/scene_reading_ahead.hpp"

namespace engine {

class SceneLibrary final : public SceneProvider {
public:
    SceneLibrary(std::filesystem::path scene_dir, const ScriptRegistry& registry, const AssetCatalog* assets = nullptr);

    // Reads build.json. Returns false (with the faults in errors) when it cannot be used.
    bool load_build(std::vector<std::string>& errors);
    const std::vector<std::string>& build_order() const { return build_order_; }
    void set_build_order(std::vector<std::string> order) { build_order_ = std::move(order); }

    int build_index(std::string_view name) const override;
    std::string scene_name(int build_index) const override;
    bool exists(std::string_view name) const override;
    BuiltScene build(std::string_view name, Runtime& rt) override;
    // Reads the scene's file ahead and has its objects built, for its load to take.
    void expect(std::string_view name, SceneExpected when) override;
    // The scenes built ahead for a press at once; more are only read ahead.
    static constexpr std::size_t kMostForPress = 4;
    void work_ahead(Runtime& rt) override;
    // What work_ahead() builds in one frame, in the builder's steps (one object, or the fields of
    // one script, is a step): about 0.1 M instructions on the game's scenes.
    static constexpr int kStepsAFrame = 8;
    // The scene being built ahead, and whether it is all built (tests).
    const std::string* building_ahead() const { return ahead_ ? &ahead_->name : nullptr; }
    bool built_ahead() const { return ahead_ && ahead_->builder && ahead_->done; }
    // The scenes built ahead for a press, in the order asked, and whether one is all built (tests).
    std::vector<std::string> building_for_press() const;
    bool built_for_press(std::string_view name) const;
    const SceneReadingAhead& reading_ahead() const { return reading_ahead_; }
    // The scene's file is kept parsed, or being read ahead.
    bool known(std::string_view name) const { return parsed_.find(name) != parsed_.end() || reading_ahead_.reading(name); }

    // Builds a scene from JSON text (tests, tools). `file` names it in messages.
    BuiltScene build_from_text(std::string_view text, std::string_view file, std::string_view name, Runtime& rt) const;

    // Every fault of one scene: load errors, reference fields left unset, object names that its
    // scripts look up but it lacks, pictures and sounds that the assets lack.
    std::vector<std::string> check(std::string_view name, Runtime& scratch);
    std::filesystem::path file_of(std::string_view name) const;

private:
    // Starts reading and parsing the scene's file on a worker, unless it is kept parsed already.
    void read_ahead(std::string_view name);
    // Has the scene's objects built over the next frames (work_ahead), for its load to take. One
    // scene at a time: another one, or a load of another scene, drops it.
    void build_ahead(std::string_view name);
    // Has the scene's objects built by work_ahead() once the scene a loading screen leads to is
    // built and the platform is not reading pictures, for a press's load to take. A few such scenes
    // at a time (kMostForPress), built in the order asked; a load of any scene drops them all.
    void build_ahead_for_press(std::string_view name);
    // The scene built from its parsed form, parsing its file first if it was not yet.
    BuiltScene build_from_kept(std::string_view name, Runtime& rt);
    BuiltScene finish_building(SceneBuilder& builder);

    std::filesystem::path dir_;
    const ScriptRegistry* registry_;
    const AssetCatalog* assets_;
    std::vector<std::string> build_order_;
    std::map<std::string, scene_json::json, std::less<>> parsed_;  // by scene name
    SceneReadingAhead reading_ahead_;
    struct Ahead {
        std::string name;
        std::unique_ptr<SceneBuilder> builder;  // none until its file is parsed
        bool asked_this_frame = true;  // until the first work_ahead() after build_ahead()
        bool done = false;
    };
    // One frame's steps of building a scene ahead; false when it cannot be built ahead (its file
    // could not be read: its load reads it again and tells why).
    bool advance(Ahead& ahead, Runtime& rt);
    std::optional<Ahead> ahead_;  // the scene a loading screen leads to
    std::vector<Ahead> for_press_;
};

}  // namespace engine
