// The whole road from the splash to a recipe, played by the game's program from the input script
// tests/playthroughs/road.txt: every scene change comes at its time after the press that asked
// for it, whatever the adverts do: none answering (the headless default), all failing, none
// requested on a small device, and all loading (tests/playthroughs/road_with_adverts.txt), when no
// full-screen advert covers the way to the first play; the same road with recipe card 2 or 3
// pressed leads to that recipe; and played on through recipes 1 and 2, the one full-screen advert
// comes at recipe 1's end.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/playthrough_text.hpp"

namespace {

constexpr double kFrame = 1.0 / 60;

struct Event {
    double t;
    nlohmann::json fields;
};

// Runs the program headless on a road (a file of tests/playthroughs/, or a path) and reads back
// its trace.
std::vector<Event> play_the_road(const std::string& road, const std::string& options, std::string& output, int& status) {
    namespace fs = std::filesystem;
    fs::path trace = fs::temp_directory_path() / ("slime-road-" + std::to_string(::getpid()) + ".jsonl");
    const fs::path input = fs::path(road).is_absolute() ? fs::path(road) : fs::path(SLIME_SOURCE_DIR) / "tests/playthroughs" / road;
    std::string cmd = std::string(SLIME_BINARY_DIR) + "/slime --headless --input " + input.string() + " " + options +
                      " --trace " + trace.string() + " 2>&1";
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
    void play(const std::string& road = "road.txt", const std::string& options = "") {
        events = play_the_road(road, options, output, status);
    }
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
    // The moments of the road in game time: the presses and the scenes they lead to, each at its
    // time after its press.
    struct Moments {
        double splash_play, menu, menu_play, recipes, card, recipe;
    };
    Moments check_the_road(const std::string& card = "recipe_1", const std::string& scene = "selection_1_gameplay") {
        Moments m{};
        EXPECT_EQ(status, 0) << output;
        EXPECT_FALSE(events.empty()) << output;
        EXPECT_EQ(when({{"ev", "scene"}, {"name", "splash"}}), 0.0);
        m.splash_play = when({{"ev", "sound"}, {"src", "play_button/click"}});
        m.menu = when({{"ev", "scene"}, {"name", "main menu"}});
        expect_after(m.menu, m.splash_play, 4.0, "the main menu");
        m.menu_play = when({{"ev", "sound"}, {"src", "play_button/click"}}, m.menu);
        EXPECT_GE(when({{"ev", "active"}, {"obj", "recipes loading bar"}, {"on", true}}, m.menu), m.menu_play);
        m.recipes = when({{"ev", "scene"}, {"name", "selection"}});
        expect_after(m.recipes, m.menu_play, 3.5, "the recipe list");
        m.card = when({{"ev", "sound"}, {"src", card + "/click"}}, m.recipes);
        m.recipe = when({{"ev", "scene"}, {"name", scene}});
        expect_after(m.recipe, m.card, 3.5, scene.c_str());
        EXPECT_EQ(when({{"ev", "scene"}, {"name", "selection"}}, m.recipes), -1) << "the recipe list came back instead";
        for (const char* other : {"selection_1_gameplay", "selection_2_gameplay", "selection_3_gameplay"}) {
            if (other == scene) continue;
            EXPECT_EQ(when({{"ev", "scene"}, {"name", other}}), -1) << other;
        }
        return m;
    }
    std::vector<const Event*> adverts(const std::string& op, const std::string& unit) const {
        std::vector<const Event*> out;
        for (auto& e : events)
            if (e.fields["ev"] == "ad" && e.fields["op"] == op && e.fields["unit"] == unit) out.push_back(&e);
        return out;
    }
    std::string output;
    int status = -1;
    std::vector<Event> events;
};


TEST_F(Road, FromTheSplashThroughTheMainMenuAndTheRecipeListToRecipeOne) {
    play();
    check_the_road();
    EXPECT_FALSE(adverts("request", "interstitial").empty()) << "the service asks, the platform stays silent";
    EXPECT_TRUE(adverts("show", "interstitial").empty());
}

// The same road, with the second recipe card pressed.
TEST_F(Road, RecipeCardTwoLeadsToRecipeTwo) {
    using testing_support::replaced;
    const std::string road = replaced(replaced(testing_support::playthrough_text("road.txt"), "recipe_1", "recipe_2"),
                                      "selection_1_gameplay", "selection_2_gameplay");
    const auto file = std::filesystem::temp_directory_path() / ("slime-road-" + std::to_string(::getpid()) + "-2.txt");
    std::ofstream(file, std::ios::binary) << road;
    play(file.string());
    std::filesystem::remove(file);
    check_the_road("recipe_2", "selection_2_gameplay");
}

// The same road, with the third recipe card pressed.
TEST_F(Road, RecipeCardThreeLeadsToRecipeThree) {
    using testing_support::replaced;
    const std::string road = replaced(replaced(testing_support::playthrough_text("road.txt"), "recipe_1", "recipe_3"),
                                      "selection_1_gameplay", "selection_3_gameplay");
    const auto file = std::filesystem::temp_directory_path() / ("slime-road-" + std::to_string(::getpid()) + "-3.txt");
    std::ofstream(file, std::ios::binary) << road;
    play(file.string());
    std::filesystem::remove(file);
    check_the_road("recipe_3", "selection_3_gameplay");
}

// With every advert showing, the third recipe is reached and made to its end: the interstitials
// hold the game without upsetting the recipe, and no press of it falls on an advert (the runner
// refuses one that an advert covers).
TEST_F(Road, WithAdvertsShowingRecipeThreeIsMadeToItsEnd) {
    using testing_support::replaced;
    std::string road = replaced(replaced(testing_support::playthrough_text("road_with_adverts.txt"), "recipe_1", "recipe_3"),
                                "selection_1_gameplay", "selection_3_gameplay");
    // The recipe's times count from its own start.
    road += replaced(testing_support::playthrough_text("recipe3.txt"), "at 1.0\n", "wait 0.5\n");
    const auto file = std::filesystem::temp_directory_path() / ("slime-road-" + std::to_string(::getpid()) + "-3-ads.txt");
    std::ofstream(file, std::ios::binary) << road;
    play(file.string(), "--ads fill");
    std::filesystem::remove(file);
    ASSERT_EQ(status, 0) << output;
    EXPECT_GE(adverts("loaded", "banner").size(), 1u);
    const double recipe = when({{"ev", "scene"}, {"name", "selection_3_gameplay"}});
    ASSERT_GE(recipe, 0);
    EXPECT_GT(when({{"ev", "scene"}, {"name", "slime play"}}, recipe), recipe) << "made to its end, on to the play scene";
}

// Every failure is answered by its retry, and nothing of the road waits for an advert.
TEST_F(Road, WithEveryAdvertFailingTheRetriesComeAtTheirTimes) {
    play("road.txt", "--ads fail");
    check_the_road();
    for (auto [unit, retry] : {std::pair{"interstitial", 5.0}, {"rewarded", 7.0}, {"banner", 5.0}}) {
        SCOPED_TRACE(unit);
        auto failures = adverts("failed", unit);
        auto requests = adverts("request", unit);
        ASSERT_GE(failures.size(), 2u);
        ASSERT_GE(requests.size(), failures.size());
        for (std::size_t i = 0; i + 1 < requests.size(); ++i) expect_after(requests[i + 1]->t, failures[i]->t, retry, "the retry");
    }
    EXPECT_EQ(adverts("request", "appopen").size(), 1u) << "a failed app-open load is not retried";
}

TEST_F(Road, OnADeviceOf1024MegabytesNoAdvertIsEverRequested) {
    play("road.txt", "--ads fill --memory 1024");
    check_the_road();
    EXPECT_EQ(when({{"ev", "setting"}, {"key", "AdsStop"}, {"value", 1}}), 0.0);
    for (auto& e : events) EXPECT_NE(e.fields["ev"], "ad") << e.fields.dump();
}

// With adverts that load, the road to the first play has none that covers the game: not the
// splash's loading screen, not an app-open card at a cold start, not the recipe card's loading
// screen; the banner comes, and the road keeps its times.
TEST_F(Road, WithAdvertsThatLoadNoneCoversTheWayToTheFirstPlay) {
    play("road_with_adverts.txt", "--ads fill");
    check_the_road();
    EXPECT_GE(adverts("loaded", "interstitial").size(), 1u);
    EXPECT_GE(adverts("loaded", "appopen").size(), 1u);
    EXPECT_TRUE(adverts("show", "interstitial").empty());
    EXPECT_TRUE(adverts("show", "appopen").empty()) << "no app-open card, no \"Welcome back\", at a first launch";
    EXPECT_GE(adverts("loaded", "banner").size(), 1u);
}

// Every request is for children, whatever the configuration: child-directed, rated G, without
// the advertising id.
TEST_F(Road, EveryRequestIsForChildren) {
    play("road_with_adverts.txt", "--ads fill");
    ASSERT_EQ(status, 0) << output;
    int requests = 0;
    for (auto& e : events) {
        if (e.fields["ev"] != "ad" || e.fields["op"] != "request") continue;
        ++requests;
        EXPECT_EQ(e.fields["child_directed"], true) << e.fields.dump();
        EXPECT_EQ(e.fields["rating"], "G") << e.fields.dump();
        EXPECT_EQ(e.fields["advertising_id"], false) << e.fields.dump();
    }
    EXPECT_GE(requests, 5) << "the banner, the interstitial, the rewarded video, the app-open card, the large banner";
}

// From launch on, a child plays recipe 1 to its end, has a moment in the play scene, goes back to
// the recipe list and makes recipe 2. The first full-screen advert is the interstitial at the
// break after recipe 1's celebration, in the frame the play scene loads (the script closes it:
// were there none, "ad close" would fail); recipe 2 starts without one and ends within three
// minutes of play of it, so its end has none either.
TEST_F(Road, WithAdvertsTheFirstRecipesEndHasTheOnlyFullScreenAdvertForThreeMinutes) {
    using testing_support::replaced;
    std::string road = testing_support::playthrough_text("road_with_adverts.txt");
    road += replaced(testing_support::playthrough_text("recipe1.txt"), "at 1.0\n", "wait 0.5\n");
    road += "ad close\nwait 1.0\npress back\nrelease\nuntil scene selection 2\nwait 1.0\npress recipe_2\nrelease\n"
            "until scene selection_2_gameplay 5\n";
    road += replaced(testing_support::playthrough_text("recipe2.txt"), "at 2.0\n", "wait 2.0\n");
    road += "wait 1.0\n";
    const auto file = std::filesystem::temp_directory_path() / ("slime-road-" + std::to_string(::getpid()) + "-1-2-ads.txt");
    std::ofstream(file, std::ios::binary) << road;
    play(file.string(), "--ads fill");
    std::filesystem::remove(file);
    ASSERT_EQ(status, 0) << output;

    const double recipe1 = when({{"ev", "scene"}, {"name", "selection_1_gameplay"}});
    const double recipe1_bar = when({{"ev", "active"}, {"obj", "LoadingBar"}, {"on", true}}, recipe1);
    const double play1 = when({{"ev", "scene"}, {"name", "slime play"}}, recipe1);
    const double recipe2 = when({{"ev", "scene"}, {"name", "selection_2_gameplay"}});
    const double recipe2_bar = when({{"ev", "active"}, {"obj", "LoadingBar"}, {"on", true}}, recipe2);
    const double play2 = when({{"ev", "scene"}, {"name", "slime play"}}, recipe2);
    ASSERT_TRUE(recipe1 > 0 && recipe1_bar > recipe1 && play1 > recipe1_bar && recipe2 > play1 && recipe2_bar > recipe2 &&
                play2 > recipe2_bar);

    auto shown = adverts("show", "interstitial");
    ASSERT_EQ(shown.size(), 1u) << "one full-screen advert, at recipe 1's end";
    EXPECT_TRUE(adverts("show", "appopen").empty());
    EXPECT_TRUE(adverts("show", "rewarded").empty());
    EXPECT_EQ(shown[0]->t, play1) << "at the break, in the frame the play scene loads";
    // After the celebration and the loading screen's 3.5 s (the trace's times are to the millisecond).
    EXPECT_NEAR(shown[0]->t - recipe1_bar, 3.5, kFrame + 0.002);
    EXPECT_LT(play2 - shown[0]->t, 180) << "recipe 2 ends within three minutes of play of the interstitial";
    EXPECT_GE(adverts("loaded", "interstitial").size(), 2u) << "another was ready at recipe 2's end";
}

}  // namespace
