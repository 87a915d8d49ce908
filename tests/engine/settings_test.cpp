// Stored settings survive a crash in the middle of a write and a damaged file.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

#include "engine/runtime.hpp"
#include "engine/settings.hpp"
#include "engine/trace.hpp"
#include "tests/support/nearly_full_disk.hpp"

namespace fs = std::filesystem;

namespace {

// Drives engine::Settings against real files in a temporary folder that belongs to one test. Tests
// place text or other things at the path with write_raw or the filesystem calls, open a Settings
// on it, and then check three views: the values it returns, the messages it reported, and what a
// second open or read_raw finds on disk. Each open() reads the path afresh, so a second object
// stands in for a restart or another running game. The objects from open() share the one reports
// list, so a test that reopens either clears it first or counts across both.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("slime-settings-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // The nested folder is not created here, so a set_int without a preceding write_raw
        // succeeds only if storing also makes the parent folder.
        file = dir / "nested" / "settings.txt";
    }
    void TearDown() override { fs::remove_all(dir); }
    engine::Settings open() {
        // The callback holds a pointer to the fixture, so a Settings from here must not outlive
        // the test.
        return engine::Settings(file, [this](const std::string& m) { reports.push_back(m); });
    }
    void write_raw(const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string read_raw() {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir, file;
    std::vector<std::string> reports;
};

TEST_F(SettingsTest, MissingKeysReadZeroAndValuesSurviveARestart) {
    {
        auto s = open();
        EXPECT_EQ(s.get_int("sounds"), 0);
        EXPECT_TRUE(s.set_int("sounds", 1));
        EXPECT_TRUE(s.set_int("RateUs", 1));
        EXPECT_TRUE(s.set_int("sounds", 0));
    }
    auto again = open();
    EXPECT_EQ(again.get_int("sounds"), 0);
    // get_int gives 0 both for a missing key and for a stored 0; has_key is what tells the two
    // apart.
    EXPECT_TRUE(again.has_key("sounds"));
    EXPECT_EQ(again.get_int("RateUs"), 1);
    EXPECT_EQ(again.get_int("AdsStop"), 0);
    EXPECT_TRUE(reports.empty());
}

TEST_F(SettingsTest, ACrashInTheMiddleOfAWriteLeavesTheOldValues) {
    {
        auto s = open();
        s.set_int("RateUs", 1);
    }
    // A write that died before its rename leaves a half-written temporary file beside the real one.
    std::string half = engine::Settings::serialize({{"RateUs", 0}, {"sounds", 1}});
    // The += appends to the file name itself, giving settings.txt.tmp, where / would make a child
    // path. The unnamed stream is closed at the end of this statement, so the half text is on disk
    // before open() runs. Its RateUs of 0 contradicts the stored 1, so reading the leftover would
    // show.
    std::ofstream(fs::path(file) += ".tmp", std::ios::binary) << half.substr(0, half.size() / 2);
    auto s = open();
    EXPECT_EQ(s.get_int("RateUs"), 1);
    EXPECT_EQ(s.get_int("sounds"), 0);
    EXPECT_TRUE(reports.empty());
    // The next write replaces the leftover and the file.
    s.set_int("sounds", 1);
    // A fresh open() is asked because s would answer from its own memory even if nothing had
    // reached the disk.
    EXPECT_EQ(open().get_int("sounds"), 1);
}

struct Damage {
    const char* what;
    std::string text;
};

class DamagedSettingsTest : public SettingsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSettingsTest, ReadsAsNoKeysReportsOnceAndTheNextWriteRepairsIt) {
    write_raw(GetParam().text);
    auto s = open();
    EXPECT_EQ(s.get_int("RateUs"), 0);
    EXPECT_EQ(s.get_int("sounds"), 0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("damaged"), std::string::npos);
    // Reading again must not repeat the report.
    s.get_int("RateUs");
    EXPECT_EQ(reports.size(), 1u);

    s.set_int("AdsStop", 1);
    reports.clear();
    auto repaired = open();
    EXPECT_EQ(repaired.get_int("AdsStop"), 1);
    EXPECT_TRUE(reports.empty());
    // Comparing the whole file shows that nothing of the damaged text is carried over: where it
    // still had a readable sounds=1, the repaired file holds AdsStop alone.
    EXPECT_EQ(read_raw(), engine::Settings::serialize({{"AdsStop", 1}}));
}

const std::string kGood = engine::Settings::serialize({{"RateUs", 1}, {"sounds", 1}});

