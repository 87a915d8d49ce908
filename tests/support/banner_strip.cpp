// The banner's strip and the pictures it cuts, on the canvas through the scene's camera.
#include "tests/support/banner_strip.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

#include "ads/ads_config.hpp"
#include "engine/game_object.hpp"
#include "engine/runtime.hpp"
#include "mechanics/framing_camera.hpp"

namespace testing_support {

namespace {

// All four comparisons are strict, so a picture that only touches the strip does not overlap it:
// with a strip from 0 to 150, a picture starting at exactly 150 is clear of it.
bool overlaps(const ads::CanvasRect& a, float x0, float y0, float x1, float y1) {
    return x1 > a.x && x0 < a.x + a.w && y1 > a.y && y0 < a.y + a.h;
}

// Where a shown picture lies on the canvas, as x0, y0, x1, y1 in canvas pixels: a sprite's four
// corners through the camera, a user-interface image's rectangle. Nothing for what is not drawn
// (switched off, transparent, a picture the build lacks).
std::optional<std::array<float, 4>> shown_extent(const engine::Runtime& rt, const engine::GameObject& o) {
    if (const engine::SpriteRenderer* s = o.find_sprite(); s && s->enabled && s->color.a > 0) {
        const engine::PictureShape* shape = rt.picture_shape(s->image);
        if (!shape) return std::nullopt;
        // The box starts inside out, so the first corner replaces all four values. It must be
        // lowest() and not min(), which for a float is the smallest positive number and would
        // spoil negative coordinates.
        std::array<float, 4> e{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
        for (float cx : {0.0f, 1.0f})
            for (float cy : {0.0f, 1.0f}) {
                // The pivot is a fraction of the picture: a width of 2 with pivot 0.5 gives
                // corners at -1 and 1. All four are needed because a turned sprite can have its
                // extremes at any of them.
                const engine::Vec3 corner = o.transform().transform_point(
                    {(cx - shape->pivot_x) * shape->width, (cy - shape->pivot_y) * shape->height, 0});
                const engine::Vec2 at = rt.world_to_screen(corner);
                e = {std::min(e[0], at.x), std::min(e[1], at.y), std::max(e[2], at.x), std::max(e[3], at.y)};
            }
        return e;
    }
    const engine::Image* image = o.find_image();
    if (!image || !image->enabled || image->color.a <= 0 || image->sprite.empty() || !o.find_ui()) return std::nullopt;
    // The position is used as canvas pixels directly, without the camera, and as the middle of the
    // rectangle.
    const engine::Vec3 p = o.transform().position(), scale = o.transform().lossy_scale();
    // A mirrored image has a negative scale, and abs keeps x0 below x1: a size of 200 at scale
    // -0.5 gives a half width of 50.
    const float hw = o.find_ui()->size.x * std::abs(scale.x) / 2, hh = o.find_ui()->size.y * std::abs(scale.y) / 2;
    return std::array<float, 4>{p.x - hw, p.y - hh, p.x + hw, p.y + hh};
}

}  // namespace

ads::CanvasRect strip_of_the_configuration() {
    std::ifstream in(std::string(SLIME_SOURCE_DIR) + "/assets/config/ads.json");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> problems;
    ads::AdsConfig config = ads::parse_ads_config(text.str(), problems);
    return ads::banner_strip(config.banner_position, 1080, 1920);
}

// Names go into a set, so several cut objects sharing a name appear once. A null leave_out
// excludes nothing.
std::set<std::string> pictures_cut_by(const engine::Runtime& rt, const ads::CanvasRect& strip,
                                      const engine::GameObject* leave_out) {
    std::set<std::string> found;
    const engine::Vec2 canvas = rt.screen_size();
    for (auto& owned : rt.objects()) {
        const engine::GameObject& o = *owned;
        if (!o.active() || &o == leave_out) continue;
        const std::optional<std::array<float, 4>> e = shown_extent(rt, o);
        if (!e) continue;
        const auto [x0, y0, x1, y1] = *e;
        // A picture spanning the whole canvas width, such as a backdrop, is not counted as cut.
        if (x0 <= 0 && x1 >= canvas.x) continue;
        if (!overlaps(strip, x0, y0, x1, y1)) continue;
        // Only the part on the canvas counts. With a strip from 0 to 150, a picture from -40 to
        // 120 is wholly covered and not reported, while one from 100 to 300 shows beyond the strip
        // and is.
        const bool beside = std::min(y1, canvas.y) > strip.y + strip.h || std::max(y0, 0.0f) < strip.y;
        if (beside) found.insert(o.name());
    }
    return found;
}

bool camera_has_arrived(const engine::Runtime& rt) {
    const engine::Camera* camera = rt.main_camera();
    const mechanics::framing_camera* framing =
        camera ? camera->game_object().find_script<mechanics::framing_camera>() : nullptr;
    // Without a camera, or without a framing script on it, there is nothing to wait for.
    if (!framing) return true;
    const mechanics::View goal = framing->goal();
    const engine::Vec3 at = camera->game_object().transform().position();
    constexpr float kThere = 1e-4f;
    return std::fabs(goal.x - at.x) < kThere && std::fabs(goal.y - at.y) < kThere &&
           std::fabs(goal.half_height - camera->ortho_size) < kThere;
}

}  // namespace testing_support
