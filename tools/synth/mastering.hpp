// The last steps from a mix of layers to a finished sound: take out DC, join a loop's end to its
// start, round off a one-shot's edges, and bring the level up to the target peak through a soft
// limiter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

// A gentle 20 Hz high pass: a mix of filtered noise can drift off centre, and a speaker pushed
// off centre wastes loudness and thumps when the sound starts or stops.
void remove_dc(std::vector<double>& samples, int sample_rate);

// Makes a seamless loop of `loop_samples` from a render that runs on past it: the part past the
// end is cross-faded (equal power) into the start. The sample after the last one is then the one
// the render really had there, so playing the result over and over has no seam.
std::vector<double> fold_loop(const std::vector<double>& rendered, std::size_t loop_samples);

// A one-shot starts from and ends in silence: 1 ms fade in, 5 ms fade out.
void fade_edges(std::vector<double>& samples, int sample_rate);

// Scales the loudest sample to 1, pushes the mix `drive_db` into a soft knee (which rounds off
// the few highest peaks so the body of the sound can be louder), then scales the peak to
// `peak_db` below full scale.
void limit_and_level(std::vector<double>& samples, double drive_db, double peak_db);

// The loudness every sound of the game is brought to, in LUFS as `loudness` measures it: a tap, a
// whoosh and a fanfare sound equally loud to a child.
constexpr double kLoudness = -14.0;

// How loud a sound is to the ear: the mean square of its loudest fifth of a second (the whole sound
// when it is shorter), weighted over frequency as loudness meters weight it (the K-weighting: a
// gentle lift above 1.5 kHz and a cut below 40 Hz), in LUFS.
double loudness(const std::vector<double>& samples, int sample_rate);

// Brings the sound to `target` loudness with its peak at most `ceiling_db`. Where plain gain would
// lift the peak over the ceiling, the mix is pushed into the soft knee just far enough to reach the
// target (a very short, peaky sound may stop a little below it).
void level_loudness(std::vector<double>& samples, int sample_rate, double target, double ceiling_db);

std::vector<std::int16_t> to_pcm16(const std::vector<double>& samples);

}  // namespace synth