// The explicit length 11 in the random bytes (three bytes, seven letters, a newline) is needed
// because the text starts with a zero byte; without it the string would end there and be empty.
INSTANTIATE_TEST_SUITE_P(Files, DamagedSettingsTest,
                         ::testing::Values(Damage{"truncated before the end line", kGood.substr(0, kGood.size() - 4)},
                                           Damage{"cut in the middle of a line", kGood.substr(0, 22)},
                                           Damage{"random bytes", std::string("\x00\xff\x13garbage\n", 11)},
                                           Damage{"a number that is not one", "slime-settings 1\nsounds=1x\nend\n"},
                                           Damage{"lines after the end", kGood + "sounds=0\n"},
                                           Damage{"a foreign header", "settings 2\nsounds=1\nend\n"}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "random bytes" becomes "random_bytes". The cast matters
                             // because isalnum is undefined for negative char values.
                             std::string n = info.param.what;
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST_F(SettingsTest, KeysWithAnyCharactersRoundTrip) {
    // The keys contain = and a line break, the very characters that separate entries in the file,
    // so they must be escaped to come back unchanged.
    std::map<std::string, int, std::less<>> values{{"a=b", 1}, {"line\nbreak", 2}, {"100%", 3}, {"plain", -7}};
    std::map<std::string, int, std::less<>> back;
    ASSERT_TRUE(engine::Settings::parse(engine::Settings::serialize(values), back));
    EXPECT_EQ(back, values);
}

TEST_F(SettingsTest, AnEmptyKeyIsRefusedAndTheFileStaysReadable) {
    {
        auto s = open();
        s.set_int("RateUs", 1);
        EXPECT_FALSE(s.set_int("", 1));
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0], "Settings not saved: a setting needs a name");
        s.set_int("sounds", 1);
    }
    reports.clear();
    auto again = open();
    EXPECT_EQ(again.get_int("RateUs"), 1);
    EXPECT_EQ(again.get_int("sounds"), 1);
    EXPECT_FALSE(again.has_key(""));
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(reports.empty()) << reports.front();
}

// Earlier versions stored an empty key as "=1"; such a file keeps every other value.
TEST_F(SettingsTest, AFileWithAnUnnamedSettingKeepsTheOthers) {
    write_raw("slime-settings 1\n=1\nRateUs=1\nend\n");
    auto s = open();
    EXPECT_EQ(s.get_int("RateUs"), 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("holds a setting without a name"), std::string::npos) << reports[0];
    s.set_int("sounds", 1);
    // The unnamed entry is dropped by the next write, while RateUs, read from the same file, is
    // written back.
    EXPECT_EQ(read_raw(), engine::Settings::serialize({{"RateUs", 1}, {"sounds", 1}}));
}

struct NotAFile {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing; returning void
    // also lets them use ASSERT_EQ.
    void (*make)(const fs::path&);
    const char* said;
};

class NotAFileTest : public SettingsTest, public ::testing::WithParamInterface<NotAFile> {};

