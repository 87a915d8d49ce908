// Turns one scene file's JSON into objects, components and scripts, collecting every fault with the
// file, the object and the field. The scene library uses it; its parts for clips and script fields
// are clip_reader and field_binder.
//
// A scene can be built all at once or in steps spread over frames (ahead of its load): either way
// the same objects come out, in the same order, with the same faults.
#pragma once

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation.hpp"
#include "engine/asset_catalog.hpp"
#include "engine/name_index.hpp"
#include "engine/registry.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_json.hpp"

namespace engine {

class SceneBuilder {
public:
    // `checking` also reports what only the scene checker asks for (unset references, missing
    // lookups).
    SceneBuilder(std::string_view file, const ScriptRegistry& registry, const AssetCatalog* assets, Runtime& rt,
                 bool checking);

    // Parses the text once, then builds from the parsed form. Every fault, also of a kind the
    // reader does not foresee, comes back in the scene's errors; nothing is thrown.
    BuiltScene build(std::string_view text, std::string_view name);
    // Builds from a scene file already parsed (scene_json::parse).
    BuiltScene build_parsed(const scene_json::json& root, std::string_view name);

    // Building in steps: begin() with the parsed file (which must outlive the builder), advance()
    // a few steps at a time until it answers true, then finish(), which also does what is left.
    // A step reads the file's clips, or one object with its components and scripts, or binds one
    // script's fields or one button's clicks. The objects are not live until the runtime takes
    // them: building touches nothing of the runtime's state.
    void begin(const scene_json::json& root, std::string_view name);
    bool advance(int steps);
    BuiltScene finish();
    static constexpr int kAllSteps = std::numeric_limits<int>::max();

    // A scene has at most this many colliders: each pair of them is tested for an overlap.
    static constexpr int kMaxColliders = 1000;

    // For the field binder.
    scene_json::Faults& faults() { return faults_; }
    GameObject* object_named(std::string_view name) const;
    template <class Where>
    void check_picture(const Where& where, const std::string& image) {
        if (assets_ && assets_->lacks_picture(image)) faults_.add(where, "no picture named " + scene_json::in_quotes(image));
    }
    bool checking() const { return checking_; }
    // A field names a scene to load; the library checks it against the build.
    void note_scene_name(std::string where, std::string scene) { scene_names_.push_back({std::move(where), std::move(scene)}); }

    struct SceneNamed {
        std::string where, scene;
    };
    const std::vector<SceneNamed>& scene_names() const { return scene_names_; }

private:
    using json = scene_json::json;
    struct PendingScript {
        Behaviour* script;
        GameObject* object;
        const json* fields;
        std::string_view class_name;
    };
    struct PendingButton {
        GameObject* object;
        const json* on_click;
    };
    struct PendingObject {
        const json* j;
        GameObject* parent;
    };
    enum class Stage { header, objects, scripts, buttons, lookups, done };

    // An object, or a part of it (": sprite"), as a place in the file; put into words only when a
    // fault is told there. An audio source adds its id.
    struct ObjectPlace {
        const GameObject& object;
        std::string_view part = {};
        const std::string* id = nullptr;
        std::string operator()() const {
            std::string text = "object " + scene_json::in_quotes(object.name());
            text += part;
            if (id) text += " " + scene_json::in_quotes(*id);
            return text;
        }
    };

    // A script of an object as a place in the file ("object \"lid\": script Lid").
    struct ScriptPlace {
        const GameObject& object;
        std::string_view class_name;
        std::string operator()() const;
    };

    void step();
    void read_header();
    void end_objects();
    void read_clips(const json& clips);
    void read_object(const json& j, GameObject* parent);
    void read_sprite(GameObject& o, const json& j);
    void read_image(GameObject& o, const json& j);
    void read_mesh(GameObject& o, const json& j);
    void read_collider(GameObject& o, const json& j);
    void read_pointer_area(BoxCollider& c, const json& j, const ObjectPlace& where);
    void read_animation(GameObject& o, const json& j);
    void read_audio(GameObject& o, const json& j);
    void read_particles(GameObject& o, const json& j);
    void read_button(GameObject& o, const json& j);
    void read_script(GameObject& o, const json& j);
    void bind_script(const PendingScript& p);
    void bind_button(const PendingButton& pb);
    void check_lookups();

    const ScriptRegistry& registry_;
    const AssetCatalog* assets_;
    Runtime& rt_;
    bool checking_;
    BuiltScene out_;
    scene_json::Faults faults_;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
    NameIndex named_;  // every object, once all are read: fields and clicks name them
    std::vector<PendingScript> scripts_;
    std::vector<const json*> fields_taken_;  // the field binder's, kept between scripts
    std::vector<PendingButton> buttons_;
    int colliders_ = 0;
    std::vector<SceneNamed> scene_names_;
    const json* root_ = nullptr;
    Stage stage_ = Stage::done;
    std::vector<PendingObject> objects_to_read_;  // the next one last: parents before children, in file order
    std::size_t bound_ = 0;                        // scripts or buttons of the current stage bound so far
};

}  // namespace engine
