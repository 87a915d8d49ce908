// What the two full sugar spoons share: the times of their pour, the pour itself up to where they
// differ, and the rules of their release.
#pragma once

#include "engine/math.hpp"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace sugar_soap {

struct DropPlaces;

// The spoon tips a little as it pours.
inline constexpr float kPourTurn = 2.336f;
inline constexpr float kPourTurnTime = 0.7f;
// The sugar leaves the spoon for the bowl from 1 s to 6 s after the drop.
inline constexpr float kSugarDelay = 1;
inline constexpr float kSugarTime = 5;
// Then the spoon swings away, from 5.1 s to 7.1 s.
inline constexpr float kAwayDelay = 5.1f;
inline constexpr float kAwayTime = 2;
// A full spoon let go where it does not belong goes back in 0.2 s.
inline constexpr float kFullSpoonBack = 0.2f;

// The start of a drop over the bowl: the spoon held at its place over the bowl, never to be picked
// up again, turning, and the grains falling.
void hold_over_bowl(engine::GameObject& spoon, const DropPlaces& places, engine::GameObject* sugar_fall_particle);
// The sugar moving from the spoon's heap to the bowl's, which grows to `bowl_scale`.
void sugar_into_bowl(engine::GameObject& spoon_heap, engine::GameObject& bowl_heap, float bowl_scale);

// What a release does, once the caller has seen that the spoon is not in its drop window.
// Answers nothing: a spoon already held over the bowl stays; any other goes back to its rest.
void let_go_elsewhere(engine::GameObject& spoon, const DropPlaces& places, engine::AudioSource* leave_snd,
                      engine::GameObject* hint);

}  // namespace sugar_soap
