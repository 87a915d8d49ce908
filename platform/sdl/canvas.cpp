// Drawing the frame's pictures with SDL.
#include "platform/sdl/canvas.hpp"

#include "platform/photo_folder.hpp"
#include "platform/sdl/text_module.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace platform::sdl {

// Fits the canvas into the output, turns draw commands into SDL calls and keeps the textures they
// need. A caller may run plan() for a scene, which frees files no longer shown and queues missing
// pictures, then load_some() in slices; a picture not loaded by then is loaded when first drawn.
// Assets' pictures are cached by file and by picture id, photos in a small list that drops the one
// shown longest ago. draw() clears and paints the frame, and draw_over() adds to it afterwards.
// Positions arrive in canvas units with y up and are turned into output pixels with y down.
Layout Layout::fit(int out_w, int out_h, engine::Vec2 canvas) {
    Layout l;
    l.canvas = canvas;
    // The smaller ratio keeps the whole canvas visible. A 1280x720 canvas in a 1920x1200 output
    // gives min(1.5, 1.67) = 1.5, so the rectangle is 1920x1080 with bars of 60 pixels above and
    // below.
    l.scale = std::min(float(out_w) / canvas.x, float(out_h) / canvas.y);
    int w = int(std::lround(canvas.x * l.scale)), h = int(std::lround(canvas.y * l.scale));
    l.rect = {(out_w - w) / 2, (out_h - h) / 2, w, h};
    return l;
}

// Undoes fit(): with that same layout, output (960, 30) lies on the upper bar and gives y = 720 -
// (30 - 60) / 1.5 = 740. `inside` is then false and the result is clamped to (640, 720). The
// canvas's edges count as inside, and `inside` may be null.
engine::Vec2 Layout::to_canvas(float out_x, float out_y, bool* inside) const {
    float x = (out_x - float(rect.x)) / scale;
    float y = canvas.y - (out_y - float(rect.y)) / scale;
    bool in = x >= 0 && x <= canvas.x && y >= 0 && y <= canvas.y;
    if (inside) *inside = in;
    return {std::clamp(x, 0.0f, canvas.x), std::clamp(y, 0.0f, canvas.y)};
}

Placement place(const DrawCommand& c, const Picture& p, const Layout& layout) {
    const float s = layout.scale;
    float w = c.width * s, h = c.height * s;
    // The anchor inside the drawn rectangle, measured from its top-left (y down).
    SDL_FPoint anchor{(c.flip_x ? 1 - c.pivot_x : c.pivot_x) * w, (c.flip_y ? c.pivot_y : 1 - c.pivot_y) * h};
    // The pivot lands on the command's position, and the rectangle hangs around it. With a pivot
    // of (0.5, 0) and a drawn size of 100x40 the anchor is (50, 40), the middle of the bottom
    // edge; flip_y moves it to (50, 0), so the picture mirrors about its pivot.
    SDL_FRect dst{float(layout.rect.x) + c.x * s - anchor.x, float(layout.rect.y) + (layout.canvas.y - c.y) * s - anchor.y, w, h};
    int flip = (c.flip_x ? SDL_FLIP_HORIZONTAL : 0) | (c.flip_y ? SDL_FLIP_VERTICAL : 0);
    // The source is the region's size in the texture, which may differ from the picture's width
    // and height. SDL turns clockwise for a positive angle, hence the minus.
    return {{p.x, p.y, p.region_width, p.region_height}, dst, anchor, -double(c.angle), SDL_RendererFlip(flip)};
}

// The three lists run parallel to assets.pictures and are sized only here, so that list must not
// grow afterwards. The assets are kept by pointer and must outlive the canvas.
Canvas::Canvas(SDL_Renderer* renderer, const Assets& assets, Reporter report)
    : renderer_(renderer),
      assets_(&assets),
      report_(std::move(report)),
      by_picture_(assets.pictures.size(), nullptr),
      opaque_(assets.pictures.size(), false),
      tried_(assets.pictures.size(), false) {}

Canvas::~Canvas() = default;