// Something other than a settings file at the path is named for what it is, left as it is, and
// the game starts at once from defaults and keeps its settings in memory.
TEST_P(NotAFileTest, IsReportedForWhatItIsAndLeftAlone) {
    fs::create_directories(file.parent_path());
    GetParam().make(file);
    // Opening a named pipe for reading blocks until a writer appears, so it happens on another
    // thread with a time limit. The test thread looks at reports only after get(), which waits for
    // that thread to finish.
    auto opening = std::async(std::launch::async, [this] { return open(); });
    if (opening.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // The failure is not fatal, so the code goes on to free the reader; otherwise get() below
        // would wait forever. O_NONBLOCK keeps this open from blocking in turn if no reader is
        // there.
        ADD_FAILURE() << "reading the settings waits for something";
        ::close(::open(file.c_str(), O_WRONLY | O_NONBLOCK));  // a writer lets the blocked reader go
    }
    engine::Settings s = opening.get();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(GetParam().said), std::string::npos) << reports[0];
    EXPECT_EQ(reports[0].find("damaged"), std::string::npos) << reports[0];
    EXPECT_FALSE(s.set_int("sounds", 1));
    EXPECT_EQ(s.get_int("sounds"), 1);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[1].find("Settings not saved: "), std::string::npos) << reports[1];
    EXPECT_NE(reports[1].find(GetParam().said), std::string::npos) << reports[1];
    // Storing must not have replaced the folder or pipe with a regular file.
    EXPECT_FALSE(fs::is_regular_file(file));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, NotAFileTest,
    ::testing::Values(NotAFile{"folder", [](const fs::path& p) { fs::create_directories(p); }, "is a folder, not a file"},
                      NotAFile{"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
                               "is a named pipe, not a file"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SettingsTest, AHugeFileIsDamagedAndReadNoFurther) {
    std::string text = "slime-settings 1\n";
    // Grows to at least 1 MiB, sixteen times the 64 KiB limit. Header, entries and end line are
    // well formed, so size is the only ground for refusal, and key0, though first in the file,
    // must not be kept.
    for (int i = 0; text.size() < (1 << 20); ++i) text += "key" + std::to_string(i) + "=1\n";
    write_raw(text + "end\n");
    auto s = open();
    EXPECT_FALSE(s.has_key("key0"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("is larger than 64 KiB, so it is damaged"), std::string::npos) << reports[0];
    EXPECT_TRUE(s.set_int("sounds", 1));
    EXPECT_EQ(read_raw(), engine::Settings::serialize({{"sounds", 1}}));
}

TEST_F(SettingsTest, AnUnwritableFileIsReportedAndTheValueKeptForThisRun) {
    fs::create_directories(file);  // a folder where the file should be
    auto s = open();
    EXPECT_FALSE(s.set_int("RateUs", 1));
    EXPECT_EQ(s.get_int("RateUs"), 1);
    ASSERT_FALSE(reports.empty());
    // The last report is checked because opening a folder already produces one before set_int adds
    // its own.
    EXPECT_NE(reports.back().find("not saved"), std::string::npos);
}

// Two games on one settings file: what the one stores while the other runs stays when the other
// writes next, and the other sees it from then on.
TEST_F(SettingsTest, AWriteNeverUndoesAKeyAnotherGameStoredMeanwhile) {
    ASSERT_TRUE(open().set_int("RateUs", 1));
    // Both games load the file before either writes, so game_a does not know AdsStop when it
    // stores sounds.
    auto game_a = open();
    auto game_b = open();
    ASSERT_TRUE(game_b.set_int("AdsStop", 1));
    ASSERT_TRUE(game_a.set_int("sounds", 0));
    auto after = open();
    EXPECT_EQ(after.get_int("AdsStop"), 1);
    EXPECT_EQ(after.get_int("RateUs"), 1);
    EXPECT_TRUE(after.has_key("sounds"));
    EXPECT_EQ(game_a.get_int("AdsStop"), 1) << "what was stored is what the game reads";
    ASSERT_TRUE(game_b.set_int("RateUs", 0));
    // game_a last saw RateUs as 1. Writing its whole remembered set would bring that back over
    // game_b's 0, so only the keys it changed itself may override the file.
    ASSERT_TRUE(game_a.set_int("sounds", 1));
    EXPECT_EQ(open().get_int("RateUs"), 0) << "the other game's change is not undone either";
    EXPECT_TRUE(reports.empty());
}

// A value that could not be saved is stored with the next write that can be.
TEST_F(SettingsTest, AValueNotSavedIsStoredWithTheNextWrite) {
    auto s = open();
    {
        // The inner scope ends the disk shortage before the later write, which must then succeed.
        testing_support::NearlyFullDisk full(1);
        EXPECT_FALSE(s.set_int("RateUs", 1));
    }
    EXPECT_EQ(s.get_int("RateUs"), 1) << "kept for the run";
    EXPECT_FALSE(open().has_key("RateUs"));
    EXPECT_TRUE(s.set_int("sounds", 1));
    auto after = open();
    EXPECT_EQ(after.get_int("sounds"), 1);
    EXPECT_EQ(after.get_int("RateUs"), 1) << "stored with the write that could be";
}

// The trace's "setting" line says what was stored: a value that could not be saved is told in
// the log, and the trace has no line for it.
TEST_F(SettingsTest, TheTraceTellsOnlyWhatWasStored) {
    engine::Runtime rt;
    engine::TraceRecorder trace;
    rt.set_event_sink(&trace);
    fs::create_directories(file);  // a folder where the file should be
    rt.set_settings(std::make_unique<engine::Settings>(file, [&rt](const std::string& m) { rt.log(m); }));
    rt.set_setting("RateUs", 1);
    EXPECT_EQ(trace.find("setting", "key", "RateUs"), nullptr);
    int told = 0;
    // The && binds before the ?:, so a record counts 1 only if it is a log line and its text has
    // that start.
    for (const auto& r : trace.records()) told += r.kind == "log" && r.get("text").starts_with("Settings not saved") ? 1 : 0;
    EXPECT_EQ(told, 1);
    EXPECT_EQ(rt.get_setting("RateUs"), 1) << "kept for the run";
    // The same key and value are set again on a writable path, so the storing alone accounts for
    // the trace line that was absent before.
    rt.set_settings(std::make_unique<engine::Settings>(dir / "elsewhere.txt"));
    rt.set_setting("RateUs", 1);
    EXPECT_NE(trace.find("setting", "key", "RateUs"), nullptr);
}

}  // namespace
