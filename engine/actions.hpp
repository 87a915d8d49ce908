// Null-safe actions on the objects and sounds that a script holds in fields set in the scene:
// a field the scene left empty makes the action do nothing (the scene checker reports fields
// left unset before anyone plays).
#pragma once

#include "engine/game_object.hpp"

namespace engine {

inline void play(AudioSource* s) {
    if (s) s->play();
}
inline void stop(AudioSource* s) {
    if (s) s->stop();
}
inline void set_loop(AudioSource* s, bool on) {
    if (s) s->set_loop(on);
}
inline void set_active(GameObject* o, bool on) {
    if (o) o->set_active(on);
}
inline bool is_active(const GameObject* o) { return o && o->active(); }

}  // namespace engine
