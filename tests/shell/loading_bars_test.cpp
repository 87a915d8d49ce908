// The splash start-up and the loading screens: every step on the first frame at or after its
// time, never before, and advertising never holding up a change of scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/support/game_harness.hpp"

using testing_support::GameHarness;

namespace {

// Stands in for the advertising service behind the engine's services and notes when it is told
// that a recipe has been finished (the break where an interstitial may show).
struct AdvertLog {
    GameHarness* g = nullptr;
    std::vector<std::pair<std::string, double>> calls;
    void answer_for(engine::Runtime& rt) {
        rt.services().recipe_finished = [this] { calls.emplace_back("recipe finished", g->last_time()); };
    }
};

class LoadingBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        ads.g = &g;
        ads.answer_for(g.rt);
        for (const char* s : {"main menu", "selection", "selection_2_gameplay", "selection_3_gameplay", "elsewhere"})
            g.add_scene(s, R"({"objects": []})");
    }
    // A scene with one loading bar, active from the start.
    void load_bar(const std::string& script, const std::string& fields) {
        g.add_scene("bar", R"({"objects": [{"name": "bar", "audio": [{"id": "logo", "clip": "logo_jingle"}],
            "scripts": [{"class": ")" + script + R"(", "fields": {"logo_sound": "logo")" +
                               (fields.empty() ? "" : ", " + fields) + "}}]}]}");
        g.load("bar");
    }
    // Checks that an event came on the first frame at or after `nominal`.
    static void expect_on_time(double seen, double nominal, const std::string& what) {
        SCOPED_TRACE(what);
        testing_support::expect_on_time(seen, 0, nominal);
    }
    double load_time(const std::string& scene) const { return g.time_of("scene", "name", scene); }

    GameHarness g;
    AdvertLog ads;
};

struct BarCase {
    const char* script;
    const char* fields;
    const char* target;
    double load_at;
    std::vector<std::pair<std::string, double>> adverts;
};

class LoadingBarTimes : public LoadingBarTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(LoadingBarTimes, LogoAtHalfASecondAdvertsAndLoadOnTime) {
    const BarCase& c = GetParam();
    load_bar(c.script, c.fields);
    g.frame();
    // From its start the bar has the scene it leads to read and built ahead.
    EXPECT_EQ(g.scenes_prepared(), std::vector<std::string>{c.target});
    EXPECT_EQ(g.scenes_built_ahead(), std::vector<std::string>{c.target});
    g.run_for(5);
    expect_on_time(g.time_of("sound", "src", "bar/logo"), 0.5, "logo");
    EXPECT_EQ(g.count("sound", "src", "bar/logo"), 1);
    expect_on_time(load_time(c.target), c.load_at, std::string("load of ") + c.target);
    ASSERT_EQ(ads.calls.size(), c.adverts.size());
    for (std::size_t i = 0; i < c.adverts.size(); ++i) {
        EXPECT_EQ(ads.calls[i].first, c.adverts[i].first);
        expect_on_time(ads.calls[i].second, c.adverts[i].second, c.adverts[i].first);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bars, LoadingBarTimes,
    ::testing::Values(
        BarCase{"loadingbar_for_main", "", "main menu", 3.7, {}},
        BarCase{"loadingbar_for_mainPage", R"("SceneName": "elsewhere")", "elsewhere", 3.5, {}},
        // At a recipe's end: the break comes just before the load.
        BarCase{"loadingbar_for_scene_1", "", "main menu", 3.5, {{"recipe finished", 3.5}}},
        // A recipe card's bar: no advert when a recipe starts.
        BarCase{"loadingbar_for_scene_1", R"("Flag": false)", "main menu", 3.5, {}},
        // The splash's: no advert on the way from launch to the first play, whatever its Flag.
        BarCase{"loadingbar_for_scene_1", R"("isSplashScene": true, "SceneName": "elsewhere")", "elsewhere", 4.0, {}},
        BarCase{"loadingbar_for_scene_1", R"("Flag": false, "isSplashScene": true)", "main menu", 4.0, {}},
        BarCase{"loadingbar_for_scene_2", "", "selection_2_gameplay", 3.5, {}},
        BarCase{"loadingbar_for_scene_3", "", "selection_3_gameplay", 3.5, {}}),
    [](const auto& info) { return std::string(info.param.script) + "_" + std::to_string(info.index); });

// The five bars are one script, but each name takes only the fields its scenes may set; any other
// is refused with the scene, as an unknown field always is.
struct FieldCase {
    const char* script;
    const char* field;
    bool taken;
};

class LoadingBarFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(LoadingBarFields, EachBarTakesItsOwnFieldsAndRefusesTheOthers) {
    const FieldCase& c = GetParam();
    GameHarness g;
    const std::string value = std::string(c.field) == "SceneName" ? "\"elsewhere\"" : "true";
    g.add_scene("bar", std::string(R"({"objects": [{"name": "bar", "scripts": [{"class": ")") + c.script +
                           R"(", "fields": {")" + c.field + "\": " + value + "}}]}]}");
    EXPECT_EQ(g.rt.load_scene_now("bar"), c.taken);
}

INSTANTIATE_TEST_SUITE_P(Bars, LoadingBarFields,
                         ::testing::Values(FieldCase{"loadingbar_for_main", "SceneName", false},
                                           FieldCase{"loadingbar_for_main", "Flag", false},
                                           FieldCase{"loadingbar_for_mainPage", "SceneName", true},
                                           FieldCase{"loadingbar_for_mainPage", "isSplashScene", false},
                                           FieldCase{"loadingbar_for_scene_1", "SceneName", true},
                                           FieldCase{"loadingbar_for_scene_1", "Flag", true},
                                           FieldCase{"loadingbar_for_scene_1", "isSplashScene", true},
                                           FieldCase{"loadingbar_for_scene_2", "SceneName", false},
                                           FieldCase{"loadingbar_for_scene_3", "Flag", false}),
                         [](const auto& info) { return std::string(info.param.script) + "_" + info.param.field; });

TEST_F(LoadingBarTest, WithoutAnAdvertisingServiceTheBarsStillLoadOnTime) {
    g.rt.services().recipe_finished = [] {};
    load_bar("loadingbar_for_scene_1", "");
    g.run_for(5);
    expect_on_time(load_time("main menu"), 3.5, "load");
}

TEST_F(LoadingBarTest, TheBreakAfterARecipeComesInTheFrameOfTheLoad) {
    load_bar("loadingbar_for_scene_1", "");
    g.run_for(5);
    ASSERT_EQ(ads.calls.size(), 1u);
    EXPECT_EQ(ads.calls[0].second, load_time("main menu"));  // no waiting for the advert to close
}

TEST_F(LoadingBarTest, ABarSwitchedOnLaterCountsFromThatMomentAndStartsOnlyOnce) {
    g.add_scene("later", R"({"objects": [{"name": "bar", "active": false, "audio": [{"id": "logo", "clip": "c"}],
        "scripts": [{"class": "loadingbar_for_scene_1", "enabled": false, "fields": {"logo_sound": "logo"}}]}]})");
    g.load("later");
    g.run_until(1.0);
    auto& bar = g.obj("bar");
    bar.set_active(true);
    g.frame();
    EXPECT_EQ(g.count("sound", "src", "bar/logo"), 0) << "the script is still disabled";
    bar.scripts()[0]->set_enabled(true);  // the recipe picture does both
    double started = g.next_time();
    g.run_until(started + 2.0);  // after its logo, before its break and its load
    bar.set_active(false);
    bar.set_active(true);  // activating it again starts nothing new
    g.run_for(4);
    EXPECT_EQ(g.count("sound", "src", "bar/logo"), 1);
    EXPECT_TRUE(ads.calls.empty()) << "deactivating the bar ended its close sequence, and nothing started it again";
    EXPECT_LT(load_time("main menu"), 0);
}

