// The log on standard error is plain lines whatever the text holds: control characters, terminal
// escapes, C1 controls and bytes that are not UTF-8 come out as escapes, letters of any script as
// they are; and the program's own log, given a hostile configuration, writes no raw escape.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/log_line.hpp"
#include "tests/platform/pictures.hpp"

namespace {

namespace fs = std::filesystem;

TEST(LogLine, EscapesWhatATerminalWouldObeyAndKeepsTheRest) {
    struct Case {
        std::string text, line;
    };
    const Case cases[] = {
        {"the photo cannot be kept", "the photo cannot be kept"},
        {"two\nlines\r\tand a tab", "two\\nlines\\r\\tand a tab"},
        {std::string("a NUL \0 inside", 14), "a NUL \\x00 inside"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {"del \x7f", "del \\x7f"},
        {"a back\\slash", "a back\\\\slash"},
        {"C1 \xc2\x9b" "31m", "C1 \\u009b31m"},
        {"not UTF-8 \x9b\xff\xc0\xaf", "not UTF-8 \\x9b\\xff\\xc0\\xaf"},
        {"cut short \xe2\x82", "cut short \\xe2\\x82"},
        {"Schleim \xc3\xbc \xe2\x82\xac \xf0\x9f\x98\x80", "Schleim \xc3\xbc \xe2\x82\xac \xf0\x9f\x98\x80"},
    };
    for (const Case& c : cases) EXPECT_EQ(app::printable_line(c.text), c.line);
}

// A store setting with a newline, a NUL and terminal escapes in its name: the program's warning
// about it is one escaped line.
TEST(LogLine, TheProgramsLogWritesNoRawEscape) {
    const fs::path assets = platform_tests::temp_file("hostile_config_assets");
    fs::remove_all(assets);
    fs::create_directories(assets / "config");
    for (const char* part : {"art", "labels", "sound", "scenes", "fonts"})
        if (fs::exists(fs::path(platform_tests::asset_dir()) / part)) fs::create_directory_symlink(fs::path(platform_tests::asset_dir()) / part, assets / part);
    fs::copy_file(fs::path(platform_tests::asset_dir()) / "config" / "ads.json", assets / "config" / "ads.json");
    std::ofstream(assets / "config" / "game.json") << R"({"store_host\n\u0000\u001b[2J\u009b31m": 1})";
    const std::string program = (fs::path(SLIME_BINARY_DIR) / "slime").string();
    std::string out;
    ASSERT_EQ(platform_tests::run_command(program + " --headless --assets " + assets.string() + " --seconds 0.1 2>&1", out), 0) << out;
    EXPECT_NE(out.find(R"("store_host\n\x00\x1b[2J\u009b31m" is not a text)"), std::string::npos) << out;
    EXPECT_EQ(out.find('\x1b'), std::string::npos);
    EXPECT_EQ(out.find('\0'), std::string::npos);
    EXPECT_EQ(out.find("\xc2\x9b"), std::string::npos);
    EXPECT_EQ(out.back(), '\n');
}

}  // namespace
