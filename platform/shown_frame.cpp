// Telling a frame that shows nothing new from one that does (shown_frame.hpp).
#include "platform/shown_frame.hpp"

#include <algorithm>

namespace platform {

namespace {

// Everything of a command that the pixels depend on. The object whose picture it is does not
// count, and a photo counts by its file's name, not by where the name is kept.
bool same_command(const DrawCommand& a, const DrawCommand& b) {
    if (a.picture != b.picture || a.mesh != b.mesh || a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) return false;
    if ((a.file == nullptr) != (b.file == nullptr) || (a.file && *a.file != *b.file)) return false;
    if (a.mesh)
        return a.first_point == b.first_point && a.points == b.points && a.first_index == b.first_index &&
               a.indices == b.indices;
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.pivot_x == b.pivot_x &&
           a.pivot_y == b.pivot_y && a.angle == b.angle && a.flip_x == b.flip_x && a.flip_y == b.flip_y;
}

bool same_point(const MeshPoint& a, const MeshPoint& b) {
    return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool same_text(const OverlayText& a, const OverlayText& b) {
    return a.x == b.x && a.y == b.y && a.height == b.height && a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a &&
           a.text == b.text;
}

template <typename T, typename Same>
bool same_list(const std::vector<T>& a, const std::vector<T>& b, Same same) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), same);
}

// A list copied into another's memory, which grows only when it must.
template <typename T>
void copy_into(std::vector<T>& to, const std::vector<T>& from) {
    to.assign(from.begin(), from.end());
}

}  // namespace

bool ShownFrame::same(const FrameBuilder& frame, const std::vector<DrawCommand>& over,
                      const std::vector<OverlayText>& texts) const {
    return kept_ && same_list(commands_, frame.commands(), same_command) &&
           same_list(points_, frame.mesh_points(), same_point) && indices_ == frame.mesh_indices() &&
           same_list(over_, over, same_command) && same_list(texts_, texts, same_text);
}

void ShownFrame::keep(const FrameBuilder& frame, const std::vector<DrawCommand>& over,
                      const std::vector<OverlayText>& texts) {
    copy_into(commands_, frame.commands());
    // The photos' file names are kept as texts of their own: the scene's may be gone by the next
    // frame.
    std::size_t files = 0;
    for (const DrawCommand& c : commands_) files += c.file ? 1 : 0;
    if (files_.size() < files) files_.resize(files);
    std::size_t next = 0;
    for (DrawCommand& c : commands_) {
        if (!c.file) continue;
        files_[next] = *c.file;
        c.file = &files_[next++];
    }
    copy_into(points_, frame.mesh_points());
    copy_into(indices_, frame.mesh_indices());
    copy_into(over_, over);
    copy_into(texts_, texts);
    kept_ = true;
}

}  // namespace platform