TEST_F(LoadingBarTest, SplashShowsThePlayButtonAtOneSecondAndItCannotBePressedBefore) {
    g.use_game_scenes();
    g.load("splash");
    g.run_until(0.9);
    ads.answer_for(g.rt);  // in place of the splash's own service, which has registered itself
    EXPECT_FALSE(g.obj("play_button").active());
    g.press_world({0, -3.4f});  // where the button will be
    g.frame();
    g.release();
    g.frame();
    EXPECT_EQ(g.count("sound", "src", "play_button/click"), 0);
    EXPECT_FALSE(g.obj("loading bar").active());
    g.run_until(1.2);
    expect_on_time(g.time_of("sound", "src", "splash/logo"), 0.5, "logo");
    expect_on_time(g.time_of("active", "obj", "play_button"), 1.0, "play button");

    // Pressed twice: two clicks, one loading bar.
    for (int i = 0; i < 2; ++i) {
        g.press_object("play_button");
        g.frame();
        g.release();
        g.frame();
    }
    EXPECT_EQ(g.count("sound", "src", "play_button/click"), 2);
    EXPECT_EQ(g.count("active", "obj", "loading bar"), 1);
    double bar_on = g.time_of("active", "obj", "loading bar");
    g.run_for(5);
    expect_on_time(g.time_of("sound", "src", "loading bar/logo_sound"), bar_on + 0.5, "loading logo");
    expect_on_time(load_time("main menu"), bar_on + 4.0, "main menu");
    EXPECT_TRUE(ads.calls.empty()) << "no advert on the way from launch to the first play";
}

