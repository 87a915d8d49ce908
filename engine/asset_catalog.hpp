// What the built assets offer, as the scene reader checks scenes against it: the names of the
// pictures, their sizes (which the framing camera frames) and the length of each sound (the
// platform reads them from the build's manifests).
#pragma once

#include <string>
#include <unordered_map>

namespace engine {

// A picture's size in world units and its anchor, as fractions from its bottom-left corner.
struct PictureShape {
    float width = 0, height = 0;
    float pivot_x = 0.5f, pivot_y = 0.5f;
};

// Empty sets skip the checks that need them.
struct AssetCatalog {
    // Every picture by name.
    std::unordered_map<std::string, PictureShape> picture_shapes;
    std::unordered_map<std::string, float> sound_seconds;
    bool has_pictures() const { return !picture_shapes.empty(); }
    bool has_sounds() const { return !sound_seconds.empty(); }
    // A picture named in a scene that the built art lacks (never when the pictures are not known).
    bool lacks_picture(const std::string& image) const {
        return !image.empty() && has_pictures() && !picture_shapes.count(image);
    }
};

}  // namespace engine
