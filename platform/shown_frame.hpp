// The frame on the screen, kept to tell whether the next one would show anything new: when
// nothing moved, played, faded or changed, the frame list comes out the same, and the window
// need not draw it again (a phone's battery, a laptop's fan). Without SDL, so tests read it.
#pragma once

#include <string>
#include <vector>

#include "platform/draw_list.hpp"
#include "platform/overlay.hpp"

namespace platform {

class ShownFrame {
public:
    // Whether this frame (the game's list and what is drawn over it) shows exactly what the
    // frame kept showed, pixel for pixel: the same pictures, places, sizes, turns, mirrors,
    // colours, meshes, photo files and lines of text, in the same order.
    bool same(const FrameBuilder& frame, const std::vector<DrawCommand>& over, const std::vector<OverlayText>& texts) const;
    // Keeps this frame as the one on the screen. Its memory is reused from frame to frame.
    void keep(const FrameBuilder& frame, const std::vector<DrawCommand>& over, const std::vector<OverlayText>& texts);
    // Nothing is on the screen (a new window, a window drawn over by the system, textures lost):
    // the next frame is drawn whatever it shows.
    void forget() { kept_ = false; }

private:
    bool kept_ = false;
    std::vector<DrawCommand> commands_;
    std::vector<std::string> files_;  // the photo files of commands_, which point here
    std::vector<MeshPoint> points_;
    std::vector<int> indices_;
    std::vector<DrawCommand> over_;
    std::vector<OverlayText> texts_;
};

}  // namespace platform
