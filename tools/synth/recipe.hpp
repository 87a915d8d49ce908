// A recipe: everything needed to make one sound, read from assets/sound/<name>.json.
// A sound is a few layers mixed together; a layer is one kind of wave played as one note, a list
// of notes, or notes scattered at random (bubbles, grains of sand), then shaped by filters.
// docs/sounds.md describes every key with an example.
#pragma once

#include "envelope.hpp"
#include "oscillator.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace synth {

// A recipe that cannot be read; the message names the file and the key at fault.
struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Filter {
    enum class Kind { lowpass, highpass, bandpass };
    Kind kind = Kind::lowpass;
    double cutoff_hz = 1000.0;
    std::optional<double> cutoff_end_hz;  // swept (evenly in octaves) over the layer's length
    double q = 0.707;                     // band pass only: higher is narrower
    double wobble_rate_hz = 0.0;          // the cutoff swings up and down this often...
    double wobble_octaves = 0.0;          // ...by this many octaves each way
};

struct Note {
    double at = 0.0;                  // seconds after the layer's start
    std::optional<double> seconds;    // how long it is held; default: to the layer's end
    double hz = 0.0;
    double gain = 1.0;
};

// Notes at random moments: one in each slot of 1/per_second seconds, at a random place in it.
struct Scatter {
    double per_second = 10.0;
    double seconds = 0.05;       // how long each is held
    double pitch_spread = 0.0;   // each note's pitch is off by up to this many semitones
    double gain_spread = 0.0;    // each note's gain is lowered by up to this share
};

struct VowelPoint {
    double at = 0.0;  // seconds after the layer's start
    char vowel = 'a';
};

struct Layer {
    Wave wave = Wave::sine;
    double duty = 0.5;                        // pulse only
    double hz = 0.0;                          // the pitch when the layer plays one note
    double start = 0.0;                       // seconds into the sound
    std::optional<double> seconds;            // the layer's length; default: to the sound's end
    std::vector<Note> notes;                  // if given, the layer plays these
    std::optional<Scatter> scatter;           // or notes at random moments
    std::vector<std::pair<double, double>> pitch_bend;  // (seconds into a note, semitones)
    double vibrato_rate_hz = 0.0;
    double vibrato_semitones = 0.0;
    std::vector<std::pair<double, double>> partials;    // (frequency ratio, gain); empty: just 1×
    Envelope envelope;
    std::vector<VowelPoint> vowels;           // if given, the layer is sung through these vowels
    std::vector<Filter> filters;              // applied in order, after the vowels
    double tremolo_rate_hz = 0.0;
    double tremolo_depth = 0.0;               // share of the level that the tremolo takes away
    double gain = 1.0;
};

struct Recipe {
    std::string name;
    std::string about;
    double seconds = 1.0;
    int sample_rate = 44100;
    double peak_db = -3.0;
    double drive_db = 0.0;   // pushes the mix into the soft limiter: denser, louder body
    std::uint64_t seed = 0;  // default: made from the name
    bool loop = false;
    double crossfade = 0.1;  // loops only: seconds of the seam's cross-fade
    std::vector<Layer> layers;
};

// `name` is the sound's name (the recipe file's stem); errors mention it.
Recipe parse_recipe(const nlohmann::json& json, const std::string& name);

Recipe load_recipe(const std::filesystem::path& file);

}  // namespace synth
