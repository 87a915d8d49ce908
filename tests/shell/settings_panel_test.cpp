// The settings panel of the menus: it slides open and shut, nothing on it can be used while it
// moves, the sound switch and its stored value, and the home and back actions.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/shell/menu_play.hpp"

using menu_play::tap;
using testing_support::GameHarness;

namespace {

constexpr double kFrame = 1.0 / 60;
const char* const kPanelButtons[] = {"sound-on", "home", "rate-us"};

class SettingsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        g.use_game_scenes();
        menu_play::configure_store(g.rt);
    }
    void open_scene(const char* scene) {
        g.load(scene);
        g.run_for(0.5);
    }
    bool usable(const char* name) {
        engine::Button& b = g.obj(name).button();
        return g.obj(name).active() && b.enabled && b.interactable;
    }
    float height(const char* name) { return g.obj(name).transform().position().y; }
    void open_panel() {
        tap(g, "settings_open");
        g.run_for(1.2);
    }
    GameHarness g;
};

TEST_F(SettingsPanelTest, OpensWithTheButtonsAtTheirHeightsAndUnlocksThemAfterOnePointOneSeconds) {
    open_scene("main menu");
    const double clicked = tap(g, "settings_open");
    g.run_until(clicked + 1.1 - kFrame / 2);
    for (const char* b : kPanelButtons) EXPECT_FALSE(usable(b)) << b << " is usable while the panel moves";
    EXPECT_TRUE(g.obj("settings_open").active()) << "the opener stays until the panel has opened";
    EXPECT_FALSE(g.obj("settings_open").button().enabled);
    EXPECT_TRUE(g.obj("settings_close").active());
    EXPECT_FALSE(g.obj("settings_close").button().enabled) << "the closer is seen but cannot be clicked yet";
    EXPECT_FLOAT_EQ(height("sound-on"), 1596);
    EXPECT_FLOAT_EQ(height("home"), 1386);
    EXPECT_FLOAT_EQ(height("rate-us"), 1176);

    g.run_until(clicked + 1.1 + kFrame * 1.5);
    for (const char* b : kPanelButtons) EXPECT_TRUE(usable(b)) << b;
    EXPECT_FALSE(g.obj("settings_open").active()) << "the closer has taken the opener's place";
    EXPECT_TRUE(g.obj("settings_close").button().enabled);
    EXPECT_EQ(g.count("sound", "src", "settings_open/click"), 1);
}

TEST_F(SettingsPanelTest, NoPanelControlTakesAClickWhileThePanelMoves) {
    open_scene("selection");
    tap(g, "settings_open");
    g.run_for(0.4);
    tap(g, "settings_open");   // a second slide would play the click again
    tap(g, "settings_close");  // seen, but its button is still off
    tap(g, "home");            // halfway down: would load the main menu
    g.run_for(1.0);
    EXPECT_EQ(g.count("sound", "src", "settings_open/click"), 1);
    EXPECT_EQ(g.count("sound", "src", "settings_close/click"), 0);
    EXPECT_EQ(g.rt.scene_name(), "selection");
    EXPECT_TRUE(g.obj("settings_close").active());
    EXPECT_FALSE(g.obj("settings_open").active());
}

TEST_F(SettingsPanelTest, ClosingLocksThePanelAtOnceAndGivesTheOpenerBackAfterOnePointOneSeconds) {
    open_scene("main menu");
    open_panel();
    const double clicked = tap(g, "settings_close");
    for (const char* b : kPanelButtons) EXPECT_FALSE(usable(b)) << b << " must lock as the panel starts to close";
    tap(g, "home");  // the panel button is already locked
    g.run_until(clicked + 1.1 - kFrame / 2);
    EXPECT_EQ(g.rt.scene_name(), "main menu");
    EXPECT_TRUE(g.obj("settings_close").active());
    EXPECT_FALSE(g.obj("settings_open").button().enabled);
    EXPECT_FLOAT_EQ(height("sound-on"), 1812);
    g.run_until(clicked + 1.1 + kFrame * 1.5);
    EXPECT_FALSE(g.obj("settings_close").active()) << "the closer, and the tray with the buttons, are put away";
    EXPECT_TRUE(usable("settings_open"));
    open_panel();
    EXPECT_TRUE(usable("home")) << "the panel opens again";
}