TEST_F(LoadingBarTest, TheLoadingOverlayHidesItselfAfterFourSeconds) {
    g.add_scene("overlay", R"({"objects": [{"name": "cover", "scripts": [{"class": "loading_after_selection"}]},
                                           {"name": "cover2", "scripts": [{"class": "loading_after_selection"}]}]})");
    g.load("overlay");
    g.run_until(3.9);
    EXPECT_TRUE(g.obj("cover").active());
    // Hidden earlier by other means and shown again: its sequence has ended.
    g.obj("cover2").set_active(false);
    g.obj("cover2").set_active(true);
    g.run_for(1);
    EXPECT_FALSE(g.obj("cover").active());
    expect_on_time(g.trace.all("active", "obj", "cover").back()->t, 4.0, "overlay hidden");
    EXPECT_TRUE(g.obj("cover2").active());
}

// In the game's scenes, the only loading screens that tell of a finished recipe (and so may have an
// interstitial at their break) are those at a recipe's end, which lead to the play scene: not the
// splash's, not a recipe card's.
TEST(GameLoadingBars, OnlyThoseAtARecipesEndSayARecipeIsFinished) {
    std::vector<std::string> telling;
    for (const auto& file : std::filesystem::directory_iterator(testing_support::scene_dir())) {
        if (file.path().extension() != ".json" || file.path().filename() == "build.json") continue;
        std::ifstream in(file.path());
        const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(scene.is_discarded()) << file.path();
        auto list = [](const nlohmann::json& j, const char* key) {
            return j.is_object() && j.contains(key) && j[key].is_array() ? j[key] : nlohmann::json::array();
        };
        std::vector<nlohmann::json> todo;
        for (const auto& o : list(scene, "objects")) todo.push_back(o);
        while (!todo.empty()) {
            const nlohmann::json o = std::move(todo.back());
            todo.pop_back();
            for (const auto& child : list(o, "children")) todo.push_back(child);
            for (const auto& script : list(o, "scripts")) {
                if (!script.is_object() || script.value("class", "") != "loadingbar_for_scene_1") continue;
                const nlohmann::json fields = script.contains("fields") && script["fields"].is_object() ? script["fields"] : nlohmann::json::object();
                if (!fields.value("Flag", true) || fields.value("isSplashScene", false)) continue;
                const std::string where = file.path().stem().string();
                telling.push_back(where);
                EXPECT_EQ(fields.value("SceneName", ""), "slime play") << where << ": a bar that tells of a finished recipe leads to the play scene";
            }
        }
    }
    std::sort(telling.begin(), telling.end());
    EXPECT_EQ(telling, (std::vector<std::string>{"selection_1_gameplay", "selection_2_gameplay", "selection_3_gameplay"}));
}

}  // namespace
