// The way home: the back key goes one screen back (recipe, recipe list, main menu, then the game
// closes), closes an open dialog first, then shuts an open settings panel, and waits while a
// loading screen shows; a recipe carries the
// settings panel with home and back; a press on the open panel's tray reaches nothing under it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "tests/shell/menu_play.hpp"

using menu_play::tap;
using testing_support::GameHarness;

namespace {

struct BackCase {
    const char* about;
    const char* scene;
    std::function<void(GameHarness&)> before;  // what the player did first
    const char* leads_to;                      // nullptr: the game closes; "" : it stays
};

class BackKey : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackKey, GoesOneScreenBack) {
    const BackCase& c = GetParam();
    GameHarness g;
    g.use_game_scenes();
    menu_play::configure_store(g.rt);
    g.load(c.scene);
    g.run_for(1.5);
    if (c.leads_to && *c.leads_to) {
        EXPECT_TRUE(g.game_scenes()->built_for_press(c.leads_to)) << "the screen one back is built ahead for the key";
    }
    if (c.before) c.before(g);
    g.rt.press_back();
    g.run_for(0.2);
    EXPECT_EQ(g.count("key", "key", "back"), 1);
    if (!c.leads_to) {
        EXPECT_TRUE(g.rt.quit_requested());
        return;
    }
    EXPECT_FALSE(g.rt.quit_requested());
    EXPECT_EQ(g.rt.scene_name(), *c.leads_to ? std::string(c.leads_to) : std::string(c.scene));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BackKey,
    ::testing::Values(
        BackCase{"recipe_to_recipe_list", "selection_1_gameplay", {}, "selection"},
        BackCase{"recipe_3_to_recipe_list", "selection_3_gameplay", {}, "selection"},
        BackCase{"recipe_list_to_main_menu", "selection", {}, "main menu"},
        BackCase{"main_menu_closes_the_game", "main menu", {}, nullptr},
        BackCase{"splash_closes_the_game", "splash", {}, nullptr},
        BackCase{"an_open_dialog_closes_first", "main menu",
                 [](GameHarness& g) {
                     tap(g, "rate_us_open");
                     ASSERT_TRUE(g.obj("rate us dialog").active());
                 },
                 ""},
        BackCase{"nothing_while_a_loading_screen_shows", "selection",
                 [](GameHarness& g) {
                     tap(g, "recipe_1");
                     ASSERT_TRUE(g.obj("recipe 1 loading bar").active());
                 },
                 ""}),
    [](const auto& info) { return std::string(info.param.about); });

// The key asks for the screen one back to be built ahead, and for nothing where it closes the game.
TEST(BackKey, HasTheScreenOneBackBuiltAhead) {
    for (auto [one_back, asked] : {std::pair{"back", std::vector<std::string>{"back"}}, {"", std::vector<std::string>{}}}) {
        GameHarness g;
        g.add_scene("back", R"({"objects": []})");
        g.add_scene("here", std::string(R"({"objects": [{"name": "back key", "scripts": [{"class": "back_key", "fields": {"SceneName": ")") +
                                one_back + R"("}}]}]})");
        g.load("here");
        g.frame();
        EXPECT_EQ(g.scenes_built_for_press(), asked) << "one back: \"" << one_back << '"';
    }
}

// The rate-us dialog opened from the settings panel: the first press closes the dialog, the second
// shuts the panel under it, the third goes back.
TEST(BackKey, TheOpenDialogIsClosedThenThePanelThenThePressGoesBack) {
    GameHarness g;
    g.use_game_scenes();
    g.load("selection");
    g.run_for(1);
    tap(g, "settings_open");
    g.run_for(1.2);
    tap(g, "rate-us");
    ASSERT_TRUE(g.obj("rate us dialog").active());
    ASSERT_TRUE(g.game_scenes()->built_for_press("main menu"));
    g.rt.press_back();
    g.frame();
    EXPECT_FALSE(g.obj("rate us dialog").active());
    EXPECT_EQ(g.rt.scene_name(), "selection");
    EXPECT_TRUE(g.game_scenes()->built_for_press("main menu")) << "nothing loaded, so nothing built ahead was dropped";
    g.rt.press_back();
    g.run_for(1.2);
    EXPECT_EQ(g.rt.scene_name(), "selection");
    EXPECT_TRUE(g.obj("settings_open").active()) << "the panel is shut";
    g.rt.press_back();
    g.run_for(0.1);
    EXPECT_EQ(g.rt.scene_name(), "main menu");
}

