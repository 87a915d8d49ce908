// The build's manifests of pictures and sounds, read once for the window, the screenshots and the
// scene reader: what a damaged entry costs, and that a build without them is no fault.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/platform.hpp"

namespace fs = std::filesystem;

namespace {

// Gives each test an empty build folder with art and sound in it and no manifests; a test writes
// the ones it needs. The process id in the name keeps test programs running at the same time out
// of each other's folder.
class ManifestTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("slime-manifests-" + std::to_string(::getpid()));
        // A folder left by a run that never reached TearDown could hold old manifests, so it goes
        // before the new one is made.
        fs::remove_all(dir);
        fs::create_directories(dir / "art");
        fs::create_directories(dir / "sound");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(ManifestTest, ASoundWithoutALengthStillPlaysAndIsReported) {
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before load_assets reads it.
    std::ofstream(dir / "art" / "manifest.json")
        << R"({"ppu": 100, "pictures": {"bowl": {"file": "bowl.png", "width": 10, "height": 8, "pivot": [0.5, 0.5]}}})";
    // One sound in order and three faults: "fizz" has no length, "hum" a negative one, and "lost"
    // no file. The first two are kept with the unknown length, and the third is dropped.
    std::ofstream(dir / "sound" / "manifest.json") << R"({"sounds": {
        "pour": {"file": "pour.wav", "seconds": 2.5},
        "fizz": {"file": "fizz.wav"},
        "hum": {"file": "hum.wav", "seconds": -3},
        "lost": {"seconds": 1}}})";
    std::vector<std::string> errors;
    platform::Assets assets = platform::load_assets(dir, errors);
    ASSERT_NE(assets.find_sound("fizz"), nullptr);
    EXPECT_EQ(assets.find_sound("fizz")->seconds, engine::kSoundSecondsUnknown);
    EXPECT_EQ(assets.find_sound("hum")->seconds, engine::kSoundSecondsUnknown);
    EXPECT_EQ(assets.find_sound("pour")->seconds, 2.5f);
    EXPECT_EQ(assets.find_sound("lost"), nullptr) << "a sound without a file cannot play";
    // One message for each of the three faults. This is an assertion because errors[0] is read
    // next.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("sound \"fizz\" has no length in seconds; it counts as 1 s"), std::string::npos) << errors[0];

    // The scene reader sees the same sounds with the same lengths.
    engine::AssetCatalog catalog = assets.catalog();
    EXPECT_EQ(catalog.sound_seconds.at("fizz"), engine::kSoundSecondsUnknown);
    EXPECT_EQ(catalog.sound_seconds.at("pour"), 2.5f);
    EXPECT_EQ(catalog.sound_seconds.count("lost"), 0u);
    EXPECT_TRUE(catalog.picture_shapes.count("bowl"));
}

// SetUp makes the two folders but writes nothing into them, so both manifests are absent here.
TEST_F(ManifestTest, ABuildWithoutManifestsIsNoFaultAndChecksNothing) {
    std::vector<std::string> errors;
    platform::Assets assets = platform::load_assets(dir, errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_FALSE(assets.catalog().has_pictures());
    EXPECT_FALSE(assets.catalog().has_sounds());
}

// The text breaks off after the colon. The sound manifest is absent too, which is no fault, so the
// one message has to be about the pictures.
TEST_F(ManifestTest, AManifestThatIsNotJsonIsReported) {
    std::ofstream(dir / "art" / "manifest.json") << "{\"pictures\": ";
    std::vector<std::string> errors;
    platform::Assets assets = platform::load_assets(dir, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("art/manifest.json: "), std::string::npos) << errors[0];
    EXPECT_FALSE(assets.catalog().has_pictures());
}

}  // namespace

// A damaged art manifest: what is told, and which pictures are still known.
struct DamagedArt {
    // Becomes the end of the test's name, where googletest takes only letters, digits and
    // underscores, so no spaces.
    const char* name;
    std::string manifest;
    const char* told;        // part of the one message
    std::size_t pictures;    // pictures still known
    // The pixels a unit after loading: the manifest's own number where it is usable, otherwise
    // 120.
    float ppu;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DamagedArtManifest : public ManifestTest, public ::testing::WithParamInterface<DamagedArt> {};

TEST_P(DamagedArtManifest, IsToldOnceAndKeepsWhatItCan) {
    std::ofstream(dir / "art" / "manifest.json") << GetParam().manifest;
    std::vector<std::string> errors;
    platform::Assets assets = platform::load_assets(dir, errors);
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors.back());
    EXPECT_NE(errors[0].find(GetParam().told), std::string::npos) << errors[0];
    EXPECT_EQ(assets.pictures.size(), GetParam().pictures);
    EXPECT_FLOAT_EQ(assets.ppu, GetParam().ppu);
}

// An undamaged entry placed beside the damage, to show that one fault does not cost its
// neighbours.
const std::string kPlate = R"("plate": {"file": "plate.png", "width": 100, "height": 80, "pivot": [0.5, 0.5]})";
// The size of the loss depends on where the damage lies. 1e300 fits a double but not a float, so
// only the bowl goes and the plate stays. 1e400 does not fit even a double, which the JSON parser
// refuses, so the whole manifest is lost and 120 pixels a unit remain. A "ppu" of 0 costs only
// that number. The 100000 nested brackets are balanced, but the outermost value is an array and
// not an object.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedArtManifest,
    ::testing::Values(
        DamagedArt{"APivotBeyondTheGamesNumbers",
                   R"({"ppu": 100, "pictures": {)" + kPlate + R"(, "bowl": {"file": "bowl.png", "width": 9, "height": 9, "pivot": [1e300, 0]}}})",
                   "picture \"bowl\" needs a file, a size and a pivot", 1, 100},
        DamagedArt{"ANumberBeyondEvenDoublePrecision", R"({"pictures": {"bowl": {"file": "bowl.png", "width": 1e400}}})",
                   "art/manifest.json: malformed JSON", 0, 120},
        DamagedArt{"NoPixelsAUnit", R"({"ppu": 0, "pictures": {)" + kPlate + "}}", "\"ppu\" is not a number of pixels a unit; 120 is taken", 1, 120},
        DamagedArt{"NestedDeeperThanAnyManifest", std::string(100000, '[') + std::string(100000, ']'), "not a JSON object", 0, 120}),
    [](const auto& info) { return std::string(info.param.name); });