// Null for an id out of range or a picture that failed to load. Each id is looked up once and the
// answer remembered, failure included, until plan() or forget_textures() clears its mark.
SDL_Texture* Canvas::texture(int picture) {
    if (picture < 0 || std::size_t(picture) >= by_picture_.size()) return nullptr;
    std::size_t i = std::size_t(picture);
    if (tried_[i]) return by_picture_[i];
    tried_[i] = true;
    const Picture& p = assets_->pictures[i];
    const std::string& file = p.file;
    auto it = by_file_.find(file);
    if (it == by_file_.end()) {
        // A surface the reader already has is used up here; otherwise the file is read on the
        // spot, and the caller waits for it.
        SurfaceHandle surface = reader_ ? reader_->take(file) : nullptr;
        if (!surface) surface.reset(IMG_Load(file.c_str()));
        TextureHandle tex;
        if (surface) tex.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        bool opaque = false;
        if (!tex) {
            if (report_) report_("the picture " + file + " cannot be loaded: " + SDL_GetError());
        } else {
            // SDL leaves a picture without an alpha channel unblended, which is much quicker
            // to draw; it is blended only while it is see-through.
            SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
            SDL_GetTextureBlendMode(tex.get(), &mode);
            opaque = mode == SDL_BLENDMODE_NONE;
            SDL_SetTextureScaleMode(tex.get(), SDL_ScaleModeLinear);
        }
        // A failed file is stored too, with a null texture, so the other pictures on the same
        // sheet neither read it again nor repeat the report.
        it = by_file_.emplace(file, Loaded{std::move(tex), opaque}).first;
    }
    by_picture_[i] = it->second.texture.get();
    opaque_[i] = it->second.opaque;
    return by_picture_[i];
}

// The returned texture belongs to the list and may be freed by a later call that evicts or rereads
// it, so use it before asking for another photo.
SDL_Texture* Canvas::photo(const std::string& file, float shown_width, float shown_height) {
    const int want_w = std::max(1, int(std::ceil(shown_width))), want_h = std::max(1, int(std::ceil(shown_height)));
    auto it = std::find_if(photos_.begin(), photos_.end(), [&](const Photo& p) { return p.file == file; });
    if (it != photos_.end()) {
        it->shown = draws_;
        // A photo that cannot be read was told once; one held large enough is drawn as it is.
        if (!it->texture || (it->width >= std::min(want_w, it->file_width) && it->height >= std::min(want_h, it->file_height)))
            return it->texture.get();
        photos_.erase(it);
    } else if (photos_.size() >= kPhotosKept) {
        // The list is full: the entry with the lowest draw number makes room.
        photos_.erase(std::min_element(photos_.begin(), photos_.end(), [](const Photo& a, const Photo& b) { return a.shown < b.shown; }));
    }
    photos_.push_back(read_photo(file, want_w, want_h));
    return photos_.back().texture.get();
}

