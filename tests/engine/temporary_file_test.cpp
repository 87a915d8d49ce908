// A temporary file beside the file it will become: made new even when someone plants a link under
// its name at the last moment, gone unless it is put in place, put in place only once written
// whole, and never put over a file already there when it must be new.
#include <gtest/gtest.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/temporary_file.hpp"

namespace fs = std::filesystem;

namespace {

// Where a "someone" plants a link at the moment the game opens a file there: any path that
// starts with this, once.
std::string plant_before_opening;
fs::path planted_link_to;

std::string read_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// The engine's open() calls land here first (this program's own definition comes first): a link
// appears under the name just before the real open, as if an attacker had guessed it.
extern "C" int open(const char* path, int flags, ...) {
    using Open = int (*)(const char*, int, ...);
    static Open real = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "open"));
    mode_t mode = 0;
    if (flags & O_CREAT) {
        va_list args;
        va_start(args, flags);
        mode = mode_t(va_arg(args, int));
        va_end(args);
    }
    if (!plant_before_opening.empty() && std::string_view(path).starts_with(plant_before_opening)) {
        plant_before_opening.clear();
        ::symlink(planted_link_to.c_str(), path);
    }
    return real(path, flags, mode);
}

namespace {

class TemporaryFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("slime-temporary-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path dir;
};

TEST_F(TemporaryFileTest, ALinkPlantedUnderItsNameIsNeverWrittenThrough) {
    fs::path victim = dir / "someone's file";
    std::ofstream(victim) << "mine";
    planted_link_to = victim;
    plant_before_opening = (dir / "settings.txt.tmp-").string();
    std::string error;
    std::optional<engine::TemporaryFile> tmp = engine::TemporaryFile::create(dir, "settings.txt.tmp-", "", error);
    ASSERT_TRUE(tmp) << error;
    EXPECT_TRUE(plant_before_opening.empty()) << "the link was planted";
    ASSERT_TRUE(tmp->write_all(std::string_view("the new settings\n"), error)) << error;
    ASSERT_TRUE(tmp->put_in_place(dir / "settings.txt", error)) << error;
    EXPECT_EQ(read_text(victim), "mine");
    EXPECT_EQ(read_text(dir / "settings.txt"), "the new settings\n");
}

TEST_F(TemporaryFileTest, IsGoneUnlessPutInPlaceAndOnlyAWholeOneIsPut) {
    std::string error;
    {
        std::optional<engine::TemporaryFile> tmp = engine::TemporaryFile::create(dir, ".photo.", ".part", error);
        ASSERT_TRUE(tmp) << error;
        EXPECT_EQ(files().size(), 1u);
        EXPECT_FALSE(tmp->put_in_place(dir / "photo.png", error)) << "nothing written yet";
    }
    EXPECT_TRUE(files().empty());
}

TEST_F(TemporaryFileTest, PutInPlaceAsNewNeverReplacesAFileThere) {
    std::ofstream(dir / "photo.png") << "another game's photo";
    std::string error;
    std::optional<engine::TemporaryFile> tmp = engine::TemporaryFile::create(dir, ".photo.", ".part", error);
    ASSERT_TRUE(tmp && tmp->write_all(std::string_view("this game's photo"), error)) << error;
    bool taken = false;
    EXPECT_FALSE(tmp->put_in_place_as_new(dir / "photo.png", taken, error));
    EXPECT_TRUE(taken);
    EXPECT_EQ(read_text(dir / "photo.png"), "another game's photo");
    ASSERT_TRUE(tmp->put_in_place_as_new(dir / "photo-2.png", taken, error)) << error;
    EXPECT_EQ(read_text(dir / "photo-2.png"), "this game's photo");
    EXPECT_EQ(files(), (std::vector<std::string>{"photo-2.png", "photo.png"}));
}

}  // namespace
