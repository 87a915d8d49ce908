// The field binder: one scene value per field a script names, checked for its kind.
#include "engine/field_binder.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/scene_builder.hpp"

namespace engine {

using scene_json::in_quotes;
using scene_json::json;

// Each field() overload looks its name up in the scene's values through take(), checks the kind of
// what it finds and writes the script's variable. A name the scene lacks leaves the variable as it
// was, so the value the script gave it stands. take() also notes the address of each value it
// finds in the list lent by the builder, which is emptied here for every new binder, so two
// binders must not use one list at the same time. finish() reports what is not in that list and
// therefore has to run after the script has named its fields.
FieldBinder::FieldBinder(SceneBuilder& builder, GameObject& object, const json* fields, std::function<std::string()> where,
                         std::vector<const json*>& taken)
    : b_(builder), o_(object), fields_(fields), where_(std::move(where)), taken_(taken) {
    taken_.clear();
}

void FieldBinder::field(std::string_view n, float& v) {
    // A whole number passes is_number() too, so 3 is as good as 3.0. The casts to void give both
    // branches the same type.
    if (auto* j = take(n)) j->is_number() ? void(v = j->get<float>()) : bad(n, "a number");
}

void FieldBinder::field(std::string_view n, int& v) {
    if (auto* j = take(n))
        if (!scene_json::read_int(*j, v)) bad(n, "a whole number");
}

void FieldBinder::field(std::string_view n, bool& v) {
    if (auto* j = take(n)) j->is_boolean() ? void(v = j->get<bool>()) : bad(n, "true or false");
}

void FieldBinder::field(std::string_view n, std::string& v) {
    const json* j = take(n);
    if (!j) return;
    if (!j->is_string()) return bad(n, "a text");
    v = j->get_ref<const std::string&>();
    // A scene to load by name: the checker sees that the build has it.
    if (scene_json::same(n, "SceneName") && !v.empty()) b_.note_scene_name(at_field(n)(), v);
}

void FieldBinder::field(std::string_view n, Vec3& v) {
    if (auto* j = take(n))
        if (!scene_json::read_vec3(*j, v, 0)) bad(n, "[x, y] or [x, y, z]");
}

void FieldBinder::field(std::string_view n, SpriteRef& v) {
    if (auto* j = take(n)) {
        if (!j->is_string()) return bad(n, "a picture name");
        v.image = j->get_ref<const std::string&>();
        // at_field() returns a callable holding this binder and a view of the name, so it may be
        // called only while both still exist.
        b_.check_picture(at_field(n), v.image);
    }
}

void FieldBinder::field(std::string_view n, GameObject*& v) {
    const json* j = take(n);
    // Unlike a plain value, a reference left out goes to unset(); an explicit null empties the
    // pointer without a fault.
    if (!j) return unset(n);
    if (j->is_null()) return void(v = nullptr);
    if (!j->is_string()) return bad(n, "an object name or null");
    const std::string& name = j->get_ref<const std::string&>();
    // Assigned before the check, so an unknown name leaves nullptr here and not an earlier object.
    v = b_.object_named(name);
    if (!v) b_.faults().add(at_field(n), "no object named " + in_quotes(name));
}

void FieldBinder::field(std::string_view n, std::vector<GameObject*>& v) {
    const json* j = take(n);
    if (!j) return;
    if (!j->is_array()) return bad(n, "an array of object names");
    // The scene's list replaces the script's, but only once it is known to be an array. Entries
    // that name no object are reported and skipped, so the result can be shorter than the scene's
    // list.
    v.clear();
    for (auto& e : *j) {
        GameObject* o = e.is_string() ? b_.object_named(e.get_ref<const std::string&>()) : nullptr;
        if (!o) b_.faults().add(at_field(n), "no object named " + e.dump());
        else v.push_back(o);
    }
}

void FieldBinder::field(std::string_view n, AudioSource*& v) {
    const json* j = take(n);
    if (!j) return unset(n);
    if (j->is_null()) return void(v = nullptr);
    if (!j->is_string()) return bad(n, "an audio source id, or \"object/id\"");
    std::string_view ref = j->get_ref<const std::string&>();
    GameObject* owner = &o_;
    std::string_view id = ref;
    // The last slash divides the two parts: "a/b/c" means source "c" of object "a/b". Without a
    // slash the source is looked for on the script's own object.
    if (auto slash = ref.rfind('/'); slash != std::string_view::npos) {
        owner = b_.object_named(ref.substr(0, slash));
        id = ref.substr(slash + 1);
        if (!owner) return b_.faults().add(at_field(n), "no object named " + in_quotes(ref.substr(0, slash)));
    }
    v = owner->find_audio(id);
    if (!v) b_.faults().add(at_field(n), "object " + in_quotes(owner->name()) + " has no audio source " + in_quotes(id));
}

void FieldBinder::finish() {
    if (!fields_) return;
    // Values are compared by address, not content, so two fields with equal values are still told
    // apart.
    for (auto& [k, v] : fields_->items())
        if (std::find(taken_.begin(), taken_.end(), &v) == taken_.end())
            b_.faults().add(where_, "unknown field " + in_quotes(k));
}

// Stores the position of the chosen text in `names`: with "Low" and "High", "High" gives 1. An
// unknown text and a value that is no text end in the same fault, and `index` keeps its value.
void FieldBinder::enum_field(std::string_view n, int& index, std::span<const std::string_view> names) {
    const json* j = take(n);
    if (!j) return;
    if (j->is_string()) {
        const std::string& chosen = j->get_ref<const std::string&>();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == chosen) return void(index = int(i));
    }
    std::string options;
    for (auto nm : names) options += (options.empty() ? "" : ", ") + in_quotes(nm);
    bad(n, "one of " + options);
}

const json* FieldBinder::take(std::string_view n) {
    if (!fields_) return nullptr;
    auto it = fields_->find(n);
    if (it == fields_->end()) return nullptr;
    // Noted before the caller checks the kind, so a value of the wrong kind is not reported again
    // as an unknown field.
    taken_.push_back(&*it);
    return &*it;
}

void FieldBinder::bad(std::string_view n, const std::string& expected) { b_.faults().add(at_field(n), "expected " + expected); }

void FieldBinder::unset(std::string_view n) {
    // Only the scene checker asks for every reference to be written out.
    if (b_.checking()) b_.faults().add(at_field(n), "is not set (write null if it is meant to be empty)");
}

}  // namespace engine
