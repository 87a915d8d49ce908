// Stored settings survive a crash in the middle of a write and a damaged file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/settings.hpp"

namespace fs = std::filesystem;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("slime-settings-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        file = dir / "nested" / "settings.txt";
    }
    void TearDown() override { fs::remove_all(dir); }
    engine::Settings open() {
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
    std::ofstream(fs::path(file) += ".tmp", std::ios::binary) << half.substr(0, half.size() / 2);
    auto s = open();
    EXPECT_EQ(s.get_int("RateUs"), 1);
    EXPECT_EQ(s.get_int("sounds"), 0);
    EXPECT_TRUE(reports.empty());
    // The next write replaces the leftover and the file.
    s.set_int("sounds", 1);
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
    s.get_int("RateUs");
    EXPECT_EQ(reports.size(), 1u);

    s.set_int("AdsStop", 1);
    reports.clear();
    auto repaired = open();
    EXPECT_EQ(repaired.get_int("AdsStop"), 1);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(read_raw(), engine::Settings::serialize({{"AdsStop", 1}}));
}

const std::string kGood = engine::Settings::serialize({{"RateUs", 1}, {"sounds", 1}});

INSTANTIATE_TEST_SUITE_P(Files, DamagedSettingsTest,
                         ::testing::Values(Damage{"truncated before the end line", kGood.substr(0, kGood.size() - 4)},
                                           Damage{"cut in the middle of a line", kGood.substr(0, 22)},
                                           Damage{"random bytes", std::string("\x00\xff\x13garbage\n", 11)},
                                           Damage{"a number that is not one", "slime-settings 1\nsounds=1x\nend\n"},
                                           Damage{"lines after the end", kGood + "sounds=0\n"},
                                           Damage{"a foreign header", "settings 2\nsounds=1\nend\n"}),
                         [](const auto& info) {
                             std::string n = info.param.what;
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST_F(SettingsTest, KeysWithAnyCharactersRoundTrip) {
    std::map<std::string, int, std::less<>> values{{"a=b", 1}, {"line\nbreak", 2}, {"100%", 3}, {"plain", -7}};
    std::map<std::string, int, std::less<>> back;
    ASSERT_TRUE(engine::Settings::parse(engine::Settings::serialize(values), back));
    EXPECT_EQ(back, values);
}

TEST_F(SettingsTest, AnUnwritableFileIsReportedAndTheValueKeptForThisRun) {
    fs::create_directories(file);  // a folder where the file should be: the rename fails
    auto s = open();
    EXPECT_FALSE(s.set_int("RateUs", 1));
    EXPECT_EQ(s.get_int("RateUs"), 1);
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports.back().find("not saved"), std::string::npos);
}

}  // namespace
