// The whole road from the splash to a recipe, played by the game's program from the input script
// tests/playthroughs/road.txt: every scene change comes at its time after the press that asked
// for it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

constexpr double kFrame = 1.0 / 60;

struct Event {
    double t;
    nlohmann::json fields;
};

// Runs the program headless on the road and reads back its trace.
std::vector<Event> play_the_road(std::string& output, int& status) {
    namespace fs = std::filesystem;
    fs::path trace = fs::temp_directory_path() / ("slime-road-" + std::to_string(::getpid()) + ".jsonl");
    std::string cmd = std::string(SLIME_BINARY_DIR) + "/slime --headless --input " + SLIME_SOURCE_DIR +
                      "/tests/playthroughs/road.txt --trace " + trace.string() + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return {};
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) output.append(buf, n);
    int st = ::pclose(p);
    status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::vector<Event> events;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object()) events.push_back({j["t"].get<double>(), j});
    }
    fs::remove(trace);
    return events;
}

class Road : public ::testing::Test {
protected:
    void SetUp() override { events = play_the_road(output, status); }
    // Time of the first event matching all the given fields after `after`, or -1.
    double when(const nlohmann::json& match, double after = -1) const {
        for (auto& e : events) {
            if (e.t <= after) continue;
            bool all = true;
            for (auto& [k, v] : match.items()) all = all && e.fields.contains(k) && e.fields[k] == v;
            if (all) return e.t;
        }
        return -1;
    }
    static void expect_after(double seen, double from, double seconds, const char* what) {
        ASSERT_GE(seen, 0) << what << " never came";
        EXPECT_GE(seen - from, seconds - 1e-6) << what << " came early";
        EXPECT_LE(seen - from, seconds + kFrame + 1e-6) << what << " came more than a frame late";
    }
    std::string output;
    int status = -1;
    std::vector<Event> events;
};

TEST_F(Road, FromTheSplashThroughTheMainMenuAndTheRecipeListToRecipeOne) {
    ASSERT_EQ(status, 0) << output;
    ASSERT_FALSE(events.empty()) << output;
    EXPECT_EQ(when({{"ev", "scene"}, {"name", "splash"}}), 0.0);

    const double splash_play = when({{"ev", "sound"}, {"src", "play_button/click"}});
    const double menu = when({{"ev", "scene"}, {"name", "main menu"}});
    expect_after(menu, splash_play, 4.0, "the main menu");

    const double menu_play = when({{"ev", "sound"}, {"src", "play_button/click"}}, menu);
    EXPECT_GE(when({{"ev", "active"}, {"obj", "recipes loading bar"}, {"on", true}}, menu), menu_play);
    const double recipes = when({{"ev", "scene"}, {"name", "selection"}});
    expect_after(recipes, menu_play, 3.5, "the recipe list");

    const double card = when({{"ev", "sound"}, {"src", "recipe_1/click"}}, recipes);
    const double recipe = when({{"ev", "scene"}, {"name", "selection_1_gameplay"}});
    expect_after(recipe, card, 3.5, "recipe 1");
    EXPECT_EQ(when({{"ev", "scene"}, {"name", "selection_2_gameplay"}}), -1);
    EXPECT_EQ(when({{"ev", "scene"}, {"name", "selection_3_gameplay"}}), -1);
}

}  // namespace
