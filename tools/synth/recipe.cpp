// Reading recipes strictly: every key must be one we know and every value in a sensible range,
// so that a typo ("cuttoff") is an error naming the file and key, not a silently different sound.
#include "recipe.hpp"

#include "formants.hpp"
#include "notes.hpp"

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

namespace synth {

namespace {

using nlohmann::json;

// Reads the keys of one JSON object and remembers which were read, so `finish` can refuse the
// rest. `where` is the path used in messages: "water_pour: layer 2: filter 1".
class ObjectReader {
public:
    // Only a reference to the JSON is kept, so the parsed document must outlive the reader. The
    // type check comes first because the key lookups below count on an object.
    ObjectReader(const json& object, std::string where) : object_(object), where_(std::move(where)) {
        if (!object_.is_object()) fail("must be an object");
    }

    // Being [[noreturn]], it lets a function such as `read_wave` end on a call to it without
    // returning a value.
    [[noreturn]] void fail(const std::string& message) const { throw RecipeError(where_ + ": " + message); }

    // Asking counts as reading: the key is recorded even when it is absent, and `finish` will then
    // accept it. So ask only where the key is allowed, or where finding it leads to `fail`.
    bool has(const std::string& key) {
        read_.insert(key);
        return object_.contains(key);
    }

    const json& get(const std::string& key) {
        if (!has(key)) fail("missing \"" + key + "\"");
        return object_.at(key);
    }

    // The fallback is returned as it is, with no range check. The limits apply to a value the
    // recipe gives, and both ends are included.
    double number(const std::string& key, double fallback, double lowest, double highest) {
        if (!has(key)) return fallback;
        return required_number(key, lowest, highest);
    }

    double required_number(const std::string& key, double lowest, double highest) {
        const json& value = get(key);
        if (!value.is_number()) fail("\"" + key + "\" must be a number");
        const double x = value.get<double>();
        if (x < lowest || x > highest)
            fail("\"" + key + "\" is " + value.dump() + ", outside " + json(lowest).dump() + " to " + json(highest).dump());
        return x;
    }

    std::string text(const std::string& key) {
        const json& value = get(key);
        if (!value.is_string()) fail("\"" + key + "\" must be text");
        return value.get<std::string>();
    }

    // An empty list is refused, so "notes": [] cannot slip through as an empty `Layer::notes`,
    // which stands for a layer without a list of notes.
    const json& array(const std::string& key) {
        const json& value = get(key);
        if (!value.is_array() || value.empty()) fail("\"" + key + "\" must be a non-empty list");
        return value;
    }

    std::string path(const std::string& what) const { return where_ + ": " + what; }

    // Call this last, once the optional keys have been asked for: a key not yet in `read_` is
    // reported as unknown. This also catches keys that do not fit the chosen options, such as
    // "duty" on a sine or "q" on a low pass, because nothing asks for them there.
    void finish() const {
        for (const auto& item : object_.items())
            if (read_.count(item.key()) == 0) fail("unknown key \"" + item.key() + "\"");
    }

private:
    const json& object_;
    std::string where_;
    std::set<std::string> read_;
};

constexpr double longest = 30.0;   // seconds: nothing in the game is longer
constexpr double highest_hz = 20000.0;

// A pitch is given as "note": "C5" or as "hz": 523.25.
double read_pitch(ObjectReader& r, bool required) {
    if (r.has("note")) {
        if (r.has("hz")) r.fail("give \"note\" or \"hz\", not both");
        // A std::invalid_argument from the conversion becomes a RecipeError that carries the path.
        // The RecipeError that `text` may throw is a runtime_error, so it passes this handler
        // untouched.
        try {
            return note_to_hz(r.text("note"));
        } catch (const std::invalid_argument& e) {
            r.fail(e.what());
        }
    }
    // With neither key given, a pitched wave fails here with a missing "hz", while noise gets a
    // pitch of 0.
    if (r.has("hz") || required) return r.required_number("hz", 1.0, highest_hz);
    return 0.0;
}

// Pairs of numbers: [[0, 12], [0.05, 0]].
std::vector<std::pair<double, double>> read_pairs(ObjectReader& r, const std::string& key) {
    std::vector<std::pair<double, double>> pairs;
    // Only the form of each pair is checked here, not its range, and the pairs keep the order in
    // which they are written.
    for (const json& pair : r.array(key)) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number() || !pair[1].is_number())
            r.fail("each entry of \"" + key + "\" must be a pair of numbers, not " + pair.dump());
        pairs.emplace_back(pair[0].get<double>(), pair[1].get<double>());
    }
    return pairs;
}

