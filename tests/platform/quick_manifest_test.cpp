// The quick reading of the manifests against the JSON library's: the build's own manifests are
// taken quickly, and any manifest, plain or not, damaged or not, reads to the same pictures,
// sounds and messages either way.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/platform.hpp"
#include "platform/quick_manifest.hpp"
#include "tests/platform/pictures.hpp"

namespace fs = std::filesystem;

namespace {

// Read as binary, so that the quick reading gets exactly the bytes on the disk. A file that cannot
// be opened gives an empty text.
std::string text_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every difference between two readings, one a line.
std::string differences(const platform::Assets& quick, const platform::Assets& full) {
    // Numbers are compared exactly, without a tolerance, so a pivot or a length rounded
    // differently in its last bit counts as a difference. Two equal readings give an empty string,
    // which is what the tests compare with.
    std::ostringstream out;
    if (quick.ppu != full.ppu) out << "ppu " << quick.ppu << " against " << full.ppu << "\n";
    if (quick.art_read != full.art_read) out << "art read " << quick.art_read << " against " << full.art_read << "\n";
    if (quick.pictures.size() != full.pictures.size())
        out << quick.pictures.size() << " pictures against " << full.pictures.size() << "\n";
    // The loop stops at the shorter list, so lists of different lengths can still be compared; the
    // length itself was told above. A picture's line shows only names and files: when those look
    // the same on both sides, it is a size, a place, the pivot or opaque that differs.
    for (std::size_t i = 0; i < std::min(quick.pictures.size(), full.pictures.size()); ++i) {
        const platform::Picture &a = quick.pictures[i], &b = full.pictures[i];
        if (a.name != b.name || a.file != b.file || a.x != b.x || a.y != b.y || a.width != b.width || a.height != b.height ||
            a.region_width != b.region_width || a.region_height != b.region_height || a.pivot_x != b.pivot_x ||
            a.pivot_y != b.pivot_y || a.opaque != b.opaque)
            out << "picture " << i << ": " << a.name << " " << a.file << " against " << b.name << " " << b.file << "\n";
    }
    // The index is compared as well as the list, since the same pictures with a different index
    // would be found differently by name.
    if (quick.picture_index != full.picture_index) out << "the pictures' index differs\n";
    if (quick.sounds.size() != full.sounds.size()) out << quick.sounds.size() << " sounds against " << full.sounds.size() << "\n";
    for (std::size_t i = 0; i < std::min(quick.sounds.size(), full.sounds.size()); ++i) {
        const platform::Sound &a = quick.sounds[i], &b = full.sounds[i];
        if (a.name != b.name || a.file != b.file || a.seconds != b.seconds || a.loopable != b.loopable)
            out << "sound " << i << ": " << a.name << " against " << b.name << "\n";
    }
    if (quick.sound_index != full.sound_index) out << "the sounds' index differs\n";
    return out.str();
}

TEST(QuickManifest, TakesTheBuildsOwnManifestsAsTheJsonLibraryReadsThem) {
    const fs::path dir = platform_tests::asset_dir();
    // The build writes them plain: a start never needs the full reading.
    platform::Assets assets;
    // The quick readers are called directly because load_assets() gives the same result by either
    // way and would hide a fall back to the full reading. All three add to the same assets, and
    // pictures are compared by position further down, so art has to come before labels, as in
    // load_assets().
    EXPECT_TRUE(platform::read_pictures_quickly(text_of(dir / "art" / "manifest.json"), dir / "art", true, assets));
    EXPECT_TRUE(platform::read_pictures_quickly(text_of(dir / "labels" / "manifest.json"), dir / "labels", false, assets));
    EXPECT_TRUE(platform::read_sounds_quickly(text_of(dir / "sound" / "manifest.json"), dir / "sound", assets));

    std::vector<std::string> quick_errors, full_errors;
    // Both calls read the same folder; the first uses the default way of reading, the second is
    // told to use the JSON library for everything.
    platform::Assets quick = platform::load_assets(dir, quick_errors);
    platform::Assets full = platform::load_assets(dir, full_errors, platform::ManifestReading::full);
    // Two empty readings would agree with each other too, so these lower bounds make sure that
    // there was something to compare.
    EXPECT_GT(full.pictures.size(), 600u);
    EXPECT_GT(full.sounds.size(), 20u);
    EXPECT_EQ(differences(quick, full), "");
    EXPECT_EQ(quick_errors, full_errors);
    // The assets put together by the direct calls must also equal the full reading, not just those
    // from load_assets().
    EXPECT_EQ(differences(assets, full), "");
}

// A manifest written by hand or damaged, and whether the quick reading takes it.
struct Manifest {
    // Becomes the end of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::string art;
    std::string sound;
    // True only when both texts are taken quickly. One of the two being refused is enough for
    // false, so a case about pictures goes with plain sounds and a case about sounds with plain
    // pictures.
    bool quick;  // taken quickly; else left to the full reading
};
// GoogleTest finds this by the parameter's type and prints the case's name instead of the raw
// bytes of the structure.
void PrintTo(const Manifest& m, std::ostream* out) { *out << m.name; }

// Gives each case a folder laid out like the built assets, with art and sound but no labels.
// Whatever load_assets() tells about the missing labels must therefore be the same in both
// readings.
class AnyManifest : public ::testing::TestWithParam<Manifest> {
protected:
    void SetUp() override {
        // The process id keeps cases run at once by separate processes out of each other's folder;
        // within one process the cases run in turn and each starts by clearing it.
        dir = fs::temp_directory_path() / ("slime-quick-manifests-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "art");
        fs::create_directories(dir / "sound");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_P(AnyManifest, ReadsAsTheJsonLibraryReadsIt) {
    const Manifest& m = GetParam();
    // Written as binary, so that line ends and broken UTF-8 reach the reader as the case spells
    // them.
    std::ofstream(dir / "art" / "manifest.json", std::ios::binary) << m.art;
    std::ofstream(dir / "sound" / "manifest.json", std::ios::binary) << m.sound;
    std::vector<std::string> quick_errors, full_errors;
    platform::Assets quick = platform::load_assets(dir, quick_errors);
    platform::Assets full = platform::load_assets(dir, full_errors, platform::ManifestReading::full);
    // This must hold for each case, whichever way it is read. The messages are compared too, so a
    // damaged manifest has to be reported in the same words and order.
    EXPECT_EQ(differences(quick, full), "");
    EXPECT_EQ(quick_errors, full_errors);

    // The comparison above cannot show which way was used, so the quick readers are now asked
    // directly, starting from empty assets.
    platform::Assets taken;
    const bool art = platform::read_pictures_quickly(m.art, dir / "art", true, taken);
    const bool sound = platform::read_sounds_quickly(m.sound, dir / "sound", taken);
    EXPECT_EQ(art && sound, m.quick);
    if (!art) {
        // The full reading fills the same assets after a refusal, so pictures taken before the
        // trouble was met would end up there twice or wrongly. Here 120 is the ppu of assets into
        // which nothing was read.
        EXPECT_TRUE(taken.pictures.empty() && !taken.art_read && taken.ppu == 120) << "a manifest left to the full reading adds nothing";
    }
}

// Plain in every respect, with the names in rising order, so that in the cases about pictures only
// the art text can cause a refusal.
const std::string kSounds = R"({"sounds": {"fizz": {"file": "fizz.wav", "seconds": 0.5}, "pour": {"file": "pour.wav", "loopable": true, "seconds": 2}}})";
// Builds an art manifest around the given pictures. The text in top goes in front of the pictures
// and so has to bring its own comma at the end; an empty one leaves the ppu out.
std::string art(const std::string& pictures, const std::string& top = R"("ppu": 100, )") {
    return "{" + top + R"("pictures": {)" + pictures + "}}";
}
// A picture with a file of its own, given by width and height. Its name sorts before the one
// below, so joining the two the other way round gives the case with names out of order.
const std::string kBowl = R"("bowl": {"file": "bowl.png", "width": 90, "height": 60, "pivot": [0.5, 0.25]})";
// A picture that is a part of a larger file, given by a rect instead of a width and height.
const std::string kSheet = R"("label:bowl": {"file": "labels.png", "rect": [360, 44, 360, 44], "pivot": [0.5, 0.5]})";

// False does not mean invalid: names out of order, an escaped letter or a width of 1234567890 are
// sound JSON that the quick reading merely hands over. Several cases sit just beyond a limit: 1e39
// fits a double but not a float, 1e400 not even a double, and forty nested arrays are refused
// where the two in "later" are taken. A new case needs its flag set by what the quick readers do;
// agreement with the full reading is checked either way.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnyManifest,
    ::testing::Values(
        // Plain, taken quickly.
        Manifest{"AsTheBuildWritesThem", art(kBowl + ", " + kSheet), kSounds, true},
        Manifest{"EveryKeyAndWhiteSpace",
                 "\r\n\t{ \"note\" : [1, {\"a\": null}, true, -2.5e-3], \"pictures\" : { \"flash\" : { \"pixels\" : [ 540 , 960 ] ,"
                 " \"file\" : \"flash.png\" , \"opaque\" : false , \"width\" : 1080 , \"height\" : 1920 , \"pivot\" : [ 0 , 1E0 ] ,"
                 " \"later\" : {\"x\": [[]]} }, \"plate\": {\"file\": \"p.png\", \"width\": 9, \"height\": 9, \"opaque\": true} } , \"ppu\" : 64.5 } \n",
                 kSounds, true},
        Manifest{"NoPivotAndNoPpu", art(R"("cup": {"file": "cup.png", "width": 5, "height": 7})", ""), R"({"sounds": {}})", true},
        Manifest{"ARectFromTheLeftEdge", art(R"("cup": {"file": "s.png", "rect": [-4, 0, 8, 8]})"), kSounds, true},
        Manifest{"ShortAndLongDecimals",
                 art(R"("a": {"file": "a.png", "width": 1, "height": 1, "pivot": [-0.0, 0.3]}, "b": {"file": "b.png", "width": 1, "height": 1, "pivot": [123.456789012345, -0.074999999999999997]}, "c": {"file": "c.png", "width": 1, "height": 1, "pivot": [99999999999999.9, 0.0000000000000001]})",
                     R"("ppu": 1234567890.12345, )"),
                 kSounds, true},
        Manifest{"PivotsThatRoundAsStrtodRounds", art(R"("cup": {"file": "c.png", "width": 1, "height": 1, "pivot": [0.1000000000000000055511151231257827, 4.9e-324]})"),
                 kSounds, true},
        // Left to the full reading, which takes or tells them.
        Manifest{"NamesOutOfOrder", art(kSheet + ", " + kBowl), kSounds, false},
        Manifest{"ANameTwice", art(kBowl + ", " + R"("bowl": {"file": "b2.png", "width": 1, "height": 2})"), kSounds, false},
        Manifest{"AKeyTwice", art(R"("cup": {"file": "a.png", "file": "b.png", "width": 1, "height": 1})"), kSounds, false},
        Manifest{"PpuTwice", art(kBowl, R"("ppu": 100, "ppu": 50, )"), kSounds, false},
        Manifest{"AnEscapedName", art(R"("b\u006Fwl": {"file": "bowl.png", "width": 90, "height": 60})"), kSounds, false},
        Manifest{"AnEscapeInAFile", art(R"("bowl": {"file": "sub\/bowl.png", "width": 90, "height": 60})"), kSounds, false},
        Manifest{"ANameBeyondAscii", art("\"bol\xc3\xa9\": {\"file\": \"b.png\", \"width\": 1, \"height\": 1}"), kSounds, false},
        Manifest{"BrokenUtf8", art("\"bol\xc3\": {\"file\": \"b.png\", \"width\": 1, \"height\": 1}"), kSounds, false},
        Manifest{"AByteOrderMark", "\xef\xbb\xbf" + art(kBowl), kSounds, false},
        Manifest{"AWholeNumberOfTenDigits", art(R"("cup": {"file": "c.png", "width": 1234567890, "height": 1})"), kSounds, false},
        Manifest{"ARectBesideAnUnusedDamagedSize", art(R"("cup": {"file": "s.png", "rect": [0, 0, 8, 8], "width": "wide"})"), kSounds, false},
        Manifest{"AWidthWithAFraction", art(R"("cup": {"file": "c.png", "width": 10.0, "height": 1})"), kSounds, false},
        Manifest{"ANegativeWidth", art(R"("cup": {"file": "c.png", "width": -10, "height": 1})"), kSounds, false},
        Manifest{"NoHeight", art(kBowl + R"(, "cup": {"file": "c.png", "width": 10})"), kSounds, false},
        Manifest{"NoFile", art(kBowl + R"(, "cup": {"width": 10, "height": 1})"), kSounds, false},
        Manifest{"AnAbsoluteFile", art(R"("cup": {"file": "/elsewhere/c.png", "width": 10, "height": 1})"), kSounds, false},
        Manifest{"AnEmptyFile", art(R"("cup": {"file": "", "width": 10, "height": 1})"), kSounds, false},
        Manifest{"APivotBeyondAFloat", art(R"("cup": {"file": "c.png", "width": 1, "height": 1, "pivot": [1e39, 0]})"), kSounds, false},
        Manifest{"APivotOfThree", art(R"("cup": {"file": "c.png", "width": 1, "height": 1, "pivot": [0, 0, 0]})"), kSounds, false},
        Manifest{"OpaqueInWords", art(R"("cup": {"file": "c.png", "width": 1, "height": 1, "opaque": "yes"})"), kSounds, false},
        Manifest{"ALeadingZero", art(R"("cup": {"file": "c.png", "width": 01, "height": 1})"), kSounds, false},
        Manifest{"APpuOfZero", art(kBowl, R"("ppu": 0, )"), kSounds, false},
        Manifest{"APpuInWords", art(kBowl, R"("ppu": "many", )"), kSounds, false},
        Manifest{"APictureThatIsNoObject", art(kBowl + R"(, "cup": [1, 2])"), kSounds, false},
        Manifest{"NoPictures", R"({"ppu": 100})", kSounds, false},
        Manifest{"TextAfterTheObject", art(kBowl) + " {}", kSounds, false},
        Manifest{"CutShort", art(kBowl).substr(0, 40), kSounds, false},
        Manifest{"ANumberBeyondADouble", art(R"("cup": {"file": "c.png", "width": 1, "height": 1, "pivot": [1e400, 0]})"), kSounds, false},
        Manifest{"NestedDeep", art(kBowl, R"("note": )" + std::string(40, '[') + std::string(40, ']') + ", "), kSounds, false},
        Manifest{"ASoundWithoutLength", art(kBowl), R"({"sounds": {"fizz": {"file": "fizz.wav"}}})", false},
        Manifest{"ASoundLoopableInWords", art(kBowl), R"({"sounds": {"fizz": {"file": "fizz.wav", "seconds": 1, "loopable": 1}}})", false},
        Manifest{"SoundsOutOfOrder", art(kBowl), R"({"sounds": {"pour": {"file": "p.wav", "seconds": 1}, "fizz": {"file": "f.wav", "seconds": 1}}})", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
