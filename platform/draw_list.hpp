// What a frame shows, as pictures to draw in order, in canvas pixels: the scene's sprites and
// particle effects by sorting order and then by depth (farther first, the camera looks along
// +z), then the user interface over them in the order of the scene. Built without SDL, so that
// every renderer draws the same list and tests can read it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/camera_view.hpp"
#include "engine/runtime.hpp"
#include "platform/effects.hpp"
#include "platform/platform.hpp"

namespace platform {

// A corner of a mesh as drawn: canvas pixels (y up), where in the picture (0 to 1 from its
// top-left corner), and its colour.
struct MeshPoint {
    float x = 0, y = 0;
    float u = 0, v = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct DrawCommand {
    int picture = -1;               // index in Assets::pictures
    float x = 0, y = 0;             // where the picture's anchor lands: canvas pixels, y up
    float width = 0, height = 0;    // drawn size in canvas pixels
    float pivot_x = 0.5f, pivot_y = 0.5f;  // the anchor, as fractions from the bottom-left
    float angle = 0;                // degrees, counter-clockwise
    bool flip_x = false, flip_y = false;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    const engine::GameObject* object = nullptr;  // whose picture it is
    // A mesh: its corners are FrameBuilder::mesh_points()[first_point, first_point + points) and its
    // triangles mesh_indices()[first_index, first_index + indices), counted from its first corner.
    // `picture` may then be -1: the colours alone. Position, size and turn above are unused.
    bool mesh = false;
    int first_point = 0, points = 0, first_index = 0, indices = 0;
    // A picture file of the player's own (Image::file) instead of `picture`, which is then -1.
    const std::string* file = nullptr;
};

// How a pressed button looks: darker and a little smaller.
inline constexpr float kPressedShade = 0.78f;
inline constexpr float kPressedScale = 0.94f;

// Whether the frame list leaves out what is hidden beneath the topmost picture that covers the
// whole canvas opaquely (unturned, at full alpha, a picture without an alpha channel): nothing
// of it could show. Everything is kept for drawing the scene without the user interface (a
// cover among it must not hide the scene then) and for measuring what dropping saves.
enum class Hidden { dropped, kept };

class FrameBuilder {
public:
    using Reporter = std::function<void(const std::string& message)>;
    // `report` hears once of every picture that a scene names and the assets lack.
    explicit FrameBuilder(const Assets& assets, Reporter report = {}, Hidden hidden = Hidden::dropped);

    // The frame the runtime shows now. The list is kept until the next call; building it again
    // reuses its memory.
    const std::vector<DrawCommand>& build(const engine::Runtime& rt, const EffectClocks& clocks);
    const std::vector<DrawCommand>& commands() const { return out_; }
    // How many of the commands are the scene's own pictures; the user interface comes after them.
    std::size_t world_commands() const { return world_count_; }
    const std::vector<MeshPoint>& mesh_points() const { return mesh_points_; }
    const std::vector<int>& mesh_indices() const { return mesh_indices_; }

private:
    struct Item {
        int order;
        float z;
        std::uint32_t seq;
        DrawCommand cmd;
    };
    using View = engine::CameraView;
    int picture_of(const std::string& name);
    void add_sprite(const engine::GameObject& o, const engine::SpriteRenderer& s, const View& view);
    void add_effect(const engine::GameObject& o, const engine::ParticleEmitter& e, const EffectClocks::Clock& clock,
                    double now, const View& view);
    void add_ui(const engine::GameObject& o, const engine::UiRect& ui, const engine::Image& image);
    void add_mesh(const engine::GameObject& o, const engine::Mesh& m, const View& view);
    void report_once(const std::string& key, const std::string& message);
    bool on_canvas(const DrawCommand& c, const View& view) const;
    bool hides_canvas(const DrawCommand& c, const View& view) const;
    void drop_hidden(const View& view);

    const Assets* assets_;
    Reporter report_;
    Hidden hidden_;
    std::unordered_set<std::string> reported_;
    std::vector<Item> items_;
    std::vector<DrawCommand> out_;
    std::vector<MeshPoint> mesh_points_;
    std::vector<int> mesh_indices_;
    std::uint32_t seq_ = 0;
    std::size_t world_count_ = 0;
};

// The colour of a picture as drawn: channels clamped to [0, 1] (alpha below 0 is transparent,
// above 1 opaque) and turned into bytes.
std::uint8_t colour_byte(float channel);

}  // namespace platform
