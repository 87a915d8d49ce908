// The child's photos: pictures of part of the screen, kept on the device between runs, newest
// first. The platform keeps them; a script reaches them through Services::photo_album (nullptr
// where nothing keeps photos).
#pragma once

#include <string>
#include <vector>

namespace engine {

// A rectangle of the canvas, in canvas pixels: its bottom-left corner and its size.
struct CanvasRect {
    float x = 0, y = 0, width = 0, height = 0;
};

class PhotoAlbum {
public:
    // More photos than this and the oldest goes.
    static constexpr int kMostPhotos = 30;

    virtual ~PhotoAlbum() = default;
    // Asks for a photo of this part of the canvas as the frame now being made shows the scene,
    // without the user interface over it. It is taken once the frame is drawn; a photo that
    // cannot be kept is logged. A second request in the same frame is the same photo.
    virtual void take(CanvasRect part) = 0;
    // The photos kept, newest first, as picture files for Image::file. A missing or damaged file
    // is left out and logged once.
    virtual std::vector<std::string> photos() = 0;
    // Throws a photo away; false (and logged) when it cannot be.
    virtual bool remove(const std::string& photo) = 0;
    // How many photos have been kept since the game started: a script that asked for one sees
    // this grow once it is safe on the device.
    virtual int kept() const = 0;
};

}  // namespace engine
