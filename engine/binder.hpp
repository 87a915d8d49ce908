// How a script tells the scene loader which of its members the scene sets, and which of its
// operations can be called by name (button clicks, delayed calls, messages).
//
//     void bind(engine::Binder& b) override {
//         b.field("pick_up_tool", pick_up_tool);
//         b.field("LoadingBar", LoadingBar);
//         b.operation("fns", [this] { fns(); });
//     }
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math.hpp"

namespace engine {

class GameObject;
class AudioSource;

// A picture chosen in the scene for a script field (a sprite to swap in).
struct SpriteRef {
    std::string image;
};

class Binder {
public:
    virtual ~Binder() = default;

    virtual void field(std::string_view name, float& v) = 0;
    virtual void field(std::string_view name, int& v) = 0;
    virtual void field(std::string_view name, bool& v) = 0;
    virtual void field(std::string_view name, std::string& v) = 0;
    virtual void field(std::string_view name, Vec3& v) = 0;
    virtual void field(std::string_view name, GameObject*& v) = 0;
    virtual void field(std::string_view name, AudioSource*& v) = 0;
    virtual void field(std::string_view name, SpriteRef& v) = 0;
    virtual void field(std::string_view name, std::vector<GameObject*>& v) = 0;

    // An enumeration set in the scene by the name of its value.
    template <class E>
    void enumeration(std::string_view name, E& v, std::initializer_list<std::pair<std::string_view, E>> values) {
        // The names on the stack: every script binds its fields at each build of its scene.
        std::array<std::string_view, kNamesOnStack> on_stack;
        std::vector<std::string_view> more;
        if (values.size() > kNamesOnStack) more.resize(values.size());
        std::span<std::string_view> names =
            more.empty() ? std::span<std::string_view>(on_stack.data(), values.size()) : std::span<std::string_view>(more);
        int current = 0, i = 0;
        for (auto& [n, e] : values) {
            names[std::size_t(i)] = n;
            if (e == v) current = i;
            ++i;
        }
        int chosen = current;
        enum_field(name, chosen, names);
        v = (values.begin() + chosen)->second;
    }

    using Op = std::function<void()>;
    using ObjectOp = std::function<void(GameObject*)>;
    using TextOp = std::function<void(const std::string&)>;
    virtual void operation(std::string_view name, Op op) { (void)name, (void)op; }
    virtual void operation(std::string_view name, ObjectOp op) { (void)name, (void)op; }
    virtual void operation(std::string_view name, TextOp op) { (void)name, (void)op; }

protected:
    // index: in/out position in names.
    virtual void enum_field(std::string_view name, int& index, std::span<const std::string_view> names) = 0;

private:
    static constexpr std::size_t kNamesOnStack = 16;
};

}  // namespace engine
