// Every fuzz target replays its seeds and every input kept from a fuzzing run (a crash once found
// stays a test): none of them may crash or break the target's properties.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/fuzz/targets.hpp"

namespace fs = std::filesystem;

namespace {

// The name also serves as the folder name under regressions and as the test's name, so it must be
// unique and suit both.
struct Target {
    const char* name;
    int (*run)(const std::uint8_t*, std::size_t);
    std::vector<const char*> seeds;  // folders of the source tree
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; otherwise
// a failure would show the struct's raw bytes.
void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }

class FuzzReplay : public ::testing::TestWithParam<Target> {};

// The target's return value is not checked. A broken property calls abort, which ends the whole
// test process instead of failing one expectation.
TEST_P(FuzzReplay, SeedsAndKeptInputsRunClean) {
    const Target& t = GetParam();
    std::vector<fs::path> folders{fs::path(SLIME_SOURCE_DIR) / "tools/fuzz/regressions" / t.name};
    for (const char* s : t.seeds) folders.push_back(fs::path(SLIME_SOURCE_DIR) / s);
    int replayed = 0;
    for (const fs::path& folder : folders) {
        // A target need not have a regressions folder, so a missing folder is passed over. The
        // count at the end catches the case where nothing was found anywhere.
        if (!fs::is_directory(folder)) continue;
        std::vector<fs::path> files;
        for (auto& e : fs::directory_iterator(folder))
            if (e.is_regular_file()) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) {
            std::ifstream in(f, std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            const std::string data = bytes.str();
            SCOPED_TRACE(f.string());
            t.run(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
            ++replayed;
        }
    }
    // Without this, a mistyped seed path would replay nothing and still pass.
    EXPECT_GT(replayed, 0) << "no seeds for " << t.name;
}

INSTANTIATE_TEST_SUITE_P(
    Targets, FuzzReplay,
    ::testing::Values(Target{"settings_reader", fuzz::settings_reader, {"tools/fuzz/seeds/settings"}},
                      Target{"input_script_parser", fuzz::input_script_parser, {"tests/playthroughs"}},
                      Target{"scene_reader", fuzz::scene_reader, {"assets/scenes", "tools/fuzz/seeds/scenes"}},
                      Target{"scene_frames", fuzz::scene_frames, {"assets/scenes", "tools/fuzz/seeds/scenes"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
