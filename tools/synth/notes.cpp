/*
 * Reads a note name left to right as letter, optional accidental, optional minus and octave
 * digits, then turns its semitone distance from A4 into a frequency.
 */
#include "notes.hpp"

#include "portable_math.hpp"

#include <stdexcept>
#include <string>

namespace synth {

double note_to_hz(std::string_view name) {
    const auto bad = [&] { return std::invalid_argument("not a note name: \"" + std::string(name) + "\""); };
    if (name.empty()) throw bad();

    // Semitones of the natural notes above C.
    int semitone = 0;
    switch (name[0]) {
        case 'C': semitone = 0; break;
        case 'D': semitone = 2; break;
        case 'E': semitone = 4; break;
        case 'F': semitone = 5; break;
        case 'G': semitone = 7; break;
        case 'A': semitone = 9; break;
        case 'B': semitone = 11; break;
        default: throw bad();
    }
    std::size_t pos = 1;
    if (pos < name.size() && (name[pos] == '#' || name[pos] == 'b')) {
        // May leave 0..11: "Cb4" gives -1 and lands on B3, "B#4" gives 12 and lands on C5.
        semitone += name[pos] == '#' ? 1 : -1;
        ++pos;
    }
    bool negative = false;
    if (pos < name.size() && name[pos] == '-') {
        negative = true;
        ++pos;
    }
    // Rejects names with no octave digits, such as "F#" or "C-".
    if (pos == name.size()) throw bad();
    int octave = 0;
    for (; pos < name.size(); ++pos) {
        if (name[pos] < '0' || name[pos] > '9') throw bad();
        octave = octave * 10 + (name[pos] - '0');
        // Checked per digit, so a long run of digits cannot overflow the int.
        if (octave > 10) throw bad();
    }
    if (negative) octave = -octave;

    // "Bb3" gives 12 * 4 + 10 = 58, 11 semitones below A4.
    const int midi = 12 * (octave + 1) + semitone;  // C4 = 60, A4 = 69
    return 440.0 * math::semitones_to_ratio(midi - 69);
}

}  // namespace synth
