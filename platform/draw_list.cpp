// Turning the scene into the frame's list of pictures.
#include "platform/draw_list.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A transform's picture axes on the canvas plane: the turn of its x axis, its length, and the
// length of its y axis across it (negative when the picture is mirrored upside down).
struct PlaneAxes {
    float angle_deg;
    float x_len;
    float y_len;
};

// Projects the turned and scaled x and y axes onto the canvas plane. The cross product divided by
// the x axis's length gives the height measured square to it, with its sign. Scale (2, 3) turned
// 90 degrees about z gives ax (0, 2) and ay (-3, 0), so the angle is 90, the length 2 and the
// height 3. A negative x scale comes out as a half turn with a negative height, which is the same
// picture. Returns false, leaving `out` untouched, when the picture has no visible area.
bool plane_axes(const engine::Transform& t, PlaneAxes& out) {
    engine::Quat q = t.rotation();
    engine::Vec3 s = t.lossy_scale();
    engine::Vec3 ax = q * engine::Vec3{s.x, 0, 0};
    engine::Vec3 ay = q * engine::Vec3{0, s.y, 0};
    float len = std::hypot(ax.x, ax.y);
    if (len < 1e-6f) return false;  // seen edge-on
    float across = (ax.x * ay.y - ax.y * ay.x) / len;
    if (std::fabs(across) < 1e-6f) return false;
    out = {std::atan2(ax.y, ax.x) * engine::kRadToDeg, len, across};
    return true;
}

// The shade darkens the colour channels alone; alpha is left as it is, so a pressed button doesn't
// turn see-through.
void set_colour(DrawCommand& c, const engine::Color& col, float shade = 1) {
    c.r = colour_byte(col.r * shade);
    c.g = colour_byte(col.g * shade);
    c.b = colour_byte(col.b * shade);
    c.a = colour_byte(col.a);
}

// Sprites and effects without a sorting order of their own take their parent's.
int effect_order(const engine::GameObject& o) {
    if (const engine::SpriteRenderer* s = o.find_sprite()) return s->sorting_order;
    // Looks one level up and no further. A disabled sprite still lends its order, since `enabled`
    // is not asked here.
    if (const engine::GameObject* p = o.parent())
        if (const engine::SpriteRenderer* s = p->find_sprite()) return s->sorting_order;
    return 0;
}

}  // namespace

std::uint8_t colour_byte(float channel) {
    if (!(channel > 0)) return 0;  // also NaN
    if (channel >= 1) return 255;
    // Rounds to the nearest byte: 0.5 gives 127.5, which becomes 128.
    return std::uint8_t(std::lround(channel * 255.0f));
}

// Keeps a pointer to the assets, which must outlive the builder.
FrameBuilder::FrameBuilder(const Assets& assets, Reporter report, Hidden hidden)
    : assets_(&assets), report_(std::move(report)), hidden_(hidden) {}

// The keys are kept across builds, so a fault that lasts for many frames is told once. Mesh faults
// are keyed by the object's name, so the first one silences later ones under that name.
void FrameBuilder::report_once(const std::string& key, const std::string& message) {
    if (reported_.insert(key).second && report_) report_(message);
}

int FrameBuilder::picture_of(const std::string& name) {
    if (name.empty()) return -1;
    int id = assets_->picture_id(name);
    if (id < 0) report_once(name, "the scene shows the picture \"" + name + "\", which the built art lacks; it is not drawn");
    return id;
}

// A cheap test that may keep a picture just outside but drops none that shows, whatever its turn.
// At 100 by 50 the reach is 150, so an anchor at x = -150 is kept and one at -151 is dropped.
bool FrameBuilder::on_canvas(const DrawCommand& c, const View& view) const {
    // The anchor lies inside the picture, so no corner is farther from it than w + h.
    float r = c.width + c.height;
    return c.x + r >= 0 && c.x - r <= view.canvas.x && c.y + r >= 0 && c.y - r <= view.canvas.y;
}

// Drawn unturned, unblended and over every canvas pixel. The edges are compared exactly: a
// renderer that rounds a rectangle to whole pixels still covers the canvas with one that does.
bool FrameBuilder::hides_canvas(const DrawCommand& c, const View& view) const {
    // The index is tested before the lookup, so commands with a file of their own, whose picture
    // is -1, never count as a cover.
    if (c.mesh || c.picture < 0 || !assets_->pictures[std::size_t(c.picture)].opaque || c.a != 255 || c.angle != 0)
        return false;
    // A flip mirrors the anchor as well: with pivot 0.25 and width 400 the left edge lies 100 left
    // of the anchor, but 300 when flipped.
    float left = c.x - (c.flip_x ? 1 - c.pivot_x : c.pivot_x) * c.width;
    float bottom = c.y - (c.flip_y ? 1 - c.pivot_y : c.pivot_y) * c.height;
    return left <= 0 && bottom <= 0 && left + c.width >= view.canvas.x && bottom + c.height >= view.canvas.y;
}

