// The geometry of the framing camera: the part of the world that a step needs on the screen, the
// view that shows it as big as the free part of the screen allows, and the glide from one view to
// the next. Pure functions of their arguments, so the choices can be tested without a scene.
#pragma once

#include "engine/math.hpp"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace mechanics {

// An upright rectangle of the world; empty until something is added.
struct Area {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty = true;

    void add_point(engine::Vec2 p);
    void add(const Area& other);
    float width() const { return right - left; }
    float height() const { return top - bottom; }
};

// What an orthographic camera shows: the middle of the screen in the world and half the screen's
// height in world units (the camera's size); the width follows from the screen's shape.
struct View {
    float x = 0, y = 0, half_height = 1;
};

// The part of the screen that framed things may take, as fractions of its width and height: a
// margin at the sides, and the strips at the bottom (the banner's) and the top (the settings
// button's row) that are kept free.
struct FreeScreen {
    float aspect = 9.0f / 16.0f;  // width over height
    float side = 0;               // each side
    float bottom = 0;
    float top = 0;
};

// The view that shows `needed` whole in the free part of the screen and as big as it can, but
// never with a half height above `widest` (the scene's own camera, so that its full-screen pictures
// still cover the screen) nor below `closest`, and always inside `room` (the kitchen's picture, so
// that its edge never comes into sight). Where the needed area leaves room up and down, it stands
// on the free part's bottom. `needed` is not empty.
View frame_view(const Area& needed, const Area& room, float widest, const FreeScreen& free, float closest);

// Shrinks `v` to `widest` and to what `room` holds, and moves it as little as it takes to lie inside.
View inside(View v, const Area& room, float widest, float aspect);

// The world rectangle a view shows.
Area shown(const View& v, float aspect);

// A glide between two views over a given time, eased in and out: it leaves with the speed the
// camera already had, so that a new goal in the middle of a glide bends it without a jolt, and
// arrives at rest.
class Glide {
public:
    // Starts at `from`, moving at `speed` (per second), towards `to`.
    void start(View from, View speed, View to, float seconds);
    // Stands still at `at`.
    void stand(View at);
    // Advances by `dt` seconds.
    void advance(float dt);
    View now() const { return now_; }
    View speed() const { return speed_; }
    View goal() const { return to_; }
    bool moving() const { return elapsed_ < seconds_; }

private:
    View from_, start_speed_, to_, now_, speed_;
    float seconds_ = 0, elapsed_ = 0;
};

// Adds what an object shows to the area: its picture (shown or not yet), turned and scaled with
// it, or where it has none of its own (a bowl made of a back and a front), the pictures of its
// children that show. A picture that lies wholly outside `scene` (something parked out of sight)
// adds nothing (an empty `scene` takes every picture); an object that adds nothing else adds its
// own point.
void add_pictures(Area& area, const engine::Runtime& rt, const engine::GameObject& obj, const Area& scene);
// Adds the pointer area of the object's collider, if it has one.
void add_pointer_area(Area& area, const engine::GameObject& obj);

}  // namespace mechanics
