// The game's sound set: every recipe in assets/sound makes a sound fit to ship, and the build
// tree holds exactly those sounds, up to date, with a manifest that tells their true lengths.
#include "sound_checks.hpp"

#include "mastering.hpp"
#include "recipe.hpp"
#include "synth.hpp"
#include "wav.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

namespace {

using namespace synth_test;

std::string name_of(const testing::TestParamInfo<std::filesystem::path>& info) { return info.param.stem().string(); }

class EveryRecipe : public testing::TestWithParam<std::filesystem::path> {};

TEST_P(EveryRecipe, MakesAFinishedSound) {
    const synth::Recipe recipe = synth::load_recipe(GetParam());
    const synth::Sound sound = synth::render(recipe);
    const std::vector<double> x = to_unit(sound.samples);

    for (const char c : recipe.name) EXPECT_TRUE(std::islower(c) || std::isdigit(c) || c == '_') << "not snake_case";
    EXPECT_LE(peak_db(x), recipe.peak_db + 0.05) << "peak over its ceiling (and so clipping)";
    // Every sound as loud as every other: none stands out, none is lost under the rest.
    EXPECT_NEAR(synth::loudness(x, sound.sample_rate), synth::kLoudness, 0.6) << "louder or softer than the others";
    EXPECT_GT(rms_db(x), -40.0) << "nearly silent";
    EXPECT_LT(std::fabs(mean(x)), 0.002) << "DC offset";

    if (recipe.loop) {
        const Seam seam = measure_seam(x, sound.sample_rate);
        EXPECT_TRUE(is_seamless(seam)) << "seam step " << seam.step << " vs typical " << seam.typical_step
                                       << ", loudness jump " << seam.level_jump_db
                                       << " dB vs typical " << seam.typical_level_jump_db << " dB";
    } else {
        // A one-shot starts and ends at rest, or the speaker clicks.
        EXPECT_LT(std::fabs(x.front()), 0.01);
        EXPECT_LT(std::fabs(x.back()), 0.01);
    }

    const std::string& n = recipe.name;
    const bool is_click = n.size() >= 5 && (n.ends_with("click") || n.ends_with("pop"));
    if (is_click) {
        EXPECT_LT(synth::length_in_seconds(recipe), 0.15) << "a click must be short";
    }
}

INSTANTIATE_TEST_SUITE_P(SoundSet, EveryRecipe, testing::ValuesIn(recipe_files(SLIME_SOUND_RECIPE_DIR)), name_of);

TEST(BuiltSounds, ManifestListsExactlyTheRecipesAndTellsTheirTrueLengths) {
    const std::filesystem::path built = SLIME_BUILT_SOUND_DIR;
    std::ifstream in(built / "manifest.json");
    ASSERT_TRUE(in) << "no manifest in " << built;
    const nlohmann::json manifest = nlohmann::json::parse(in);
    const nlohmann::json& sounds = manifest.at("sounds");

    std::set<std::string> recipe_names;
    for (const auto& file : recipe_files(SLIME_SOUND_RECIPE_DIR)) recipe_names.insert(file.stem().string());
    std::set<std::string> listed;
    for (const auto& item : sounds.items()) listed.insert(item.key());
    EXPECT_EQ(listed, recipe_names);

    std::map<std::uint64_t, std::string> seen;
    for (const auto& file : recipe_files(SLIME_SOUND_RECIPE_DIR)) {
        const synth::Recipe recipe = synth::load_recipe(file);
        SCOPED_TRACE(recipe.name);
        if (!sounds.contains(recipe.name)) continue;
        const nlohmann::json& entry = sounds.at(recipe.name);
        const std::filesystem::path wav_path = built / entry.at("file").get<std::string>();

        const std::optional<WavFile> wav = read_wav(wav_path);
        ASSERT_TRUE(wav) << wav_path << " is missing or not a 16-bit PCM WAV";
        EXPECT_EQ(wav->channels, 1);
        EXPECT_TRUE(wav->sample_rate == 44100 || wav->sample_rate == 22050);
        EXPECT_DOUBLE_EQ(entry.at("seconds").get<double>(), static_cast<double>(wav->samples.size()) / wav->sample_rate);
        EXPECT_EQ(entry.at("loopable").get<bool>(), recipe.loop);

        // The built file is what the recipe makes now: the build remade it when the recipe changed.
        std::ifstream file_in(wav_path, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file_in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, synth::encode_wav(synth::render(recipe))) << "stale sound file";

        const auto [where, fresh] = seen.emplace(fnv1a(bytes), recipe.name);
        EXPECT_TRUE(fresh) << "the same sound as " << where->second;
    }
}

}  // namespace
