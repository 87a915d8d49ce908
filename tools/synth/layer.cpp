/*
 * Renders a layer in two passes over one buffer. The first expands the layer into timed events and
 * adds each one's oscillators, bent in pitch and shaped by the envelope, to the buffer. The second
 * walks the buffer in time order through vowels, filters, tremolo and gain; its filters carry
 * state from one sample to the next, so it cannot be split up or reordered. A single seeded
 * generator feeds both the scatter and the oscillator seeds, so the order of its calls is part of
 * the sound.
 */
#include "layer.hpp"

#include "filters.hpp"
#include "formants.hpp"
#include "portable_math.hpp"
#include "random.hpp"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

// One note as it is actually played.
struct Event {
    double start;  // seconds into the sound
    double held;   // seconds
    double hz;
    double gain;
};

struct Span {
    double start;
    double end;
};

// Without a length of its own the layer runs to the end of the sound. A start beyond that end
// gives an empty span, not a negative one: start 2 in a sound of 1.5 s gives {2, 2}.
Span layer_span(const Layer& layer, double sound_seconds) {
    const double end = layer.seconds ? std::min(layer.start + *layer.seconds, sound_seconds) : sound_seconds;
    return {layer.start, std::max(end, layer.start)};
}

std::vector<Event> layer_events(const Layer& layer, Span span, Random& random) {
    std::vector<Event> events;
    if (!layer.notes.empty()) {
        for (const Note& note : layer.notes) {
            // Note times count from the layer's start. A note without a length is held to the end
            // of the span, or for 0 s if it starts after it.
            const double start = span.start + note.at;
            events.push_back({start, note.seconds.value_or(std::max(span.end - start, 0.0)), note.hz, note.gain});
        }
    } else if (layer.scatter) {
        // A jittered grid rather than pure chance: the notes never bunch up or leave long gaps,
        // so a bubbling or sandy texture stays even from one moment (and one loop) to the next.
        const Scatter& s = *layer.scatter;
        const double slot = 1.0 / s.per_second;
        // Only whole slots get a note: 0.95 s at 10 a second gives 9, and a span shorter than one
        // slot gives none.
        const auto slots = static_cast<long>(std::floor((span.end - span.start) * s.per_second));
        for (long i = 0; i < slots; ++i) {
            // The generator is asked for time, pitch and gain in this order; changing it changes
            // every scattered sound made from the same seed.
            const double start = span.start + (static_cast<double>(i) + random.unit()) * slot;
            const double hz = layer.hz * math::semitones_to_ratio(s.pitch_spread * random.bipolar());
            const double gain = 1.0 - s.gain_spread * random.unit();
            events.push_back({start, s.seconds, hz, gain});
        }
    } else {
        events.push_back({span.start, span.end - span.start, layer.hz, 1.0});
    }
    return events;
}

// The pitch bend's value at `t`: straight lines between its points, held flat beyond them.
double bend_at(const std::vector<std::pair<double, double>>& points, double t) {
    if (points.empty()) return 0.0;
    if (t <= points.front().first) return points.front().second;
    // Points must be in rising order of time, as the first one later than `t` ends the search.
    // Between (0 s, 0) and (0.2 s, 4) the bend at 0.1 s is 2 semitones.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const auto& [t1, s1] = points[i];
        if (t < t1) {
            const auto& [t0, s0] = points[i - 1];
            return t1 > t0 ? s0 + (s1 - s0) * (t - t0) / (t1 - t0) : s1;
        }
    }
    return points.back().second;
}

// Mixes one event into `out`. Its release or fade may ring on past the layer's span, but stops at
// the end of the buffer.
void add_event(const Layer& layer, const Event& event, std::uint64_t seed, int rate, std::vector<double>& out) {
    static const std::vector<std::pair<double, double>> fundamental_only{{1.0, 1.0}};
    const auto& partials = layer.partials.empty() ? fundamental_only : layer.partials;

    std::vector<Oscillator> oscillators;
    for (std::size_t i = 0; i < partials.size(); ++i) oscillators.emplace_back(layer.wave, layer.duty, seed + i);

    // Rounding up picks the first sample at or after the start: a start at sample 0.48 begins with
    // sample 1. `last` is exclusive.
    const auto first = static_cast<long>(std::ceil(event.start * rate));
    const auto last = static_cast<long>(std::ceil((event.start + envelope_seconds(layer.envelope, event.held)) * rate));
    const long end = std::min(last, static_cast<long>(out.size()));
    // An event that starts before the buffer loses its early samples, while `t` still counts from
    // its true start, so the envelope is joined part-way.
    for (long i = std::max(first, 0L); i < end; ++i) {
        const double t = static_cast<double>(i) / rate - event.start;
        double semitones = bend_at(layer.pitch_bend, t);
        if (layer.vibrato_semitones > 0.0)
            semitones += layer.vibrato_semitones * math::sin_turns(layer.vibrato_rate_hz * t);
        const double hz = event.hz * math::semitones_to_ratio(semitones);

        double sample = 0.0;
        for (std::size_t p = 0; p < partials.size(); ++p) {
            const double partial_hz = hz * partials[p].first;
            // A partial above the Nyquist frequency would fold back as a stray low whistle.
            const double value = oscillators[p].next(partial_hz, rate);
            // The oscillator was stepped above even if its partial is left out here, so a bend
            // that crosses the limit does not make it miss steps. At a rate of 48000 the limit is
            // 23520 Hz.
            if (partial_hz < 0.49 * rate || layer.wave == Wave::noise) sample += partials[p].second * value;
        }
        out[static_cast<std::size_t>(i)] += sample * event.gain * envelope_level(layer.envelope, t, event.held);
    }
}

