// The parts of a full sugar spoon's pour and release that both full spoons share.
#include "steps/sugar_soap/full_spoon.hpp"

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "steps/sugar_soap/drop_places.hpp"
#include "steps/sugar_soap/local_motion.hpp"
#include "steps/sugar_soap/press_and_return.hpp"

namespace sugar_soap {

void hold_over_bowl(engine::GameObject& spoon, const DropPlaces& places, engine::GameObject* sugar_fall_particle) {
    // let_go_elsewhere() recognises a held spoon by this very position, so the spoon must be put
    // exactly here.
    spoon.transform().set_local_position(places.fix());
    spoon.collider().enabled = false;
    // No delay: the turn is over at 0.7 s, before the sugar starts to move at 1 s.
    rotate_local(spoon, kPourTurn, kPourTurnTime, 0);
    engine::set_active(sugar_fall_particle, true);
}

// Both heaps get the same delay and duration, so one shrinks to nothing exactly as the other
// reaches full size.
void sugar_into_bowl(engine::GameObject& spoon_heap, engine::GameObject& bowl_heap, float bowl_scale) {
    scale_local(spoon_heap, {0, 0, 0}, kSugarTime, kSugarDelay);
    scale_local(bowl_heap, {bowl_scale, bowl_scale, bowl_scale}, kSugarTime, kSugarDelay);
}

void let_go_elsewhere(engine::GameObject& spoon, const DropPlaces& places, engine::AudioSource* leave_snd,
                      engine::GameObject* hint) {
    if (engine::same_position(spoon.transform().local_position(), places.fix())) return;
    sent_back(spoon, places.rest(), kFullSpoonBack, leave_snd, hint);
}

}  // namespace sugar_soap