// Searches from the top down, so the first cover found is the topmost, and it stays as the new
// first command. Points and indices of dropped meshes are left in their buffers, so the ranges
// held by the remaining commands stay valid.
void FrameBuilder::drop_hidden(const View& view) {
    for (std::size_t i = out_.size(); i-- > 0;)
        if (hides_canvas(out_[i], view)) {
            out_.erase(out_.begin(), out_.begin() + std::ptrdiff_t(i));
            // With 6 world commands, a cover at index 4 leaves 2 of them; a cover at index 8
            // belongs to the interface and leaves 0.
            world_count_ = world_count_ > i ? world_count_ - i : 0;
            return;
        }
}

void FrameBuilder::add_sprite(const engine::GameObject& o, const engine::SpriteRenderer& s, const View& view) {
    int id = picture_of(s.image);
    if (id < 0) return;
    DrawCommand c;
    set_colour(c, s.color);
    if (c.a == 0) return;
    PlaneAxes axes;
    if (!plane_axes(o.transform(), axes)) return;
    const Picture& p = assets_->pictures[std::size_t(id)];
    // Canvas pixels per picture pixel: at 100 canvas pixels and 50 picture pixels to the unit,
    // each picture pixel is drawn 2 wide.
    float unit = view.pixels_per_unit() / assets_->ppu;
    engine::Vec3 pos = o.transform().position();
    c.picture = id;
    c.x = view.to_screen_x(pos.x);
    c.y = view.to_screen_y(pos.y);
    c.width = float(p.width) * axes.x_len * unit;
    // Sizes stay positive; the sign of the height travels in flip_y.
    c.height = float(p.height) * std::fabs(axes.y_len) * unit;
    c.pivot_x = p.pivot_x;
    c.pivot_y = p.pivot_y;
    c.angle = axes.angle_deg;
    c.flip_x = s.flip_x;
    c.flip_y = axes.y_len < 0;
    c.object = &o;
    if (!on_canvas(c, view)) return;
    items_.push_back({s.sorting_order, pos.z, seq_++, c});
}

void FrameBuilder::add_effect(const engine::GameObject& o, const engine::ParticleEmitter& e,
                              const EffectClocks::Clock& clock, double now, const View& view) {
    int id = picture_of(e.image);
    if (id < 0) return;
    const Picture& p = assets_->pictures[std::size_t(id)];
    engine::Vec3 origin = o.transform().position();
    // A unit axis is turned here, so the object's scale has no effect on its particles.
    engine::Vec3 ax = o.transform().rotation() * engine::Vec3{1, 0, 0};
    float turn = std::atan2(ax.y, ax.x) * engine::kRadToDeg;
    int order = effect_order(o);
    float aspect = float(p.height) / float(p.width);
    for_each_particle(e, origin, turn, clock.started, now, clock.seed, [&](const Particle& part) {
        DrawCommand c;
        set_colour(c, part.color);
        // Leaves the lambda only: this particle is skipped and the rest go on.
        if (c.a == 0 || part.size <= 0) return;
        c.picture = id;
        c.x = view.to_screen_x(part.x);
        c.y = view.to_screen_y(part.y);
        c.width = part.size * view.pixels_per_unit();
        c.height = c.width * aspect;
        c.object = &o;
        if (!on_canvas(c, view)) return;
        // Particles of one effect share order and depth, so the sequence number alone keeps them
        // in the order they were emitted.
        items_.push_back({order, origin.z, seq_++, c});
    });
}

// Positions are taken as canvas pixels already, without the camera, and commands go straight to
// out_, unsorted, so scene order decides what lies on top.
void FrameBuilder::add_ui(const engine::GameObject& o, const engine::UiRect& ui, const engine::Image& image) {
    // A file of the image's own takes precedence over its sprite name, which is then not even
    // looked up.
    int id = image.file.empty() ? picture_of(image.sprite) : -1;
    if (id < 0 && image.file.empty()) return;
    DrawCommand c;
    const engine::Button* button = o.find_button();
    bool pressed = button && button->pressed;
    set_colour(c, image.color, pressed ? kPressedShade : 1.0f);
    if (c.a == 0) return;
    PlaneAxes axes;
    if (!plane_axes(o.transform(), axes)) return;
    float look = pressed ? kPressedScale : 1.0f;
    engine::Vec3 pos = o.transform().position();
    c.picture = id;
    // Points at the scene's own string, so the command is good only while that image lives
    // unchanged.
    if (id < 0) c.file = &image.file;
    c.x = pos.x;
    c.y = pos.y;
    // The pivot stays at the middle, so a pressed button shrinks towards its centre: 200 wide
    // becomes 188.
    c.width = ui.size.x * axes.x_len * look;
    c.height = ui.size.y * std::fabs(axes.y_len) * look;
    c.angle = axes.angle_deg;
    c.flip_y = axes.y_len < 0;
    c.object = &o;
    out_.push_back(c);
}