// The header first, so that a file claiming a huge picture is never given the memory for it;
// then the picture, made as small as it is shown before it becomes a texture.
Canvas::Photo Canvas::read_photo(const std::string& file, int width, int height) {
    // Every failure returns this entry with a null texture, and photo() keeps it, so a bad file is
    // not read again on each frame.
    Photo p{file, nullptr, 0, 0, 0, 0, draws_};
    std::string why;
    SurfaceHandle surface;
    if (!looks_like_photo(file, why)) {
        if (report_) report_("the photo " + file + " cannot be shown: " + why);
        return p;
    }
    surface.reset(IMG_Load(file.c_str()));
    if (surface) {
        // Noted before the surface may be replaced by the smaller one, because photo() compares
        // against the file's real size.
        p.file_width = surface->w, p.file_height = surface->h;
        int w = std::min(width, surface->w), h = std::min(height, surface->h);
        if (w < surface->w || h < surface->h) {
            // The linear stretch needs both surfaces in one 32-bit format. If any step here fails,
            // the full-size surface goes on to become the texture.
            SurfaceHandle same(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            SurfaceHandle small(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
            if (same && small && SDL_SoftStretchLinear(same.get(), nullptr, small.get(), nullptr) == 0)
                surface = std::move(small);
        }
        p.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    }
    if (p.texture) {
        SDL_SetTextureScaleMode(p.texture.get(), SDL_ScaleModeLinear);
        SDL_QueryTexture(p.texture.get(), nullptr, nullptr, &p.width, &p.height);
    } else if (report_) {
        report_("the photo " + file + " cannot be shown: " + SDL_GetError());
    }
    return p;
}

// Gives the size of the held texture, which may be smaller than the file's. It loads nothing, does
// not renew the photo's age, and leaves both sizes alone when it returns false.
bool Canvas::holds_photo(const std::string& file, int& width, int& height) const {
    for (const Photo& p : photos_)
        if (p.file == file && p.texture) {
            width = p.width, height = p.height;
            return true;
        }
    return false;
}

// Clearing the tried marks makes the next use load everything afresh, failed files included. The
// opaque flags may stay, since texture() rewrites them before they are read.
void Canvas::forget_textures() {
    if (texts_) texts_->forget_textures();
    photos_.clear();
    by_file_.clear();
    std::fill(by_picture_.begin(), by_picture_.end(), nullptr);
    std::fill(tried_.begin(), tried_.end(), false);
}

// Photos are not touched. A picture missed here, say of an object activated later, still loads
// through texture() when drawn.
void Canvas::plan(const engine::Runtime& rt) {
    std::vector<bool> shown(assets_->pictures.size(), false);
    auto want = [&](const std::string& name) {
        if (int id = name.empty() ? -1 : assets_->picture_id(name); id >= 0) shown[std::size_t(id)] = true;
    };
    auto on = [](const engine::Component* c) { return c && c->enabled; };
    for (auto& owned : rt.objects()) {
        const engine::GameObject& o = *owned;
        if (o.destroyed() || !o.active()) continue;
        if (auto* s = o.find_sprite(); on(s)) want(s->image);
        // All of the clip's sprites are wanted, not just the current one, so that later frames of
        // the animation are ready too.
        if (auto* a = o.find_animator(); on(a) && a->clip)
            for (auto& key : a->clip->sprite) want(key.value);
        if (auto* e = o.find_emitter(); on(e)) want(e->image);
        if (auto* im = o.find_image(); on(im)) want(im->sprite);
        if (auto* m = o.find_mesh(); on(m)) want(m->image);
    }
    // A file stays while any picture of it is shown (the labels' sheet holds many).
    std::unordered_map<std::string, bool> file_shown;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        bool& f = file_shown[assets_->pictures[i].file];
        f = f || shown[i];
    }
    for (auto it = by_file_.begin(); it != by_file_.end();)
        it = file_shown[it->first] ? std::next(it) : by_file_.erase(it);
    planned_.clear();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // These ids pointed into textures just freed above, so the pointers must go in the same
        // pass. An unshown picture whose file stays keeps its pointer.
        if (!file_shown[assets_->pictures[i].file]) {
            by_picture_[i] = nullptr;
            tried_[i] = false;
        } else if (shown[i] && !tried_[i]) {
            planned_.push_back(int(i));
        }
    }
    // Taken from the back: the scene's first objects first.
    std::reverse(planned_.begin(), planned_.end());
}

// True once the file's texture is in memory, even if this id itself was never asked for.
bool Canvas::holds(int picture) const {
    if (picture < 0 || std::size_t(picture) >= assets_->pictures.size()) return false;
    auto it = by_file_.find(assets_->pictures[std::size_t(picture)].file);
    return it != by_file_.end() && it->second.texture;
}

// True while pictures are still queued. The clock is checked after a load, so even a budget of
// zero loads one picture and repeated calls always get to the end.
bool Canvas::load_some(double seconds) {
    Uint64 until = SDL_GetPerformanceCounter() + Uint64(seconds * double(SDL_GetPerformanceFrequency()));
    while (!planned_.empty()) {
        int id = planned_.back();
        planned_.pop_back();
        // Drawing may have loaded it since plan() queued it.
        if (tried_[std::size_t(id)]) continue;
        texture(id);
        if (SDL_GetPerformanceCounter() >= until) break;
    }
    return !planned_.empty();
}

