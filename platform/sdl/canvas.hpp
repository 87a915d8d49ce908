// Draws a frame's pictures with an SDL renderer: the window's, or a software one on a surface
// for offscreen shots. A picture's texture is loaded when a frame first shows it, and the
// pictures a scene shows at its start a few at a time between frames, so that the first frame
// comes quickly and the scene's own frames rarely wait on a file. A new scene gives back the
// textures it does not show, so that memory holds one scene's pictures, not every picture seen.
// Drawing allocates nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/runtime.hpp"
#include "platform/draw_list.hpp"
#include "platform/platform.hpp"
#include "platform/overlay.hpp"
#include "platform/sdl/picture_reader.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace platform::sdl {

class NoticeText;

// Where the canvas lies in the renderer's output: the largest rectangle of the canvas's aspect
// in the middle, with bars on two sides.
struct Layout {
    float scale = 1;       // output pixels per canvas pixel
    SDL_Rect rect{};       // the canvas in output pixels
    engine::Vec2 canvas{1080, 1920};

    static Layout fit(int out_w, int out_h, engine::Vec2 canvas);
    // An output pixel position as a canvas position (y up); `inside` tells whether it is on the
    // canvas. Positions off the canvas are clamped to its edge.
    engine::Vec2 to_canvas(float out_x, float out_y, bool* inside = nullptr) const;
};

// Where a picture goes in the output: its region of the texture, the rectangle it fills, the
// point it turns about (from the rectangle's top-left), SDL's turn (clockwise) and flips.
struct Placement {
    SDL_Rect src;
    SDL_FRect dst;
    SDL_FPoint anchor;
    double angle;
    SDL_RendererFlip flip;
};
Placement place(const DrawCommand& c, const Picture& p, const Layout& layout);

class Canvas {
public:
    using Reporter = std::function<void(const std::string& message)>;
    Canvas(SDL_Renderer* renderer, const Assets& assets, Reporter report = {});
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Notes the pictures the current scene shows at its start (the enabled sprites, images,
    // meshes and particle effects of its active objects, and every frame of their running
    // animations) to be loaded by load_some(), and gives back every other texture. What an object
    // shows later (switched on, a dialog, the loading screen) is loaded when a frame first draws
    // it.
    void plan(const engine::Runtime& rt);
    // Whether the picture's texture is held now (asking loads nothing).
    bool holds(int picture) const;
    // Loads noted pictures for about `seconds` (at least one); false when none is left.
    bool load_some(double seconds);
    // Loads every noted picture now.
    void load_all() { while (load_some(1.0)) {} }
    // Clears the output (the bars are black) and draws the frame's commands into the canvas, or
    // only the scene's own pictures without the user interface.
    void draw(const FrameBuilder& frame, const Layout& layout, bool user_interface = true);
    // Draws what the system shows over the game (an overlay's pictures, then its lines of text)
    // over what draw() drew.
    void draw_over(const std::vector<DrawCommand>& pictures, const std::vector<OverlayText>& texts, const Layout& layout);
    // The texture of a picture, loaded now if it was not; nullptr when it cannot be.
    SDL_Texture* texture(int picture);
    // The texture of a picture file of the player's own (a photo), about as large as it is shown
    // (`shown_width` x `shown_height` output pixels), never larger than the file's picture;
    // nullptr when it cannot be read, or is not a photo the game could have made (its header is
    // read before its picture). The most recently shown few are kept; one shown larger later
    // (a photo opened over the screen) is read again at that size.
    SDL_Texture* photo(const std::string& file, float shown_width, float shown_height);
    static constexpr std::size_t kPhotosKept = 16;
    // The size of a photo's texture held now, if it is held (asking loads nothing).
    bool holds_photo(const std::string& file, int& width, int& height) const;
    // The renderer lost its textures (an Android app coming back): every picture is read again
    // when it is next drawn.
    void forget_textures();
    // Takes pictures from `reader` where it has them (read ahead on other threads); nullptr
    // when its work is done.
    void read_from(std::unique_ptr<PictureReader> reader) { reader_ = std::move(reader); }

private:
    void draw_mesh(const DrawCommand& c, const FrameBuilder& frame, const Layout& layout);
    void draw_picture(const DrawCommand& c, const Layout& layout);
    // Keeps pictures off the bars while they are drawn; false when there are no bars.
    bool clip_to(const Layout& layout);
    // The notices' text, its module loaded at the first line drawn; nullptr when it cannot be.
    NoticeText* notice_text();

    SDL_Renderer* renderer_;
    const Assets* assets_;
    Reporter report_;
    struct Loaded {
        TextureHandle texture;
        bool opaque;  // the file has no alpha channel
    };
    std::unordered_map<std::string, Loaded> by_file_;
    std::vector<SDL_Texture*> by_picture_;
    std::vector<bool> opaque_;
    std::vector<bool> tried_;
    std::vector<int> planned_;
    std::unique_ptr<PictureReader> reader_;
    std::vector<SDL_Vertex> corners_;  // a mesh's corners in output pixels, kept between frames
    struct Photo {
        std::string file;
        TextureHandle texture;  // null when the file cannot be read
        int width = 0, height = 0;            // the texture's
        int file_width = 0, file_height = 0;  // the picture's in the file
        std::uint64_t shown = 0;  // the draw it was last shown in
    };
    Photo read_photo(const std::string& file, int width, int height);
    std::vector<Photo> photos_;
    std::uint64_t draws_ = 0;
    std::unique_ptr<NoticeText> texts_;
    bool texts_tried_ = false;
};

}  // namespace platform::sdl
