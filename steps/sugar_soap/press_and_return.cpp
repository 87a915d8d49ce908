// The press and the return to rest that recipe 3's tools share.
#include "steps/sugar_soap/press_and_return.hpp"

#include "engine/actions.hpp"
#include "steps/sugar_soap/local_motion.hpp"

namespace sugar_soap {

void picked_up(engine::AudioSource* pick_snd, engine::GameObject* hint) {
    engine::play(pick_snd);
    engine::set_active(hint, false);
}

void sent_back(engine::GameObject& tool, engine::Vec3 place, float time, engine::AudioSource* leave_snd,
               engine::GameObject* hint) {
    move_local(tool, place, time, 0);
    engine::play(leave_snd);
    engine::set_active(hint, true);
}

}  // namespace sugar_soap
