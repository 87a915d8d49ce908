// The JSON helpers of the scene reader.
#include "engine/scene_json.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/file_read.hpp"

namespace engine::scene_json {

// `out` is written only on success and `problem` only on failure, so a caller's earlier text
// survives a failed read.
bool read_file(const std::filesystem::path& file, std::string& out, std::string& problem) {
    FileRead r = read_regular_file(file, kMaxFileBytes);
    if (r.outcome == FileRead::Outcome::read) {
        out = std::move(r.text);
        return true;
    }
    problem = r.outcome == FileRead::Outcome::missing ? "cannot be read: there is no such file" : r.problem;
    return false;
}

namespace {

// Stops the parse at once; the parser's own faults are json::exception.
struct Refused {
    std::string why;
};

}  // namespace

bool parse(std::string_view text, json& out, std::string& fault, const std::atomic<bool>* stop) {
    // Checked here too because text can arrive without read_file, as in
    // SceneLibrary::build_from_text. Exactly 1048576 bytes still pass.
    if (text.size() > kMaxFileBytes) {
        fault = "is larger than " + size_in_words(kMaxFileBytes);
        return false;
    }
    // The parser calls this at each event. Returning false would only drop that value and parse
    // on, so ending the parse takes a throw.
    json::parser_callback_t check = [stop](int depth, json::parse_event_t event, json& parsed) {
        if (stop && stop->load(std::memory_order_relaxed)) throw Refused{"the reading was stopped"};
        // `depth` counts the containers already open, 0 at the root: the 64th nested one starts at
        // depth 63 and passes, the 65th at 64 is refused.
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= kMaxDepth)
            throw Refused{"arrays and objects nest more than " + std::to_string(kMaxDepth) + " deep"};
        // 1e39 fits a double but not the floats that the readers below convert to. Integers need
        // no test, as 64 bits stay far below that limit.
        if (event == json::parse_event_t::value && parsed.is_number_float() &&
            !(std::fabs(parsed.get<double>()) <= double(std::numeric_limits<float>::max())))
            throw Refused{"the number " + parsed.dump() + " is beyond the range of the game's numbers (about 3.4e38)"};
        return true;
    };
    try {
        // Assigned only once the whole parse succeeds, so a throw leaves `out` as it was.
        out = json::parse(text, check);
        return true;
    } catch (const Refused& r) {
        fault = r.why;
    } catch (const json::exception& e) {
        fault = std::string("malformed JSON: ") + e.what();
    }
    return false;
}

std::string in_quotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

bool read_int(const json& j, int& out) {
    if (!j.is_number_integer()) return false;
    // Compared in the number's own 64-bit type before narrowing: 3000000000 is refused instead of
    // wrapping negative. 3.0 has already failed above, being stored as a float.
    if (j.is_number_unsigned() ? j.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max())
                               : j.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                     j.get<std::int64_t>() > std::numeric_limits<int>::max())
        return false;
    out = j.get<int>();
    return true;
}

bool read_vec3(const json& j, Vec3& out, float fill_z) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    // Every element is checked before any conversion, since get<float>() throws on a text.
    for (auto& v : j)
        if (!v.is_number()) return false;
    // With fill_z 5, [1, 2] gives (1, 2, 5).
    out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : fill_z};
    return true;
}

bool read_vec2(const json& j, Vec2& out) {
    // The order matters: j[0] and j[1] are valid only once j is known to be an array of two.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

bool read_color(const json& j, Color& out) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    for (auto& v : j)
        if (!v.is_number()) return false;
    // Without a fourth number alpha is 1; values are not clamped.
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
    return true;
}

}  // namespace engine::scene_json
