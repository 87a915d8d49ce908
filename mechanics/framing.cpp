// Choosing a view for what a step needs, and gliding to it.
#include "mechanics/framing.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/geometry.hpp"
#include "engine/runtime.hpp"

namespace mechanics {

void Area::add_point(engine::Vec2 p) {
    if (empty) {
        left = right = p.x;
        bottom = top = p.y;
        empty = false;
        return;
    }
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
}

void Area::add(const Area& other) {
    if (other.empty) return;
    add_point({other.left, other.bottom});
    add_point({other.right, other.top});
}

View inside(View v, const Area& room, float widest, float aspect) {
    v.half_height = std::min({v.half_height, widest, room.height() / 2, room.width() / (2 * aspect)});
    const float half_w = aspect * v.half_height;
    v.x = std::clamp(v.x, room.left + half_w, room.right - half_w);
    v.y = std::clamp(v.y, room.bottom + v.half_height, room.top - v.half_height);
    return v;
}

Area shown(const View& v, float aspect) {
    const float half_w = aspect * v.half_height;
    return {v.x - half_w, v.y - v.half_height, v.x + half_w, v.y + v.half_height, false};
}

View frame_view(const Area& needed, const Area& room, float widest, const FreeScreen& free, float closest) {
    // Half heights at which the needed area just fits the free part of the screen across and up.
    const float across = needed.width() / (2 * free.aspect * (1 - 2 * free.side));
    const float up = needed.height() / (2 * (1 - free.bottom - free.top));
    View v;
    v.half_height = inside({0, 0, std::max({across, up, closest})}, room, widest, free.aspect).half_height;
    v.x = (needed.left + needed.right) / 2;
    // As low as it goes: the needed area stands on the free part's bottom, and what room is left
    // over shows the kitchen above the table rather than bare floor below it.
    v.y = needed.bottom + v.half_height * (1 - 2 * free.bottom);
    return inside(v, room, widest, free.aspect);
}

namespace {

// Cubic Hermite curve from p0 (leaving with slope m0) to p1 (arriving with slope 0), at s in [0, 1],
// and its slope.
float hermite(float p0, float m0, float p1, float s) {
    const float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * p0 + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * p1;
}
float hermite_slope(float p0, float m0, float p1, float s) {
    const float s2 = s * s;
    return (6 * s2 - 6 * s) * p0 + (3 * s2 - 4 * s + 1) * m0 + (-6 * s2 + 6 * s) * p1;
}

}  // namespace

void Glide::start(View from, View speed, View to, float seconds) {
    from_ = now_ = from;
    start_speed_ = speed_ = speed;
    to_ = to;
    seconds_ = std::max(seconds, 1e-3f);
    elapsed_ = 0;
}

void Glide::stand(View at) {
    from_ = now_ = to_ = at;
    start_speed_ = speed_ = {0, 0, 0};
    seconds_ = elapsed_ = 0;
}

void Glide::advance(float dt) {
    if (!moving()) return;
    elapsed_ = std::min(elapsed_ + dt, seconds_);
    if (!moving()) return stand(to_);
    const float s = elapsed_ / seconds_, T = seconds_;
    auto along = [&](float View::*c) {
        now_.*c = hermite(from_.*c, start_speed_.*c * T, to_.*c, s);
        speed_.*c = hermite_slope(from_.*c, start_speed_.*c * T, to_.*c, s) / T;
    };
    along(&View::x);
    along(&View::y);
    along(&View::half_height);
}

namespace {

// The object's picture as four corners in the world, turned and scaled with it; empty when it has
// none that the runtime knows.
Area own_picture(const engine::Runtime& rt, const engine::GameObject& obj) {
    Area area;
    const engine::SpriteRenderer* sprite = obj.find_sprite();
    const engine::PictureShape* shape = sprite ? rt.picture_shape(sprite->image) : nullptr;
    if (!shape) return area;
    for (float cx : {0.0f, 1.0f})
        for (float cy : {0.0f, 1.0f}) {
            const float lx = (cx - shape->pivot_x) * shape->width, ly = (cy - shape->pivot_y) * shape->height;
            engine::Vec3 corner = obj.transform().transform_point({sprite->flip_x ? -lx : lx, ly, 0});
            area.add_point({corner.x, corner.y});
        }
    return area;
}

// Some of the picture lies in the scene (an empty scene takes every picture).
bool in_scene(const Area& picture, const Area& scene) {
    if (scene.empty) return true;
    return picture.left < scene.right && scene.left < picture.right && picture.bottom < scene.top &&
           scene.bottom < picture.top;
}

}  // namespace

void add_pictures(Area& area, const engine::Runtime& rt, const engine::GameObject& obj, const Area& scene) {
    if (Area own = own_picture(rt, obj); !own.empty) {
        if (in_scene(own, scene)) area.add(own);
        return;
    }
    bool any = false;
    for (const engine::Transform* child : obj.transform().children()) {
        const engine::GameObject& c = child->game_object();
        const engine::SpriteRenderer* s = c.find_sprite();
        if (!c.active() || !s || !s->enabled) continue;
        if (Area part = own_picture(rt, c); !part.empty && in_scene(part, scene)) {
            area.add(part);
            any = true;
        }
    }
    if (!any) area.add_point({obj.transform().position().x, obj.transform().position().y});
}

void add_pointer_area(Area& area, const engine::GameObject& obj) {
    const engine::BoxCollider* c = obj.find_collider();
    if (!c) return;
    engine::Box2 box = engine::pointer_box(*c);
    const float hw = engine::projected_radius(box, {1, 0}), hh = engine::projected_radius(box, {0, 1});
    area.add_point({box.c.x - hw, box.c.y - hh});
    area.add_point({box.c.x + hw, box.c.y + hh});
}

}  // namespace mechanics
