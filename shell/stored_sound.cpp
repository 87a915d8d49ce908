// Reading the sound switch back from the stored settings.
#include "shell/stored_sound.hpp"

#include "engine/runtime.hpp"

namespace shell {

bool stored_sound_on(engine::Runtime& rt) { return !rt.settings().has_key("sounds") || rt.get_setting("sounds") != 0; }

void stored_sound::on_start() { rt().set_listener_volume(stored_sound_on(rt()) ? 1.0f : 0.0f); }

}  // namespace shell