Envelope read_envelope(const json& object, const std::string& where) {
    ObjectReader r(object, where);
    Envelope e;
    // The shape decides which other keys are asked for, so "fade" in an adsr envelope or "sustain"
    // in a decay one is refused by `finish`.
    const std::string shape = r.has("shape") ? r.text("shape") : "adsr";
    if (shape == "adsr") {
        e.shape = Envelope::Shape::adsr;
        e.decay = r.number("decay", 0.0, 0.0, longest);
        e.sustain = r.number("sustain", 1.0, 0.0, 1.0);
        e.release = r.number("release", 0.01, 0.0, longest);
    } else if (shape == "decay") {
        e.shape = Envelope::Shape::decay;
        e.fade = r.required_number("fade", 0.001, longest);
    } else {
        r.fail("\"shape\" must be \"adsr\" or \"decay\", not \"" + shape + "\"");
    }
    e.attack = r.number("attack", 0.003, 0.0, longest);
    // Nothing starts or stops in less than half a millisecond: an instant edge is heard as a click.
    if (e.attack < 0.0005) e.attack = 0.0005;
    // Raised after the range check, so "release": 0 is accepted and becomes 0.002 instead of being
    // an error.
    if (e.release < 0.002) e.release = 0.002;
    r.finish();
    return e;
}

Filter read_filter(const json& object, const std::string& where) {
    ObjectReader r(object, where);
    Filter f;
    const std::string kind = r.text("type");
    if (kind == "lowpass") f.kind = Filter::Kind::lowpass;
    else if (kind == "highpass") f.kind = Filter::Kind::highpass;
    else if (kind == "bandpass") f.kind = Filter::Kind::bandpass;
    else r.fail("\"type\" must be \"lowpass\", \"highpass\" or \"bandpass\", not \"" + kind + "\"");
    f.cutoff_hz = r.required_number("cutoff", 5.0, highest_hz);
    if (r.has("to")) f.cutoff_end_hz = r.required_number("to", 5.0, highest_hz);
    if (f.kind == Filter::Kind::bandpass) f.q = r.number("q", 1.0, 0.1, 50.0);
    if (r.has("wobble")) {
        // A nested object needs its own reader and its own `finish`: the outer reader only knows
        // that "wobble" was read, not what is inside it.
        ObjectReader w(r.get("wobble"), r.path("wobble"));
        f.wobble_rate_hz = w.required_number("rate", 0.0, 100.0);
        f.wobble_octaves = w.required_number("octaves", 0.0, 4.0);
        w.finish();
    }
    r.finish();
    return f;
}

Wave read_wave(ObjectReader& r) {
    const std::string wave = r.text("wave");
    if (wave == "sine") return Wave::sine;
    if (wave == "triangle") return Wave::triangle;
    if (wave == "square") return Wave::square;
    if (wave == "pulse") return Wave::pulse;
    if (wave == "saw") return Wave::saw;
    if (wave == "noise") return Wave::noise;
    r.fail("\"wave\" must be sine, triangle, square, pulse, saw or noise, not \"" + wave + "\"");
}

Layer read_layer(const json& object, const std::string& where) {
    ObjectReader r(object, where);
    Layer layer;
    layer.wave = read_wave(r);
    // A pulse without "duty" gets 0.25; the struct's 0.5 stays in place for the other waves.
    if (layer.wave == Wave::pulse) layer.duty = r.number("duty", 0.25, 0.05, 0.95);
    layer.start = r.number("start", 0.0, 0.0, longest);
    if (r.has("seconds")) layer.seconds = r.required_number("seconds", 0.001, longest);
    layer.gain = r.number("gain", 1.0, 0.0, 10.0);

    const bool pitched = layer.wave != Wave::noise;
    // Both keys are asked for before either is read, so that a layer with both gets a message
    // about the conflict.
    const bool has_notes = r.has("notes");
    const bool has_scatter = r.has("scatter");
    if (has_notes && has_scatter) r.fail("give \"notes\" or \"scatter\", not both");

    if (has_notes) {
        int index = 0;
        for (const json& item : r.array("notes")) {
            // Counting up before use makes the messages count from one: the first entry reads as
            // "water_pour: layer 2: note 1".
            ObjectReader n(item, r.path("note " + std::to_string(++index)));
            Note note;
            note.at = n.required_number("at", 0.0, longest);
            if (n.has("seconds")) note.seconds = n.required_number("seconds", 0.001, longest);
            note.hz = read_pitch(n, pitched);
            note.gain = n.number("gain", 1.0, 0.0, 10.0);
            n.finish();
            layer.notes.push_back(note);
        }
    } else {
        // Reached only without "notes", so a "note" or "hz" beside a list of notes is left unread
        // and refused by `finish`. A scattered layer takes its pitch here, and a pitched wave must
        // have one.
        layer.hz = read_pitch(r, pitched);
    }

    if (has_scatter) {
        ObjectReader s(r.get("scatter"), r.path("scatter"));
        Scatter scatter;
        scatter.per_second = s.required_number("per_second", 0.1, 5000.0);
        scatter.seconds = s.required_number("seconds", 0.0005, longest);
        scatter.pitch_spread = s.number("pitch_spread", 0.0, 0.0, 48.0);
        scatter.gain_spread = s.number("gain_spread", 0.0, 0.0, 1.0);
        s.finish();
        layer.scatter = scatter;
    }

    if (r.has("pitch_bend")) layer.pitch_bend = read_pairs(r, "pitch_bend");
    if (r.has("vibrato")) {
        ObjectReader v(r.get("vibrato"), r.path("vibrato"));
        layer.vibrato_rate_hz = v.required_number("rate", 0.0, 100.0);
        layer.vibrato_semitones = v.required_number("semitones", 0.0, 12.0);
        v.finish();
    }
    if (r.has("partials")) {
        // "partials" is asked for on noise as well, so the author of a recipe reads the reason
        // instead of "unknown key".
        if (!pitched) r.fail("noise has no \"partials\"");
        layer.partials = read_pairs(r, "partials");
    }
    if (r.has("envelope")) layer.envelope = read_envelope(r.get("envelope"), r.path("envelope"));

    if (r.has("vowels")) {
        int index = 0;
        for (const json& item : r.array("vowels")) {
            ObjectReader v(item, r.path("vowel " + std::to_string(++index)));
            VowelPoint point;
            point.at = v.required_number("at", 0.0, longest);
            const std::string vowel = v.text("vowel");
            Formants unused{};
            // The size is tested first, so only a text of exactly one character is looked up. Just
            // the yes or no of the lookup matters here; the formants it fills in are dropped.
            if (vowel.size() != 1 || !vowel_formants(vowel[0], unused))
                v.fail("\"vowel\" must be one of a, e, i, o, u, not \"" + vowel + "\"");
            point.vowel = vowel[0];
            v.finish();
            layer.vowels.push_back(point);
        }
    }

    if (r.has("filters")) {
        int index = 0;
        for (const json& item : r.array("filters"))
            layer.filters.push_back(read_filter(item, r.path("filter " + std::to_string(++index))));
    }

    if (r.has("tremolo")) {
        ObjectReader t(r.get("tremolo"), r.path("tremolo"));
        layer.tremolo_rate_hz = t.required_number("rate", 0.0, 100.0);
        layer.tremolo_depth = t.required_number("depth", 0.0, 1.0);
        t.finish();
    }

    r.finish();
    return layer;
}