// An open settings panel is shut by the key as its red cross shuts it, and only the next press goes
// back (on the main menu: closes the game); while the panel slides, the key does nothing.
struct PanelCase {
    const char* scene;
    const char* leads_to;  // nullptr: the game closes
};

void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.scene; }

class BackKeyWithThePanelOpen : public ::testing::TestWithParam<PanelCase> {};

TEST_P(BackKeyWithThePanelOpen, ShutsThePanelFirst) {
    const PanelCase& c = GetParam();
    GameHarness g;
    g.use_game_scenes();
    g.load(c.scene);
    g.run_for(2.5);
    tap(g, "settings_open");
    g.run_for(0.5);
    g.rt.press_back();  // while it slides open
    g.run_for(0.8);
    EXPECT_EQ(g.rt.scene_name(), c.scene);
    EXPECT_FALSE(g.rt.quit_requested());
    ASSERT_TRUE(g.obj("settings_close").active()) << "the panel went on opening";
    ASSERT_FALSE(g.obj("settings_open").active());
    g.rt.press_back();
    g.frame();
    EXPECT_EQ(g.rt.scene_name(), c.scene);
    EXPECT_FALSE(g.rt.quit_requested());
    EXPECT_EQ(g.plays("settings_close/click"), 1) << "shut as its red cross shuts it";
    g.run_for(1.2);
    EXPECT_FALSE(g.obj("settings_close").active()) << "the panel is shut";
    EXPECT_TRUE(g.obj("settings_open").active());
    g.rt.press_back();
    g.run_for(0.2);
    if (!c.leads_to) {
        EXPECT_TRUE(g.rt.quit_requested());
    } else {
        EXPECT_EQ(g.rt.scene_name(), c.leads_to);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BackKeyWithThePanelOpen,
                         ::testing::Values(PanelCase{"main menu", nullptr}, PanelCase{"selection", "main menu"},
                                           PanelCase{"selection_1_gameplay", "selection"},
                                           PanelCase{"selection_2_gameplay", "selection"},
                                           PanelCase{"selection_3_gameplay", "selection"}),
                         [](const auto& info) {
                             std::string n = info.param.scene;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// In a recipe the panel's second place is home (the main menu) and its third the way back to the
// recipe list.
TEST(RecipePanel, LeadsHomeAndBack) {
    for (const char* recipe : {"selection_1_gameplay", "selection_3_gameplay"}) {
        for (auto [button, scene] : {std::pair{"home", "main menu"}, {"rate-us", "selection"}}) {
            GameHarness g;
            g.use_game_scenes();
            g.load(recipe);
            g.run_for(1);
            tap(g, "settings_open");
            g.run_for(1.2);
            tap(g, button);
            g.run_for(0.1);
            EXPECT_EQ(g.rt.scene_name(), scene) << recipe << ", " << button;
        }
    }
}

TEST(SettingsTray, APressOnItReachesNothingUnderIt) {
    GameHarness g;
    g.use_game_scenes();
    g.load("selection");
    g.run_for(1);
    // A point of the open tray between two of its buttons, over recipe card 2.
    const engine::Vec2 on_tray{900, 1281};
    ASSERT_EQ(g.rt.press_reaches(on_tray), &g.obj("recipe_2")) << "the card lies under the tray";
    tap(g, "settings_open");
    g.run_for(1.2);
    g.rt.pointer_down(on_tray);
    g.frame();
    g.rt.pointer_up(on_tray);
    g.run_for(1);
    EXPECT_FALSE(g.obj("recipe 2 loading bar").active()) << "the press fell through the tray onto the card";
}

}  // namespace
