// Fuzzing a loaded scene: whatever scene the reader takes, 30 frames of it with a press, a drag
// and a release run without a crash or a sanitizer report.
#include <string>

#include "engine/runtime.hpp"
#include "engine/scene_builder.hpp"
#include "tools/fuzz/scene_input.hpp"
#include "tools/fuzz/targets.hpp"

namespace fuzz {

namespace {

// The one scene of the run; any other scene it asks for is not there.
class OneScene final : public engine::SceneProvider {
public:
    explicit OneScene(std::string_view text) : text_(text) {}
    int build_index(std::string_view name) const override { return name == "fuzz" ? 0 : -1; }
    std::string scene_name(int index) const override { return index == 0 ? "fuzz" : ""; }
    bool exists(std::string_view name) const override { return name == "fuzz"; }
    engine::BuiltScene build(std::string_view name, engine::Runtime& rt) override {
        engine::SceneBuilder builder(kSceneFile, game_registry(), nullptr, rt, false);
        engine::BuiltScene scene = builder.build(text_, name);
        scene.build_index = 0;
        return scene;
    }

private:
    std::string_view text_;
};

}  // namespace

int scene_frames(const std::uint8_t* data, std::size_t size) {
    OneScene scenes(std::string_view(reinterpret_cast<const char*>(data), size));
    engine::Runtime rt;
    rt.set_scene_provider(&scenes);
    if (!rt.load_scene_now("fuzz")) return 0;
    const engine::Vec2 middle = rt.screen_size() * 0.5f;
    const double dt = 1.0 / 60;
    for (int frame = 0; frame < 30; ++frame) {
        if (frame == 2) rt.pointer_down(middle);
        if (frame > 2 && frame < 20) rt.pointer_move(middle + engine::Vec2{12.0f, 25.0f} * float(frame - 2));
        if (frame == 24) rt.pointer_up(middle);
        rt.step(frame * dt, float(dt));
    }
    return 0;
}

}  // namespace fuzz
