#include "formants.hpp"

namespace synth {

bool vowel_formants(char vowel, Formants& out) {
    // Rough values for a young child, read off vowel charts and tuned by ear so that the cheers
    // sound bright and small rather than adult.
    switch (vowel) {
        case 'a': out = {{{1050, 130, 1.0}, {1650, 160, 0.55}, {3400, 250, 0.25}}}; return true;
        case 'e': out = {{{620, 90, 1.0}, {2500, 160, 0.5}, {3500, 250, 0.25}}}; return true;
        case 'i': out = {{{380, 70, 1.0}, {3100, 180, 0.4}, {3900, 260, 0.2}}}; return true;
        case 'o': out = {{{650, 100, 1.0}, {1050, 120, 0.5}, {3200, 250, 0.15}}}; return true;
        case 'u': out = {{{430, 80, 1.0}, {1100, 120, 0.35}, {3100, 250, 0.1}}}; return true;
        default: return false;
    }
}

Formants blend(const Formants& from, const Formants& to, double mix) {
    Formants out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i].hz = from[i].hz + (to[i].hz - from[i].hz) * mix;
        out[i].width_hz = from[i].width_hz + (to[i].width_hz - from[i].width_hz) * mix;
        out[i].gain = from[i].gain + (to[i].gain - from[i].gain) * mix;
    }
    return out;
}

double VowelFilter::process(double x, const Formants& formants, double sample_rate) {
    double sum = 0.0;
    for (std::size_t i = 0; i < bands_.size(); ++i) {
        bands_[i].set(formants[i].hz, formants[i].hz / formants[i].width_hz, sample_rate);
        sum += formants[i].gain * bands_[i].process(x);
    }
    return sum;
}

}  // namespace synth
