// The picture of the slime just made, chosen when its object first shows.
#include "slime/made_slime_look.hpp"

#include <algorithm>

#include "slime/made_slime.hpp"

void made_slime_look::bind(engine::Binder& b) { b.field("prefix", prefix); }

void made_slime_look::on_start() {
    std::string look = slime::made_slime(rt()).colour;
    std::replace(look.begin(), look.end(), ' ', '_');
    game_object().sprite().image = prefix + look;
}