void FrameBuilder::add_mesh(const engine::GameObject& o, const engine::Mesh& m, const View& view) {
    if (m.vertices.empty() || m.indices.size() < 3) return;
    int id = -1;
    // No image name means a mesh of plain colours with picture -1; a name that can't be found
    // drops the mesh.
    if (!m.image.empty() && (id = picture_of(m.image)) < 0) return;
    const std::size_t count = m.vertices.size();
    if (m.indices.size() % 3 != 0 || count > std::size_t(1) << 24) {
        report_once("mesh:" + o.name(), "the mesh of \"" + o.name() + "\" is not whole triangles; it is not drawn");
        return;
    }
    // All indices are checked before anything is appended, so a refusal here has nothing to undo.
    for (std::uint32_t i : m.indices)
        if (i >= count) {
            report_once("mesh:" + o.name(), "the mesh of \"" + o.name() + "\" names a corner it lacks; it is not drawn");
            return;
        }
    // The object's frame on the canvas: its position, and its x and y axes turned and scaled.
    const engine::Transform& t = o.transform();
    engine::Vec3 pos = t.position(), s = t.lossy_scale();
    engine::Quat q = t.rotation();
    engine::Vec3 ax = q * engine::Vec3{s.x, 0, 0}, ay = q * engine::Vec3{0, s.y, 0};
    // Where this mesh's points begin in the shared buffer; later exits shrink back to it so that
    // no stray points remain.
    const std::size_t first = mesh_points_.size();
    float min_x = 1e30f, max_x = -1e30f, min_y = 1e30f, max_y = -1e30f;
    for (const engine::MeshVertex& v : m.vertices) {
        MeshPoint p;
        // Corners are flattened onto the plane, their own z unused. With the object at (1, 0),
        // unturned and scaled by 2, corner (0.5, 1) lands at world (2, 2).
        p.x = view.to_screen_x(pos.x + ax.x * v.position.x + ay.x * v.position.y);
        p.y = view.to_screen_y(pos.y + ax.y * v.position.x + ay.y * v.position.y);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(v.uv.x) || !std::isfinite(v.uv.y)) {
            mesh_points_.resize(first);
            report_once("mesh:" + o.name(), "the mesh of \"" + o.name() + "\" has a corner that is not a number; it is not drawn");
            return;
        }
        p.u = v.uv.x;
        p.v = v.uv.y;
        p.r = colour_byte(v.color.r);
        p.g = colour_byte(v.color.g);
        p.b = colour_byte(v.color.b);
        p.a = colour_byte(v.color.a);
        min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y), max_y = std::max(max_y, p.y);
        mesh_points_.push_back(p);
    }
    // Uses the true bounds of the corners, because a mesh command has no width or height for
    // on_canvas to go by.
    if (max_x < 0 || min_x > view.canvas.x || max_y < 0 || min_y > view.canvas.y) {
        mesh_points_.resize(first);
        return;
    }
    DrawCommand c;
    c.picture = id;
    c.mesh = true;
    c.object = &o;
    c.first_point = int(first);
    c.points = int(count);
    c.first_index = int(mesh_indices_.size());
    c.indices = int(m.indices.size());
    // Indices are copied uncorrected, still counted from the mesh's own first corner; a reader
    // must add first_point.
    for (std::uint32_t i : m.indices) mesh_indices_.push_back(int(i));
    items_.push_back({m.sorting_order, pos.z, seq_++, c});
}

// World items are gathered and sorted first, then the interface is appended, and only then are
// hidden commands dropped. The returned list refers to the builder's buffers and the scene's
// objects, so neither may go away while it is drawn.
const std::vector<DrawCommand>& FrameBuilder::build(const engine::Runtime& rt, const EffectClocks& clocks) {
    items_.clear();
    out_.clear();
    mesh_points_.clear();
    mesh_indices_.clear();
    seq_ = 0;
    const View view = View::of(rt.main_camera(), rt.screen_size());

    for (auto& owned : rt.objects()) {
        const engine::GameObject& o = *owned;
        if (!o.active() || o.destroyed()) continue;
        if (const engine::SpriteRenderer* s = o.find_sprite(); s && s->enabled) add_sprite(o, *s, view);
        // An enabled emitter without a clock has not been observed running yet, so it draws
        // nothing.
        if (const engine::ParticleEmitter* e = o.find_emitter(); e && e->enabled)
            if (const EffectClocks::Clock* clock = clocks.find(o)) add_effect(o, *e, *clock, rt.time(), view);
        if (const engine::Mesh* m = o.find_mesh(); m && m->enabled) add_mesh(o, *m, view);
    }
    // std::sort doesn't keep equal items in place; the unique sequence number settles ties, so
    // overlapping pictures don't swap between frames.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.seq < b.seq;
    });
    for (const Item& it : items_) out_.push_back(it.cmd);
    // Must be taken before the interface is appended, as it marks the border between the two.
    world_count_ = out_.size();

    for (auto& owned : rt.objects()) {
        const engine::GameObject& o = *owned;
        if (!o.active() || o.destroyed()) continue;
        const engine::UiRect* ui = o.find_ui();
        const engine::Image* image = o.find_image();
        if (ui && image && image->enabled) add_ui(o, *ui, *image);
    }
    // Runs last, so that a cover in the interface can also remove the world beneath it.
    if (hidden_ == Hidden::dropped) drop_hidden(view);
    return out_;
}

}  // namespace platform
