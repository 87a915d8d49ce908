// Our own sine, exponential, logarithm and tanh. The C libraries of different systems round
// their results differently in the last bit; with these, a recipe gives the same sound file,
// bit for bit, on every machine and with every compiler that builds the synthesiser.
#pragma once

namespace synth::math {

inline constexpr double pi = 3.14159265358979323846;

// sin(2π·turns): phases are kept in whole turns, so the oscillators never lose precision.
double sin_turns(double turns);
double cos_turns(double turns);
double tan_turns(double turns);

double exp2(double x);
double exp(double x);
double log2(double x);  // x must be positive
double tanh(double x);

// A pitch change in semitones as a frequency ratio (12 semitones = one octave = ×2).
double semitones_to_ratio(double semitones);
double db_to_gain(double db);
double gain_to_db(double gain);

}  // namespace synth::math
