// Loudness over the life of one note. Two shapes: ADSR for notes that are held for a while
// (pours, hisses, jingle notes) and a plain exponential decay for struck things (clicks, dings,
// drops), which ring out on their own whatever the note's length.
#pragma once

namespace synth {

struct Envelope {
    enum class Shape { adsr, decay };
    Shape shape = Shape::adsr;
    double attack = 0.003;  // seconds from silence to full level
    double decay = 0.0;     // adsr: seconds from full level down to `sustain`
    double sustain = 1.0;   // adsr: level held while the note is held
    double release = 0.01;  // adsr: seconds from the held level to silence after the note ends
    double fade = 0.3;      // decay: seconds after the attack to fall by 60 dB
};

// Level in [0, 1] at `t` seconds after the note began; `held` is how long the note is held.
double envelope_level(const Envelope& envelope, double t, double held);

// How long a note of this envelope sounds at all, held for `held` seconds.
double envelope_seconds(const Envelope& envelope, double held);

}  // namespace synth
