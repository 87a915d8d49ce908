// Fuzzing the scene reader with every script class of the game, as the game loads a scene and as
// the scene checker reads it: a fault is a message naming the file, never a crash, and a scene
// with faults is refused whole.
#include <string>

#include "engine/scene_builder.hpp"
#include "game/scripts.hpp"
#include "tools/fuzz/scene_input.hpp"
#include "tools/fuzz/targets.hpp"

namespace fuzz {

int scene_reader(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (bool checking : {false, true}) {
        engine::Runtime rt;
        engine::SceneBuilder builder(kSceneFile, game_registry(), nullptr, rt, checking);
        engine::BuiltScene scene = builder.build(text, "fuzz");
        for (const std::string& e : scene.errors)
            if (e.rfind(std::string(kSceneFile) + ": ", 0) != 0) broken("every fault names the file");
        if (!scene.errors.empty() && !scene.objects.empty()) broken("a scene with faults is refused whole");
    }
    return 0;
}

}  // namespace fuzz
