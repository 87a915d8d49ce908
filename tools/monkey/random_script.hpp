// The monkey's pointer scripts: random taps, drags, rapid taps, idle waits, stray presses and
// releases, and trips to the background, anywhere on the screen, as a child's finger gives them.
#pragma once

#include <random>
#include <string>

namespace monkey {

// A script for the headless runner that lasts `frames` frames at `fps` frames a second.
std::string random_script(std::mt19937& rng, long frames, int fps);

}  // namespace monkey
