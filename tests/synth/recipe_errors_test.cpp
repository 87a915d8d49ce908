// A broken recipe is refused with a message that names the sound, the place and the key, so a
// typo never turns silently into a different sound.
#include "recipe.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

// The recipe text must itself be well-formed JSON, because only RecipeError is caught below and a
// syntax error from the JSON parser would escape the loop. The message is a fragment to look for,
// not the whole text.
struct Case {
    const char* recipe;
    const char* message;
};

// Places in the messages count from 1. With a good first layer and a stray "q" in the only filter
// of the second, the expected text is "layer 2: filter 1", so an index printed from 0 would fail
// that row.
const Case cases[] = {
    {R"({"seconds": 1, "layers": [{"wave": "sine", "hz": 440}]})", "test_sound: missing \"about\""},
    {R"({"about": "", "seconds": 1, "layers": [{"wave": "sine", "hz": 440}], "volume": 1})", "unknown key \"volume\""},
    {R"({"about": "", "seconds": 1, "layers": [{"wave": "sinus", "hz": 440}]})", "layer 1: \"wave\" must be"},
    {R"({"about": "", "seconds": 1, "layers": [{"wave": "sine"}]})", "layer 1: missing \"hz\""},
    {R"({"about": "", "seconds": 1, "layers": [{"wave": "sine", "note": "H4"}]})", "not a note name: \"H4\""},
    {R"({"about": "", "seconds": -1, "layers": [{"wave": "sine", "hz": 440}]})", "\"seconds\" is -1"},
    {R"({"about": "", "seconds": 1, "crossfade": 0.1, "layers": [{"wave": "noise"}]})", "for loops only"},
    {R"({"about": "", "seconds": 1, "layers": []})", "\"layers\" must be a non-empty list"},
    {R"({"about": "", "seconds": 1, "layers": [{"wave": "noise"},
        {"wave": "noise", "filters": [{"type": "lowpass", "cutoff": 500, "q": 2}]}]})",
     "layer 2: filter 1: unknown key \"q\""},
    {R"({"about": "", "seconds": 1, "layers": [{"wave": "sine", "hz": 440,
        "notes": [{"at": 0, "hz": 440}], "scatter": {"per_second": 5, "seconds": 0.1}}]})", "not both"},
    {R"({"about": "", "seconds": 1, "layers": [{"wave": "saw", "hz": 440,
        "vowels": [{"at": 0, "vowel": "y"}]}]})", "vowel 1: \"vowel\" must be one of"},
    {R"({"about": "", "seconds": 1, "layers": [{"wave": "sine", "hz": 440,
        "envelope": {"shape": "decay"}}]})", "envelope: missing \"fade\""},
    {R"({"about": "", "seconds": 1, "layers": [{"wave": "sine", "hz": 440,
        "pitch_bend": [[0, 1, 2]]}]})", "must be a pair of numbers"},
};

// ADD_FAILURE and the EXPECT macros do not leave the test, so one bad row still lets the later
// rows run and report.
TEST(RecipeErrors, NameTheSoundThePlaceAndTheKey) {
    for (const Case& c : cases) {
        try {
            synth::parse_recipe(nlohmann::json::parse(c.recipe), "test_sound");
            ADD_FAILURE() << "accepted: " << c.recipe;
        } catch (const synth::RecipeError& e) {
            const std::string message = e.what();
            // With a start position of 0, rfind can match only at index 0, which makes this a
            // prefix check: the sound's name must open the message, not merely occur in it.
            EXPECT_EQ(message.rfind("test_sound", 0), 0u) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << "got: " << message;
        }
    }
}

}  // namespace
