// Note names as recipes write them ("C5", "F#4", "Bb3") turned into frequencies, so jingles can be
// written as music rather than as numbers.
#pragma once

#include <string_view>

namespace synth {

// Equal temperament with A4 = 440 Hz. Throws std::invalid_argument for a name it cannot read.
double note_to_hz(std::string_view name);

}  // namespace synth