// Sound is switched off on the main menu, and the recipe list is opened. The new screen's switch
// starts out believing that sound is on, so its first press keeps the sound off and only the
// second turns it on.
// The switch tells the truth: the next screen shows the sound off, and its first press turns it on.
TEST_F(SettingsPanelTest, TheSwitchOfTheNextScreenShowsTheSoundAsItWasLeft) {
    open_scene("main menu");
    open_panel();
    tap(g, "sound-on");
    EXPECT_EQ(g.rt.listener_volume(), 0.0f);
    EXPECT_EQ(g.obj("sound-on").image().sprite, "btn_sound_off");
    EXPECT_EQ(g.rt.settings().get_int("sounds"), 0);

    tap(g, "home");  // on the main menu this slot leads on to the recipes
    ASSERT_EQ(g.rt.scene_name(), "selection");
    g.run_for(0.3);
    EXPECT_EQ(g.rt.listener_volume(), 0.0f) << "the game stays silent";
    EXPECT_EQ(g.obj("sound-on").image().sprite, "btn_sound_off") << "and the switch says so";
    open_panel();
    tap(g, "sound-on");
    EXPECT_EQ(g.rt.listener_volume(), 1.0f);
    EXPECT_EQ(g.obj("sound-on").image().sprite, "btn_sound_on");

    std::string stored;
    for (auto* r : g.trace.all("setting", "key", "sounds")) stored += r->get("value");
    EXPECT_EQ(stored, "01");
}

// A new start of the game keeps the sound as the child left it; a new player hears the game.
TEST(StoredSound, ANewStartOfTheGameKeepsTheSoundAsItWasLeft) {
    for (auto [stored, volume] : {std::pair{-1, 1.0f}, {0, 0.0f}, {1, 1.0f}}) {
        GameHarness g;
        g.use_game_scenes();
        if (stored >= 0) g.rt.set_setting("sounds", stored);
        g.load("splash");
        g.frame();
        EXPECT_EQ(g.rt.listener_volume(), volume) << "stored " << stored;
    }
}

struct HomeCase {
    const char* from;
    const char* leads_to;
};

void PrintTo(const HomeCase& c, std::ostream* os) { *os << c.from << " -> " << c.leads_to; }

class HomeAndBackTest : public SettingsPanelTest, public ::testing::WithParamInterface<HomeCase> {};

// Home loads build index 2 (the main menu), back build index 1 (the recipes): at once, with no
// loading screen.
TEST_P(HomeAndBackTest, ThePanelsSecondButtonLoadsItsScreenAtOnce) {
    open_scene(GetParam().from);
    open_panel();
    const double clicked = tap(g, "home");
    EXPECT_EQ(g.rt.scene_name(), GetParam().leads_to);
    EXPECT_DOUBLE_EQ(g.time_of("scene", "name", GetParam().leads_to), clicked);
}

// A recipe names neither the main menu nor the recipe list's build index in a field; its panel has
// both read ahead from its start, so that the press does not parse them.
TEST_F(SettingsPanelTest, ARecipesPanelHasHomeAndBackReadAndBuiltAhead) {
    open_scene("selection_2_gameplay");
    EXPECT_TRUE(g.game_scenes()->known("main menu"));
    EXPECT_TRUE(g.game_scenes()->known("selection"));
    EXPECT_FALSE(g.game_scenes()->known("my slimes")) << "a scene nothing here leads to is not read";
    g.run_for(1.5);
    EXPECT_TRUE(g.game_scenes()->built_for_press("main menu"));
    EXPECT_TRUE(g.game_scenes()->built_for_press("selection"));
    EXPECT_EQ(g.game_scenes()->building_for_press().size(), 2u) << "nothing else";
}

INSTANTIATE_TEST_SUITE_P(Menus, HomeAndBackTest,
                         ::testing::Values(HomeCase{"selection", "main menu"}, HomeCase{"main menu", "selection"}));

}  // namespace
