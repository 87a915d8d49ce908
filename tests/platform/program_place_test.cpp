// Where the game finds its own modules and assets: beside the program, from the kernel's name for
// it or the folder the build put it in, and never the current folder, whatever someone planted
// there. Without /proc (a mount namespace of the test's own, where the system allows one) the
// program started in a folder holding a planted module and planted scenes takes neither.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/platform.hpp"
#include "tests/platform/pictures.hpp"

namespace {

namespace fs = std::filesystem;

TEST(ProgramPlace, IsTheProgramsFolderElseTheBuildsAndNeverTheCurrentOne) {
    std::string why;
    EXPECT_EQ(platform::program_folder(why), fs::read_symlink("/proc/self/exe").parent_path());
    const fs::path no_link = platform_tests::temp_file("no_such_link");
    why.clear();
    EXPECT_EQ(platform::program_folder(no_link, SLIME_BINARY_DIR, why), fs::path(SLIME_BINARY_DIR)) << why;
    // A folder the build named but the program is not in, or no folder at all: nothing, and why.
    for (const fs::path& built_in : {fs::path(platform_tests::temp_file("no_program_here")), fs::path()}) {
        why.clear();
        EXPECT_TRUE(platform::program_folder(no_link, built_in, why).empty());
        EXPECT_NE(why.find("no_such_link cannot be read"), std::string::npos) << why;
    }
    // Not even a current folder that holds a program.
    fs::path here = fs::current_path();
    fs::current_path(SLIME_BINARY_DIR);
    why.clear();
    EXPECT_TRUE(platform::program_folder(no_link, ".", why).empty()) << "a relative folder is the current one";
    fs::current_path(here);
}

// Whether this system lets the test hide /proc in a mount namespace of its own.
bool can_hide_proc() {
    std::string out;
    return platform_tests::run_command("unshare -m sh -c 'mount -t tmpfs none /proc' 2>&1", out) == 0;
}

TEST(ProgramPlace, WithoutProcNothingPlantedInTheCurrentFolderIsTaken) {
    if (!can_hide_proc()) GTEST_SKIP() << "no mount namespace of the test's own here (unshare -m needs root)";
    const fs::path planted = platform_tests::temp_file("planted_folder");
    fs::remove_all(planted);
    fs::create_directories(planted / "assets" / "scenes");
    // A module that is no library (the loader says so, naming the file it tried) and a build of
    // one scene that is not the game's.
    std::ofstream(planted / "libslime_sdl.so") << "not the game's module";
    std::ofstream(planted / "assets" / "scenes" / "build.json") << R"({"scenes": ["planted"]})";
    std::ofstream(planted / "assets" / "scenes" / "planted.json") << R"({"objects": []})";
    const std::string shot = platform_tests::temp_file("planted_shot.png"), trace = platform_tests::temp_file("planted_trace.jsonl");
    fs::remove(shot);
    const std::string program = (fs::path(SLIME_BINARY_DIR) / "slime").string();
    std::string out;
    int status = platform_tests::run_command("cd " + planted.string() + " && unshare -m sh -c 'mount -t tmpfs none /proc && exec " +
                                                 program + " --headless --seconds 0.2 --shot 0.1:" + shot + " --trace " + trace +
                                                 "' 2>&1",
                                             out);
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(fs::exists(shot)) << "the shot, by the game's own module: " << out;
    EXPECT_EQ(out.find(planted.string()), std::string::npos) << out;
    std::ifstream in(trace);
    std::string first;
    std::getline(in, first);
    EXPECT_NE(first.find("\"splash\""), std::string::npos) << "the game's own first scene: " << first;
}

}  // namespace
