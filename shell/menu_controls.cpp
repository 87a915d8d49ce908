// The quiet button, the more-games link, the spinning shape and the pop-up holder.
#include "shell/menu_controls.hpp"

#include "engine/runtime.hpp"
#include "shell/store_links.hpp"

void sound_off::on_mouse_down() {
    rt().log("ok");
    camera->listener().enabled = false;
}

void more_game::on_mouse_down() { shell::open_publisher_page(rt()); }

void Rectangle_rotate::bind(engine::Binder& b) { b.field("Speed", Speed); }

void Rectangle_rotate::on_update() { transform().rotate({0, 0, rt().delta_time() * float(Speed)}, engine::Space::world); }

void popup_opened_close_coll::bind(engine::Binder& b) { b.field("popups", popups); }
