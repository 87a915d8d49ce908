// Where the settings are kept: the user's data directory, by the XDG rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include <unistd.h>

#include "platform/platform.hpp"

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvVar {
public:
    // A null value unsets the variable, which differs from setting it to "".
    EnvVar(const char* name, const char* value) : name_(name) {
        // Copied into a string because the pointer from getenv may not survive the setenv or
        // unsetenv that follows.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvVar() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Held as a bare pointer, so the name must outlive this object; the tests pass literals.
    const char* name_;
    // Empty when the variable was unset, so the destructor unsets it again instead of leaving it
    // as "".
    std::optional<std::string> old_;
};

TEST(SettingsFile, LivesInTheUsersDataDirectory) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* file;
    };
    const Case cases[] = {
        {"/data/me", "/home/me", "/data/me/slime-maker/settings.txt"},
        {nullptr, "/home/me", "/home/me/.local/share/slime-maker/settings.txt"},
        {"", "/home/me", "/home/me/.local/share/slime-maker/settings.txt"},
        // Only an absolute path counts.
        {"relative/dir", "/home/me", "/home/me/.local/share/slime-maker/settings.txt"},
    };
    for (const Case& c : cases) {
        // Both are restored at the end of each pass, so no case sees the values of the one before.
        EnvVar xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(platform::settings_file("slime-maker").string(), c.file) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(SettingsFile, IsNotCreatedUntilTheGameStoresASetting) {
    // The process id keeps test programs running at the same time out of each other's directory.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("slime_xdg_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    EnvVar xdg("XDG_DATA_HOME", dir.c_str());
    std::filesystem::path file = platform::settings_file("slime-maker");
    engine::Settings settings(file);
    EXPECT_EQ(settings.get_int("sounds"), 0);
    // Checked after the read above, so neither opening the settings nor reading a missing key may
    // create the directory.
    EXPECT_FALSE(std::filesystem::exists(dir / "slime-maker"));
    EXPECT_TRUE(settings.set_int("sounds", 1));
    EXPECT_TRUE(std::filesystem::exists(file));
    // A second Settings object has to get the 1 from the file, not from the first one's memory.
    EXPECT_EQ(engine::Settings(file).get_int("sounds"), 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
