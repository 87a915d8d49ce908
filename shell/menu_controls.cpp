// The quiet button, the more-games link, the spinning shape and the pop-up holder.
#include "shell/menu_controls.hpp"

#include "engine/runtime.hpp"
#include "parents/store_links.hpp"

namespace shell {

void sound_off::bind(engine::Binder& b) {
    b.field("heard", heard);
    b.field("quiet", quiet);
}

void sound_off::on_start() { show_state(); }

// The settings panel's switch may silence the game while this screen shows: the picture follows.
void sound_off::on_update() { show_state(); }

void sound_off::show_state() {
    engine::SpriteRenderer* sprite = game_object().find_sprite();
    if (!sprite) return;
    const bool is_heard = camera->listener().enabled && rt().listener_volume() > 0;
    const std::string& picture = is_heard ? heard.image : quiet.image;
    if (!picture.empty()) sprite->image = picture;
}

void sound_off::on_mouse_down() {
    rt().log("ok");
    camera->listener().enabled = false;
    if (engine::SpriteRenderer* s = game_object().find_sprite()) s->color = {0.65f, 0.65f, 0.7f, 1};
    show_state();
    start(squash());
}

// Shrinks the button to 85% for 0.12 s, then puts back the scale read on entry.
engine::Routine sound_off::squash() {
    const engine::Vec3 size = transform().local_scale();
    transform().set_local_scale(size * 0.85f);
    co_await engine::wait(0.12f);
    transform().set_local_scale(size);
}

void more_game::on_mouse_down() { parents::open_publisher_page(rt()); }

void Rectangle_rotate::bind(engine::Binder& b) { b.field("Speed", Speed); }

// Scaling by the frame time makes the speed independent of the frame rate: at Speed 30, a frame of
// 0.02 s turns the shape by 0.6 degrees.
void Rectangle_rotate::on_update() { transform().rotate({0, 0, rt().delta_time() * float(Speed)}, engine::Space::world); }

void popup_opened_close_coll::bind(engine::Binder& b) { b.field("popups", popups); }

}  // namespace shell
