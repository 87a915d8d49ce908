// Reads a scene's values into one script's fields: the script's bind() names each field, and the
// binder takes the value of that name from the script's "fields" in the scene, checks its kind and
// resolves the names of objects and audio sources. A value the script does not name is a fault.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/binder.hpp"
#include "engine/scene_json.hpp"

namespace engine {

class SceneBuilder;
class GameObject;

class FieldBinder final : public Binder {
public:
    // `fields` may be nullptr (the scene sets none); `where` names the script in messages, put into
    // words only when a fault is told. `taken` is room for what the binder notes, lent by the
    // builder so that binding a script allocates nothing of its own.
    FieldBinder(SceneBuilder& builder, GameObject& object, const scene_json::json* fields,
                std::function<std::string()> where, std::vector<const scene_json::json*>& taken);

    void field(std::string_view n, float& v) override;
    void field(std::string_view n, int& v) override;
    void field(std::string_view n, bool& v) override;
    void field(std::string_view n, std::string& v) override;
    void field(std::string_view n, Vec3& v) override;
    void field(std::string_view n, SpriteRef& v) override;
    void field(std::string_view n, GameObject*& v) override;
    void field(std::string_view n, std::vector<GameObject*>& v) override;
    void field(std::string_view n, AudioSource*& v) override;

    // Reports the values that no field took.
    void finish();

protected:
    void enum_field(std::string_view n, int& index, std::span<const std::string_view> names) override;

private:
    const scene_json::json* take(std::string_view n);
    void bad(std::string_view n, const std::string& expected);
    void unset(std::string_view n);
    // The place of a field, as a text maker for Faults::add.
    auto at_field(std::string_view n) const {
        return [this, n] { return where_() + ": field " + scene_json::in_quotes(n); };
    }

    SceneBuilder& b_;
    GameObject& o_;
    const scene_json::json* fields_;
    std::function<std::string()> where_;
    std::vector<const scene_json::json*>& taken_;  // the values of `fields_` that a field took
};

}  // namespace engine
