// The same recipe gives the same file, bit for bit: in one run, between runs, between g++ and
// clang builds and between machines. The golden hash pins the bytes that a recipe using every
// building block makes; if a deliberate change to the synthesiser alters the sound, render the
// fixture, listen to it, and update the hash in the same commit.
#include "sound_checks.hpp"

#include "recipe.hpp"
#include "synth.hpp"
#include "wav.hpp"

#include <gtest/gtest.h>

namespace {

const std::filesystem::path fixture = std::filesystem::path(SLIME_SYNTH_FIXTURE_DIR) / "every_block.json";

TEST(Determinism, RenderingTwiceGivesTheSameBytes) {
    const synth::Recipe recipe = synth::load_recipe(fixture);
    const auto first = synth::encode_wav(synth::render(recipe));
    // Another sound in between: no state may leak from one render into the next.
    (void)synth::render(synth::load_recipe(std::filesystem::path(SLIME_SOUND_RECIPE_DIR) / "water_pour.json"));
    const auto second = synth::encode_wav(synth::render(recipe));
    EXPECT_EQ(first, second);
}

TEST(Determinism, TheFixtureMakesItsPinnedBytes) {
    const auto bytes = synth::encode_wav(synth::render(synth::load_recipe(fixture)));
    EXPECT_EQ(synth_test::fnv1a(bytes), 0x63ba4249335c58cdULL) << std::hex << "hash 0x" << synth_test::fnv1a(bytes);
}

TEST(Determinism, TheSeedChangesTheNoiseAndNothingElse) {
    synth::Recipe recipe = synth::load_recipe(fixture);
    const synth::Sound a = synth::render(recipe);
    recipe.seed += 1;
    const synth::Sound b = synth::render(recipe);
    EXPECT_EQ(a.samples.size(), b.samples.size());
    EXPECT_NE(a.samples, b.samples);
}

}  // namespace