// Needs at least one point, in rising order of time; `t` counts from the layer's start. With 'a'
// at 0 s and 'i' at 0.4 s, the mix at 0.1 s is 0.25 and the first formant 1050 - 670 * 0.25 =
// 882.5 Hz.
Formants formants_at(const std::vector<VowelPoint>& points, double t) {
    Formants from{}, to{};
    if (t <= points.front().at) {
        vowel_formants(points.front().vowel, from);
        return from;
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (t < points[i].at) {
            vowel_formants(points[i - 1].vowel, from);
            vowel_formants(points[i].vowel, to);
            const double length = points[i].at - points[i - 1].at;
            return blend(from, to, length > 0 ? (t - points[i - 1].at) / length : 1.0);
        }
    }
    vowel_formants(points.back().vowel, to);
    return to;
}

// One filter of the layer's chain with its running state.
struct RunningFilter {
    // Points into the layer's own filter list, so the layer must outlive this.
    const Filter* settings;
    OnePoleLowPass low;
    OnePoleHighPass high;
    BandPass band;

    // Sweep and wobble add up in octaves, so that the cutoff moves evenly to the ear: from 400 to
    // 1600 Hz it is at 800 half-way, not 1000.
    double process(double x, double progress, double t, int rate) {
        const Filter& f = *settings;
        double octaves = 0.0;
        if (f.cutoff_end_hz) octaves += progress * math::log2(*f.cutoff_end_hz / f.cutoff_hz);
        if (f.wobble_octaves > 0.0) octaves += f.wobble_octaves * math::sin_turns(f.wobble_rate_hz * t);
        const double cutoff = f.cutoff_hz * math::exp2(octaves);
        switch (f.kind) {
            case Filter::Kind::lowpass: low.set_cutoff(cutoff, rate); return low.process(x);
            case Filter::Kind::highpass: high.set_cutoff(cutoff, rate); return high.process(x);
            case Filter::Kind::bandpass: band.set(cutoff, f.q, rate); return band.process(x);
        }
        return x;
    }
};

}  // namespace

std::vector<double> render_layer(const Layer& layer, std::size_t samples, int rate, std::uint64_t seed) {
    std::vector<double> out(samples, 0.0);
    const Span span = layer_span(layer, static_cast<double>(samples) / rate);
    Random random(seed);

    for (const Event& event : layer_events(layer, span, random)) add_event(layer, event, random.next_bits(), rate, out);

    std::vector<RunningFilter> filters;
    // `f` has to be a reference: the address of a copy would dangle after each turn of the loop.
    for (const Filter& f : layer.filters) filters.push_back({&f, {}, {}, {}});
    VowelFilter voice;
    const double span_length = span.end - span.start;

    for (std::size_t i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Stays at 0 before the span and at 1 after it, so notes ringing past the span keep the
        // sweep's final cutoff.
        const double progress = span_length > 0 ? std::clamp((t - span.start) / span_length, 0.0, 1.0) : 0.0;
        double x = out[i];
        if (!layer.vowels.empty()) x = voice.process(x, formants_at(layer.vowels, t - span.start), rate);
        for (RunningFilter& f : filters) x = f.process(x, progress, t, rate);
        // Starts at full level and dips to 1 - depth half a cycle later: a depth of 0.4 swings
        // between 1 and 0.6.
        if (layer.tremolo_depth > 0.0)
            x *= 1.0 - layer.tremolo_depth * 0.5 * (1.0 - math::cos_turns(layer.tremolo_rate_hz * t));
        out[i] = x * layer.gain;
    }
    return out;
}

}  // namespace synth
