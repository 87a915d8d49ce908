// Vowels for the cheers. A voice is a buzzy wave through three band passes tuned to the vowel's
// formants (the resonances of the mouth); moving the formants from one vowel to the next makes
// the "y-a-y" of "yay!" and the "w-o-w" of "wow!". The table is a child's voice: small mouth,
// high formants.
#pragma once

#include <array>

#include "filters.hpp"

namespace synth {

struct Formant {
    double hz;
    double width_hz;
    double gain;
};

using Formants = std::array<Formant, 3>;

// Formants of 'a' (as in "car"), 'e' ("say"), 'i' ("see"), 'o' ("saw"), 'u' ("too").
// Returns false for any other letter.
bool vowel_formants(char vowel, Formants& out);

// Blend of two vowels: `mix` 0 is `from`, 1 is `to`.
Formants blend(const Formants& from, const Formants& to, double mix);

class VowelFilter {
public:
    double process(double x, const Formants& formants, double sample_rate);

private:
    std::array<BandPass, 3> bands_;
};

}  // namespace synth
