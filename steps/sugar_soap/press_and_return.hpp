// What a press and an unplaced release do to recipe 3's tools: a press plays the pick-up sound and
// takes the tool's hint away; a tool let go where it does not belong glides back to its place with
// its put-down sound, and its hint comes back.
#pragma once

#include "engine/math.hpp"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace sugar_soap {

void picked_up(engine::AudioSource* pick_snd, engine::GameObject* hint);
void sent_back(engine::GameObject& tool, engine::Vec3 place, float time, engine::AudioSource* leave_snd,
               engine::GameObject* hint);

}  // namespace sugar_soap
