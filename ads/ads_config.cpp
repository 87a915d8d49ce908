// Reading the advertising configuration, value by value.
#include "ads/ads_config.hpp"

#include <type_traits>

#include <nlohmann/json.hpp>

namespace ads {

namespace {

using nlohmann::json;

// Reads advertising settings out of JSON text into an AdsConfig that starts with its defaults.
// parse_ads_config walks the top-level keys and hands each value to a helper for its kind, which
// either accepts it or adds a line to the shared problems list. No fault stops the reading of
// later keys, except a text that is not a JSON object at all.
template <class E>
void read_choice(const json& j, const char* key, E& out, std::initializer_list<std::pair<const char*, E>> values,
                 std::vector<std::string>& problems) {
    if (!j.contains(key)) return;
    const json& v = j[key];
    if (v.is_string())
        for (auto& [name, value] : values)
            if (v.get<std::string>() == name) {
                out = value;
                return;
            }
    // Reached by a value that is not a string as well as by an unknown name. With
    // screen_orientation set to "wide" the line reads "screen_orientation: must be one of
    // portrait, landscape; keeping the default", and out is untouched.
    std::string allowed;
    for (auto& [name, value] : values) allowed += std::string(allowed.empty() ? "" : ", ") + name;
    problems.push_back(std::string(key) + ": must be one of " + allowed + "; keeping the default");
}

void read_text(const json& j, const char* key, std::string& out, const std::string& where, std::vector<std::string>& problems) {
    // The other readers take an absent key as a silent choice of the default; this one reports it,
    // because an id has no default but the empty text.
    if (!j.contains(key)) {
        problems.push_back(where + key + ": missing; that advert is not requested with an id");
        return;
    }
    if (j[key].is_string()) out = j[key].get<std::string>();
    else problems.push_back(where + key + ": must be a text");
}

// A value of the request: the file may only confirm what a children's game sends.
template <class T>
void read_request_value(const json& j, const char* key, const T& required, std::vector<std::string>& problems) {
    if (!j.contains(key)) return;
    const json& v = j[key];
    // The required value is only compared, never assigned. The type is tested before get, which
    // throws on a mismatch, so the text "true" is refused where the boolean true is wanted.
    bool same = false;
    if constexpr (std::is_same_v<T, bool>) same = v.is_boolean() && v.get<bool>() == required;
    else same = v.is_string() && v.get<std::string>() == required;
    if (same) return;
    json wanted = required;
    problems.push_back(std::string("request.") + key + ": " + v.dump() + " is refused: every request of this game is " +
                       "for children (child-directed, rated G, without the advertising id); sending " + wanted.dump());
}

// A number of seconds from 0 to a day.
void read_seconds(const json& j, const char* key, double& out, std::vector<std::string>& problems) {
    if (!j.contains(key)) return;
    const json& v = j[key];
    // Both ends are accepted: 0 and 86400 pass, while 90000 or the text "60" is reported and out
    // keeps its value, such as 180 for full_screen_every_seconds. The type test comes first
    // because get<double> throws on a text.
    if (v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 86400) {
        out = v.get<double>();
        return;
    }
    problems.push_back(std::string("full_screen.") + key + ": must be a number of seconds from 0 to 86400; keeping " +
                       json(out).dump());
}

// At namespace scope the list's backing array lasts for the whole program; the copies passed to
// read_choice only refer to it.
constexpr std::initializer_list<std::pair<const char*, AdPosition>> kPositions = {
    {"top", AdPosition::top},           {"bottom", AdPosition::bottom},         {"top_left", AdPosition::top_left},
    {"top_right", AdPosition::top_right}, {"bottom_left", AdPosition::bottom_left}, {"bottom_right", AdPosition::bottom_right},
    {"center", AdPosition::center}};

}  // namespace

AdsConfig parse_ads_config(std::string_view text, std::vector<std::string>& problems) {
    AdsConfig c;
    // The last argument turns exceptions off, so malformed text yields a discarded value, which
    // is_object() rejects along with valid JSON of another kind, such as an array.
    json j = json::parse(text, nullptr, false);
    if (!j.is_object()) {
        problems.push_back("not a JSON object; no advert has an id");
        return c;
    }
    if (j.contains("ad_units") && j["ad_units"].is_object()) {
        const json& u = j["ad_units"];
        read_text(u, "banner", c.banner_unit, "ad_units.", problems);
        read_text(u, "bigbanner", c.bigbanner_unit, "ad_units.", problems);
        read_text(u, "interstitial", c.interstitial_unit, "ad_units.", problems);
        read_text(u, "rewarded", c.rewarded_unit, "ad_units.", problems);
        read_text(u, "appopen", c.appopen_unit, "ad_units.", problems);
    } else {
        // One line stands for the whole section, where read_text would have reported each of the
        // five ids.
        problems.push_back("ad_units: missing or not an object; no advert has an id");
    }
    read_choice(j, "screen_orientation", c.screen_orientation,
                {{"portrait", ScreenOrientation::portrait}, {"landscape", ScreenOrientation::landscape}}, problems);
    read_choice(j, "banner_position", c.banner_position, kPositions, problems);
    read_choice(j, "bigbanner_position", c.bigbanner_position, kPositions, problems);
    if (j.contains("request")) {
        const json& r = j["request"];
        if (!r.is_object()) {
            problems.push_back("request: must be an object; every request stays child-directed");
        } else {
            // The required value is the field's own default, and nothing is written back, so
            // c.request leaves this function as it was constructed.
            read_request_value(r, "child_directed", c.request.child_directed, problems);
            read_request_value(r, "max_content_rating", c.request.max_content_rating, problems);
            read_request_value(r, "advertising_id", c.request.advertising_id, problems);
        }
    }
    if (j.contains("full_screen")) {
        const json& f = j["full_screen"];
        if (!f.is_object()) {
            problems.push_back("full_screen: must be an object; keeping the defaults");
        } else {
            read_seconds(f, "at_most_one_every_seconds", c.full_screen_every_seconds, problems);
            read_seconds(f, "app_open_after_away_seconds", c.app_open_after_away_seconds, problems);
        }
    }
    return c;
}

}  // namespace ads
