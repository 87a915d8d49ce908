// The music under the menus and recipes: it starts on the first screen that has it and goes on,
// not started again, through the recipe list into a recipe; the sound switch silences it.
#include <gtest/gtest.h>

#include "tests/shell/menu_play.hpp"

using menu_play::tap;
using testing_support::GameHarness;

namespace {

int music_objects(const GameHarness& g) {
    int n = 0;
    for (auto& o : g.rt.objects()) n += o->name() == "music";
    return n;
}

TEST(BackgroundMusic, PlaysOnceAcrossTheScreensAndStopsWithTheSoundSwitch) {
    GameHarness g;
    g.use_game_scenes();
    g.load("main menu");
    g.run_for(0.5);
    EXPECT_EQ(g.plays("music/music"), 1);
    tap(g, "play_button");
    g.run_for(4);
    ASSERT_EQ(g.rt.scene_name(), "selection");
    tap(g, "recipe_1");
    g.run_for(4);
    ASSERT_EQ(g.rt.scene_name(), "selection_1_gameplay");
    g.run_for(0.5);
    EXPECT_EQ(g.plays("music/music"), 1) << "it goes on, it does not start again";
    EXPECT_EQ(music_objects(g), 1);
    engine::AudioSource* music = g.obj("music").find_audio("music");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->playing());
    EXPECT_TRUE(music->loop());

    tap(g, "settings_open");
    g.run_for(1.2);
    tap(g, "sound-on");
    EXPECT_EQ(g.rt.listener_volume(), 0.0f) << "the switch silences the music with everything else";
}

}  // namespace
