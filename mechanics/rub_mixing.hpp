// What the plain-mixing spoon (steps/glue_mixing/chamach_drag.hpp, recipe 1's and the base of
// recipe 2's) stirs with: the plain mixture's three pictures, which the rub count swaps and which
// move while the spoon works, the mixing sound, the sounds after the mix, and whether the spoon has
// been sent away.
#pragma once

#include <array>

#include "engine/behaviour.hpp"

namespace mechanics {

// The rubs at which the plain mixture shows its second and third picture, and the rub that ends it.
inline constexpr int kPlainSecondStage = 10;
inline constexpr int kPlainThirdStage = 20;
inline constexpr int kPlainLastRub = 26;

// The picture the rub count has just reached: the second at the 10th rub, the third at the 20th.
void swap_plain_stage(int count, engine::GameObject* mix0, engine::GameObject* mix1, engine::GameObject* mix2);

// The pictures shown (the spoon's fields bowl_mix0..2) move while the spoon works, or hold still:
// each by the animation of the scene object of its name.
void move_plain_stages(const std::array<engine::GameObject*, 3>& shown, const std::array<engine::ObjectRef, 3>& named,
                       bool on);

// The spoon has been sent away: its leaving motion after the plain mix, or recipe 2's after the
// colour mix, is on. From then on it ignores the finger, so a spoon still held when it leaves
// leaves all the same instead of coming back under the finger at the end of its motion.
bool sent_away(const engine::GameObject& spoon);

// The mixing sound loops while the spoon stirs; stopped, its looping goes off too.
void start_mixing_sound(engine::AudioSource* glu);
void stop_mixing_sound(engine::AudioSource* glu);

// After the mix: the level sound 0.4 s on, then the spoon-or-plate sound 3 s after it.
engine::Routine level_then_move(engine::AudioSource* levelsnd, engine::AudioSource* spoon_or_plate_move);
// The flash after the mix goes after `seconds`.
engine::Routine switch_off_after(engine::GameObject* layer, float seconds);

}  // namespace mechanics