void Canvas::draw_mesh(const DrawCommand& c, const FrameBuilder& frame, const Layout& layout) {
    SDL_Texture* tex = nullptr;
    float u0 = 0, v0 = 0, du = 1, dv = 1;  // the picture's region of its texture
    if (c.picture >= 0) {
        // A mesh whose picture failed is left out, whereas one without a picture (a negative id)
        // is drawn in its points' colours alone.
        if (!(tex = texture(c.picture))) return;
        const Picture& p = assets_->pictures[std::size_t(c.picture)];
        int tw = 1, th = 1;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        u0 = float(p.x) / float(tw), v0 = float(p.y) / float(th);
        du = float(p.region_width) / float(tw), dv = float(p.region_height) / float(th);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        // draw_picture() may have left this texture unblended, and the points' own alpha needs
        // blending.
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    const MeshPoint* points = frame.mesh_points().data() + c.first_point;
    corners_.resize(std::size_t(c.points));
    const float s = layout.scale;
    for (int i = 0; i < c.points; ++i) {
        const MeshPoint& p = points[i];
        corners_[std::size_t(i)] = {{float(layout.rect.x) + p.x * s, float(layout.rect.y) + (layout.canvas.y - p.y) * s},
                                    {p.r, p.g, p.b, p.a},
                                    {u0 + p.u * du, v0 + p.v * dv}};
    }
    // The corners hold this mesh's points alone, so its indices count from its own first point.
    SDL_RenderGeometry(renderer_, tex, corners_.data(), c.points, frame.mesh_indices().data() + c.first_index, c.indices);
}

// True means a clip was set, and the caller must remove it after drawing, as it stays on the
// renderer.
bool Canvas::clip_to(const Layout& layout) {
    // Pictures reaching over the canvas's edge must not show on the bars; without bars there is
    // nothing to keep them off (and the renderer is quicker without a clip).
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    bool bars = layout.rect.x > 0 || layout.rect.y > 0 || layout.rect.w < out_w || layout.rect.h < out_h;
    if (bars) SDL_RenderSetClipRect(renderer_, &layout.rect);
    return bars;
}

void Canvas::draw_picture(const DrawCommand& c, const Layout& layout) {
    SDL_Texture* tex = nullptr;
    Picture own;  // a photo is the whole of its texture
    if (c.file) {
        tex = photo(*c.file, std::abs(c.width * layout.scale), std::abs(c.height * layout.scale));
        if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &own.width, &own.height);
        own.region_width = own.width, own.region_height = own.height;
    } else {
        tex = texture(c.picture);
    }
    if (!tex) return;
    const Picture& pic = c.file ? own : assets_->pictures[std::size_t(c.picture)];
    Placement at = place(c, pic, layout);
    // Colour and alpha stay on the texture, which pictures of one sheet share, so they are set for
    // each draw.
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    // Photos have no entry in the opaque list and are blended. An opaque picture at alpha 128 must
    // be blended as well.
    bool opaque = !c.file && opaque_[std::size_t(c.picture)];
    SDL_SetTextureBlendMode(tex, opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Straight copies take SDL's fast path (a plain blit in the software renderer).
    if (at.angle == 0 && at.flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer_, tex, &at.src, &at.dst);
    else SDL_RenderCopyExF(renderer_, tex, &at.src, &at.dst, at.angle, &at.anchor, at.flip);
}

void Canvas::draw(const FrameBuilder& frame, const Layout& layout, bool user_interface) {
    // Counts draws as the clock for the photos' age.
    ++draws_;
    const std::vector<DrawCommand>& all = frame.commands();
    // The world's commands come first in the list, so stopping early leaves out the user
    // interface.
    const std::size_t count = user_interface ? all.size() : frame.world_commands();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    bool bars = clip_to(layout);
    for (std::size_t i = 0; i < count; ++i) {
        const DrawCommand& c = all[i];
        if (c.mesh) draw_mesh(c, frame, layout);
        else draw_picture(c, layout);
    }
    if (bars) SDL_RenderSetClipRect(renderer_, nullptr);
}

// Nothing is cleared, so this goes on top of what draw() left. The text module is first asked for
// when there is text to show.
void Canvas::draw_over(const std::vector<DrawCommand>& pictures, const std::vector<OverlayText>& texts, const Layout& layout) {
    if (pictures.empty() && texts.empty()) return;
    bool bars = clip_to(layout);
    for (const DrawCommand& c : pictures) draw_picture(c, layout);
    if (!texts.empty())
        if (NoticeText* lines = notice_text()) lines->draw(texts, layout);
    if (bars) SDL_RenderSetClipRect(renderer_, nullptr);
}

// Tried once: after a failure it keeps returning null, and draw_over() then shows the pictures
// without text and without a second report.
NoticeText* Canvas::notice_text() {
    if (texts_tried_) return texts_.get();
    texts_tried_ = true;
    std::string why;
    const TextModule* text = text_module(why);
    if (text) texts_.reset(text->open(renderer_, assets_->notice_font, report_));
    else if (report_) report_(why + "; the notices are shown without their text");
    return texts_.get();
}

}  // namespace platform::sdl
