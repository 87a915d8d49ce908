// Hostile scene files: numbers beyond range, nesting deep enough to exhaust the stack, files,
// clips and collider counts past their limits. Each is a fault naming the file, never an
// exception or a crash (scene_file_test.cpp: and a loaded game stays where it was).
#include <gtest/gtest.h>

#include <string>

#include "engine/clip_reader.hpp"
#include "engine/components.hpp"
#include "engine/game_object.hpp"
#include "engine/scene_builder.hpp"
#include "engine/scene_json.hpp"
#include "engine/scene_library.hpp"

namespace {

// Feeds scene text held in memory to build_from_text and checks the result: an error that starts
// with the file's name and no objects for input past a limit, a clean load at the limits, and
// clamped values for particle numbers. The small text builders below make inputs of a chosen depth
// or count, and the same builders serve both the refused and the accepted cases, so each pair
// brackets a limit. Here each level adds one object and one array inside the outer two, so 30
// levels nest 2 + 2 * 30 = 62 deep.
std::string nested_children(int levels) {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < levels; ++i) s += R"({"name": "n", "children": [)";
    for (int i = 0; i < levels; ++i) s += "]}";
    return s + "]}";
}

std::string many_colliders(int n) {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < n; ++i) s += std::string(i ? "," : "") + R"({"name": "c", "collider": {"size": [1, 1]}})";
    return s + "]}";
}

// Each key takes about seven characters, so 10001 of them make some 70 KB: well under the file
// size limit, which leaves the key count as the limit that is hit.
std::string clip_with_keys(std::size_t n) {
    std::string s = R"({"objects": [{"name": "a", "animation": {"clip": {"alpha": [)";
    for (std::size_t i = 0; i < n; ++i) s += std::string(i ? "," : "") + "[0, 1]";
    return s + "]}}}]}";
}

// `what` also becomes the test's name, so it must be unique and hold only letters, digits and
// underscores; `expected` need only be a part of the first error.
struct Hostile {
    const char* what;
    std::string scene;
    const char* expected;
};

// GoogleTest finds this by argument lookup and prints the label; without it a failure would dump
// the struct's raw bytes.
void PrintTo(const Hostile& h, std::ostream* os) { *os << h.what; }

class HostileSceneTest : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileSceneTest, IsAFaultNamingTheFile) {
    engine::ScriptRegistry registry;
    engine::SceneLibrary library("", registry);
    engine::Runtime rt;
    engine::BuiltScene built;
    ASSERT_NO_THROW(built = library.build_from_text(GetParam().scene, "scenes/t.json", "t", rt));
    // Stops the test here if there is no error, since the checks below read errors[0].
    ASSERT_FALSE(built.errors.empty());
    EXPECT_TRUE(built.objects.empty());
    // rfind with position 0 can match only at the start, so a result of 0 means the message begins
    // with the file's name.
    EXPECT_EQ(built.errors[0].rfind("scenes/t.json: ", 0), 0u) << built.errors[0];
    EXPECT_NE(built.errors[0].find(GetParam().expected), std::string::npos) << built.errors[0];
}

// The numbers fail at different stages: 1e400 does not fit a double, so the JSON parser refuses
// it, while 1e300 parses but exceeds a float's largest value, about 3.4e38. The bracket text of
// exactly kMaxFileBytes must be refused for its depth, not its size.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileSceneTest,
    ::testing::Values(
        Hostile{"beyond_double", R"({"objects":[{"name":"a","position":[1e400,0]}]})",
                "malformed JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
        Hostile{"beyond_float", R"({"objects":[{"name":"a","position":[1e300,0]}]})",
                "the number 1e+300 is beyond the range of the game's numbers"},
        Hostile{"beyond_float_in_a_clip", R"({"objects":[{"name":"a","animation":{"clip":{"alpha":[[0,-4e38]]}}}]})",
                "the number -4e+38 is beyond the range"},
        Hostile{"children_10000_deep", nested_children(10000), "arrays and objects nest more than 64 deep"},
        Hostile{"children_1000_deep", nested_children(1000), "arrays and objects nest more than 64 deep"},
        Hostile{"unclosed_brackets", std::string(engine::scene_json::kMaxFileBytes, '['),
                "arrays and objects nest more than 64 deep"},
        Hostile{"ten_megabytes", std::string(10 << 20, '['), "is larger than 1 MiB"},
        Hostile{"clip_past_its_keys", clip_with_keys(engine::kMaxClipKeys + 1), "animation: has more than 10000 keys"},
        Hostile{"too_many_colliders", many_colliders(engine::SceneBuilder::kMaxColliders + 1),
                "has 1001 colliders; a scene has at most 1000"},
        Hostile{"order_beyond_int", R"({"objects":[{"name":"a","sprite":{"order":3000000000}}]})",
                "sprite: bad value for \"order\""}),
    [](const auto& info) { return std::string(info.param.what); });

// The limits leave room: the deepest nesting and the most colliders and keys allowed still load.
TEST(HostileScene, SceneAtTheLimitsLoads) {
    engine::ScriptRegistry registry;
    engine::SceneLibrary library("", registry);
    engine::Runtime rt;
    for (const std::string& text : {nested_children(30), many_colliders(engine::SceneBuilder::kMaxColliders),
                                    clip_with_keys(engine::kMaxClipKeys)}) {
        auto built = library.build_from_text(text, "scenes/t.json", "t", rt);
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(built.errors.empty()) << built.errors.front();
    }
}

// Particle rates, lifetimes and bursts at extremes are clamped as the scene is read.
TEST(HostileScene, ParticleRatesAndLifetimesAreClamped) {
    engine::ScriptRegistry registry;
    engine::SceneLibrary library("", registry);
    engine::Runtime rt;
    // 1e30 fits a float and 2000000000 fits an int, so these values pass the range checks and
    // reach the clamping.
    auto built = library.build_from_text(
        R"({"objects":[{"name":"hot","particles":{"rate":1e30,"lifetime":1e30,"burst":2000000000}},
                       {"name":"cold","particles":{"rate":-5,"lifetime":-1,"burst":-3}}]})",
        "scenes/t.json", "t", rt);
    ASSERT_TRUE(built.errors.empty()) << built.errors.front();
    const engine::ParticleEmitter* hot = built.objects[0]->find_emitter();
    const engine::ParticleEmitter* cold = built.objects[1]->find_emitter();
    // Both emitters must exist before the lines below dereference them.
    ASSERT_TRUE(hot && cold);
    EXPECT_EQ(hot->rate, 1000.0f);
    EXPECT_EQ(hot->lifetime, 60.0f);
    EXPECT_EQ(hot->burst, 2000);
    EXPECT_EQ(cold->rate, 0.0f);
    EXPECT_EQ(cold->lifetime, 0.0f);
    EXPECT_EQ(cold->burst, 0);
}

}  // namespace
