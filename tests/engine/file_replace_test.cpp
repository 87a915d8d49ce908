// Replacing a file whole: the rename is flushed to the disk, two writers never share a
// temporary file, a killed write's leftovers are cleared, and a folder or pipe is never replaced.
#include <gtest/gtest.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/file_replace.hpp"
#include "engine/settings.hpp"

namespace fs = std::filesystem;

namespace {

// What each flush of a folder saw: the text of the watched file at that moment.
std::mutex spy_mutex;
fs::path spy_file;
std::vector<std::string> folder_flushes;

std::string read_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// The engine's fsync calls land here (this program's own definition comes first) and go on to
// the C library's.
extern "C" int fsync(int fd) {
    using Fsync = int (*)(int);
    static Fsync real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        std::lock_guard lock(spy_mutex);
        if (!spy_file.empty()) folder_flushes.push_back(read_text(spy_file));
    }
    return real(fd);
}

namespace {

class FileReplaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("slime-replace-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "settings.txt";
    }
    void TearDown() override {
        std::lock_guard lock(spy_mutex);
        spy_file.clear();
        folder_flushes.clear();
        fs::remove_all(dir);
    }
    std::vector<std::string> leftovers() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path() != file) out.push_back(e.path().filename().string());
        return out;
    }
    fs::path dir, file;
};

// Without the folder's flush a power loss after the rename can bring the old file back.
TEST_F(FileReplaceTest, TheFolderIsFlushedAfterTheRename) {
    {
        std::lock_guard lock(spy_mutex);
        spy_file = file;
    }
    engine::Settings s(file);
    ASSERT_TRUE(s.set_int("sounds", 1));
    ASSERT_TRUE(s.set_int("RateUs", 1));
    std::lock_guard lock(spy_mutex);
    EXPECT_EQ(folder_flushes, (std::vector<std::string>{engine::Settings::serialize({{"sounds", 1}}),
                                                        engine::Settings::serialize({{"RateUs", 1}, {"sounds", 1}})}));
}

// Two games writing one settings file: every write of each is saved, none of them is "not saved".
TEST_F(FileReplaceTest, TwoGamesWritingOneFileBothSucceedEveryTime) {
    std::atomic<int> failures{0};
    auto game = [&](const char* key) {
        engine::Settings s(file, [&](const std::string&) { ++failures; });
        for (int i = 0; i < 300; ++i) s.set_int(key, i & 1);
    };
    std::thread a(game, "sounds"), b(game, "RateUs");
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    std::map<std::string, int, std::less<>> values;
    EXPECT_TRUE(engine::Settings::parse(read_text(file), values));
    EXPECT_EQ(values, (std::map<std::string, int, std::less<>>{{"RateUs", 1}, {"sounds", 1}})) << "neither undid the other's key";
    EXPECT_EQ(leftovers(), std::vector<std::string>{"settings.txt.lock"}) << "no temporary file is left";
}

// A killed write's temporary file is held by no running game: it goes at the next start however
// young it is. One that a running game holds while it writes stays.
TEST_F(FileReplaceTest, AKilledWritesLeftoversGoAtTheNextStartAndARunningWriteIsLeftAlone) {
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    for (const char* name : {"settings.txt.tmp", "settings.txt.tmp-123-0", "settings.txt.tmp-9-7"}) {
        std::ofstream(dir / name) << "half";
        fs::last_write_time(dir / name, old);
    }
    std::ofstream(dir / "settings.txt.tmp-55-1") << "left a moment ago by a kill";
    std::ofstream(dir / "settings.txt.tmp-56-1") << "being written";
    int held = ::open((dir / "settings.txt.tmp-56-1").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);  // as a running game holds its write
    std::ofstream(dir / "settings.txt.tmpfile") << "not ours";
    std::ofstream(dir / "other.txt.tmp") << "not ours";
    for (const char* name : {"settings.txt.tmpfile", "other.txt.tmp"}) fs::last_write_time(dir / name, old);
    engine::Settings start(file);
    auto left = leftovers();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"other.txt.tmp", "settings.txt.tmp-56-1", "settings.txt.tmpfile"}));
    ::close(held);
}

TEST_F(FileReplaceTest, AFolderOrAPipeIsNeverReplaced) {
    fs::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    for (const char* name : {"folder", "pipe"}) {
        std::string error;
        EXPECT_FALSE(engine::replace_file(dir / name, "text\n", error));
        EXPECT_NE(error.find("it is not a regular file"), std::string::npos) << error;
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
    EXPECT_EQ(leftovers().size(), 2u);
}

}  // namespace