// FNV-1a: a stable hash of the name, so each sound gets its own noise unless it asks otherwise.
std::uint64_t seed_from_name(const std::string& name) {
    // The loop runs over unsigned char so that bytes above 127 hash the same whether plain char is
    // signed or not. Renaming a recipe changes this seed, and changing either constant would alter
    // the noise of recipes that give no "seed".
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const unsigned char c : name) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

}  // namespace

Recipe parse_recipe(const json& object, const std::string& name) {
    ObjectReader r(object, name);
    Recipe recipe;
    recipe.name = name;
    recipe.about = r.text("about");
    recipe.seconds = r.required_number("seconds", 0.01, longest);
    recipe.sample_rate = static_cast<int>(r.number("sample_rate", 44100, 8000, 96000));
    if (recipe.sample_rate != 44100 && recipe.sample_rate != 22050) r.fail("\"sample_rate\" must be 44100 or 22050");
    recipe.peak_db = r.number("peak_db", -3.0, -24.0, -0.5);
    recipe.drive_db = r.number("drive_db", 0.0, 0.0, 24.0);
    // The limit of 1e15 is below 2^53, so a whole number in range passes through double unchanged.
    // The cast drops a fraction: 7.9 becomes 7.
    recipe.seed = r.has("seed") ? static_cast<std::uint64_t>(r.required_number("seed", 0, 1e15)) : seed_from_name(name);
    if (r.has("loop")) {
        if (!r.get("loop").is_boolean()) r.fail("\"loop\" must be true or false");
        recipe.loop = r.get("loop").get<bool>();
    }
    if (recipe.loop) {
        // "seconds" must be read before this, because it sets the upper limit: in a loop of 2
        // seconds a given cross-fade may last at most 1.
        recipe.crossfade = r.number("crossfade", 0.1, 0.005, recipe.seconds / 2);
    } else if (r.has("crossfade")) {
        r.fail("\"crossfade\" is for loops only");
    }

    int index = 0;
    for (const json& item : r.array("layers"))
        recipe.layers.push_back(read_layer(item, r.path("layer " + std::to_string(++index))));
    r.finish();
    return recipe;
}

Recipe load_recipe(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw RecipeError(file.string() + ": cannot be opened");
    // With exceptions off, a syntax error yields a discarded value instead of a throw, so the next
    // line can report it as a RecipeError with the file's path. Comments in the JSON are skipped.
    json object = json::parse(in, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (object.is_discarded()) throw RecipeError(file.string() + ": is not valid JSON");
    // From here on messages begin with the stem instead of the path:
    // "assets/sound/water_pour.json" gives "water_pour", which is also the text hashed when there
    // is no "seed".
    return parse_recipe(object, file.stem().string());
}

}  // namespace synth
