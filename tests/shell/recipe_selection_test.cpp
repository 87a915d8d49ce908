// The recipe list: a card starts its recipe's loading bar, and the indicators blink at random
// intervals within their ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "tests/shell/menu_play.hpp"

using menu_play::tap;
using testing_support::GameHarness;

namespace {

constexpr double kFrame = 1.0 / 60;

// Stands in for the advertising service behind the engine's services and notes when it is told
// that a recipe has been finished (the only break where an interstitial may show).
struct InterstitialLog {
    GameHarness* g = nullptr;
    std::vector<double> asked;
};

class RecipeCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ads.g = &g;
        g.rt.services().recipe_finished = [this] { ads.asked.push_back(g.last_time()); };
    }
    GameHarness g;
    InterstitialLog ads;
};

// Two cards whose loading screens leave the cards pressable, to see two loading bars at once.
const char* const kTwoCards = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 8}},
  {"name": "card 1", "position": [-2, 0, 0], "collider": {"size": [2, 2]}, "audio": [{"id": "click", "clip": "soft_click"}],
   "scripts": [{"class": "selection_1_loadscene", "fields": {"click2_sound": "click", "loadingbar": "bar 1"}}]},
  {"name": "card 2", "position": [2, 0, 0], "collider": {"size": [2, 2]}, "audio": [{"id": "click", "clip": "soft_click"}],
   "scripts": [{"class": "selection_2_loadscene", "fields": {"click2_sound": "click", "loadingbar": "bar 2"}}]},
  {"name": "bar 1", "active": false, "audio": [{"id": "logo", "clip": "logo_jingle"}],
   "scripts": [{"class": "loadingbar_for_scene_1", "enabled": false, "fields": {"logo_sound": "logo", "Flag": false, "SceneName": "recipe one"}}]},
  {"name": "bar 2", "active": false, "audio": [{"id": "logo", "clip": "logo_jingle"}],
   "scripts": [{"class": "loadingbar_for_scene_2", "enabled": false, "fields": {"logo_sound": "logo"}}]}
]})";

TEST_F(RecipeCardTest, ASecondCardBeforeTheFirstHasLoadedRunsBothBarsAndTheFirstLoadsFirst) {
    g.add_scene("cards", kTwoCards);
    g.add_scene("recipe one", R"({"objects": []})");
    g.add_scene("selection_2_gameplay", R"({"objects": []})");
    g.load("cards");
    g.frames(3);
    const double first = tap(g, "card 1") - kFrame;  // a collider takes the press, a frame before the release
    g.run_for(1.0);
    tap(g, "card 2");
    g.run_for(5.0);

    EXPECT_TRUE(ads.asked.empty()) << "no advert when a recipe starts";
    EXPECT_NEAR(g.time_of("scene", "name", "recipe one"), first + 3.5, kFrame + 1e-9);
    EXPECT_EQ(g.rt.scene_name(), "recipe one");
    EXPECT_EQ(g.time_of("scene", "name", "selection_2_gameplay"), -1) << "the first load ended the second bar";
}

TEST_F(RecipeCardTest, TheSameCardTwiceClicksTwiceButStartsItsBarOnce) {
    g.add_scene("cards", kTwoCards);
    g.add_scene("recipe one", R"({"objects": []})");
    g.load("cards");
    g.frames(3);
    const double first = tap(g, "card 1") - kFrame;
    g.run_for(0.5);
    tap(g, "card 1");
    g.run_for(3.5);
    EXPECT_EQ(g.count("sound", "src", "card 1/click"), 2);
    EXPECT_EQ(g.count("sound", "src", "bar 1/logo"), 1);
    EXPECT_TRUE(ads.asked.empty()) << "a recipe card asks for no advert";
    EXPECT_NEAR(g.time_of("scene", "name", "recipe one"), first + 3.5, kFrame + 1e-9);
}

// A recipe that is not in the game yet: its loading screen runs, then gives the list back from
// its start, and the card can be tried again; the other cards still lead on.
TEST_F(RecipeCardTest, ACardWhoseRecipeIsMissingBringsTheListBackAndCanBeTriedAgain) {
    g.add_scene("cards", kTwoCards);
    g.add_scene("recipe one", R"({"objects": []})");
    g.load("cards");
    g.frames(3);
    tap(g, "card 2");
    // The tap has already used the press frame and the release frame, so this stops about one
    // frame before the load is due, with the bar still up.
    g.run_for(3.5 - 2 * kFrame);
    EXPECT_TRUE(g.obj("bar 2").active());
    EXPECT_EQ(g.count("scene", "name", "cards"), 1) << "only the first load so far";
    g.run_for(0.5);
    EXPECT_TRUE(g.logged("Scene \"selection_2_gameplay\" is not available; staying in \"cards\""));
    EXPECT_EQ(g.count("scene", "name", "cards"), 2) << "the list comes back once, 3.5 s after the tap";
    EXPECT_FALSE(g.obj("bar 2").active());

    tap(g, "card 2");
    g.run_for(4.0);
    EXPECT_EQ(g.count("sound", "src", "bar 2/logo"), 2) << "the second try runs its loading screen again";
    EXPECT_EQ(g.count("scene", "name", "cards"), 3);

    // Card 1 is tried after two returns of the list, to show that the failed loads left the other
    // card working and its timing unchanged.
    const double third = tap(g, "card 1") - kFrame;
    g.run_for(4.0);
    EXPECT_NEAR(g.time_of("scene", "name", "recipe one"), third + 3.5, kFrame + 1e-9);
}

struct CardCase {
    const char* card;
    const char* bar;
    const char* scene;
};

void PrintTo(const CardCase& c, std::ostream* os) { *os << c.card << " -> " << c.scene; }

// RecipeCardTest is a plain fixture, so the parameter comes in through WithParamInterface instead
// of TestWithParam.
class GameRecipeCardTest : public RecipeCardTest, public ::testing::WithParamInterface<CardCase> {};

// On the game's recipe list the loading screen covers the cards: the other cards take no press
// while it shows.
TEST_P(GameRecipeCardTest, LeadsThroughItsLoadingScreenToItsRecipe) {
    const CardCase& c = GetParam();
    g.use_game_scenes();
    g.load("selection");
    g.run_for(0.5);
    const double pressed = tap(g, c.card) - kFrame;
    EXPECT_TRUE(g.obj(c.bar).active());
    EXPECT_EQ(g.count("sound", "src", std::string(c.card) + "/click"), 1);
    g.run_for(0.5);
    for (const char* other : {"recipe_1", "recipe_2", "recipe_3"}) {
        if (std::string(other) == c.card) continue;
        tap(g, other);
        EXPECT_EQ(g.count("sound", "src", std::string(other) + "/click"), 0) << other << " was pressed through the loading screen";
    }
    g.run_for(3.5);
    EXPECT_TRUE(ads.asked.empty()) << "no advert when a recipe starts";
    EXPECT_NEAR(menu_play::load_asked_at(g, c.scene), pressed + 3.5, kFrame + 1e-9);
    EXPECT_EQ(g.count("sound", "src", std::string(c.bar) + "/logo_sound"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cards, GameRecipeCardTest,
                         ::testing::Values(CardCase{"recipe_1", "recipe 1 loading bar", "selection_1_gameplay"},
                                           CardCase{"recipe_2", "recipe 2 loading bar", "selection_2_gameplay"},
                                           CardCase{"recipe_3", "recipe 3 loading bar", "selection_3_gameplay"}));

// ---- blinking

// When an indicator is seen or hidden, as the frames show it.
struct Blinks {
    bool first_shown = false;
    std::vector<double> changes;  // times at which its visibility changed
    // Lengths of the spells between changes that were shown (or hidden), from the first change on.
    std::vector<double> spells(bool shown) const {
        // For example, first shown with changes at 1.0, 1.6 and 2.0: the spell from 1.0 to 1.6 is
        // hidden (0.6 s) and the one from 1.6 to 2.0 is shown (0.4 s). The unfinished spell after
        // the last change is left out, and fewer than two changes give an empty list.
        std::vector<double> out;
        bool now = !first_shown;  // after the first change
        for (std::size_t i = 1; i < changes.size(); ++i, now = !now)
            if (now == shown) out.push_back(changes[i] - changes[i - 1]);
        return out;
    }
};

// Only the shown range varies between indicators; the hidden range, 0.5 to 1.0 s, is written into
// the tests.
struct IndicatorCase {
    const char* name;
    bool authored_shown;
    double shown_min, shown_max;  // seconds
};

void PrintTo(const IndicatorCase& c, std::ostream* os) { *os << c.name; }

class BlinkTest : public ::testing::TestWithParam<IndicatorCase> {
protected:
    // An indicator may be drawn by a sprite renderer or by an image. What is read is the drawing
    // component's enabled flag, not whether the object is active.
    bool seen(const char* name) {
        engine::GameObject& o = g.obj(name);
        if (engine::SpriteRenderer* s = o.find_sprite()) return s->enabled;
        return o.image().enabled;
    }
    // Looks once after each frame, so a change carries the time of the frame that showed it.
    Blinks watch(const char* name, double seconds) {
        Blinks b;
        b.first_shown = seen(name);
        bool last = b.first_shown;
        const double until = g.next_time() + seconds;
        while (g.next_time() < until) {
            g.frame();
            if (seen(name) != last) b.changes.push_back(g.last_time()), last = !last;
        }
        return b;
    }
    static void expect_within(const std::vector<double>& spells, double lo, double hi, const char* what) {
        // Also keeps the search for the shortest and longest below from running on an empty list.
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_GE(spells.size(), 5u) << what;
        for (double s : spells) {
            EXPECT_GE(s, lo - 1e-9) << what;
            EXPECT_LE(s, hi + kFrame + 1e-9) << what;
        }
        auto [shortest, longest] = std::minmax_element(spells.begin(), spells.end());
        // For 0.5 to 1.0 s the spread must exceed 0.125 s, and for 0.3 to 0.5 s it must exceed
        // 0.05 s, about three frames. A fixed wait would vary by no more than about a frame and
        // fail.
        EXPECT_GT(*longest - *shortest, (hi - lo) / 4) << what << ": the waits are drawn afresh each time";
    }
    GameHarness g;
};

TEST_P(BlinkTest, FirstChangeAndEverySpellAreWithinTheirRanges) {
    const IndicatorCase& c = GetParam();
    g.use_game_scenes();
    // Seeded before the load, so that the first waits are drawn from the fixed seed too.
    g.rt.seed(20240611);
    g.load("selection");
    const double opened = g.last_time();
    EXPECT_EQ(seen(c.name), c.authored_shown);
    // A star's full cycle lasts at most about 1.5 s, so 30 s gives far more than the five spells
    // of each kind that expect_within needs.
    Blinks b = watch(c.name, 30.0);
    ASSERT_FALSE(b.changes.empty());
    const double first = b.changes.front() - opened;
    // The first wait is that of the look the indicator starts with: star 1 starts shown and
    // changes after 0.3 to 0.5 s, star 2 starts hidden and changes after 0.5 to 1.0 s.
    if (c.authored_shown) {
        EXPECT_GE(first, c.shown_min - 1e-9);
        EXPECT_LE(first, c.shown_max + kFrame + 1e-9);
    } else {
        EXPECT_GE(first, 0.5 - 1e-9);
        EXPECT_LE(first, 1.0 + kFrame + 1e-9);
    }
    expect_within(b.spells(true), c.shown_min, c.shown_max, "shown");
    expect_within(b.spells(false), 0.5, 1.0, "hidden");
}

INSTANTIATE_TEST_SUITE_P(Indicators, BlinkTest,
                         ::testing::Values(IndicatorCase{"star 1", true, 0.3, 0.5}, IndicatorCase{"star 2", false, 0.3, 0.5},
                                           IndicatorCase{"peeking eyes 1", true, 0.2, 0.4},
                                           IndicatorCase{"peeking eyes 2", false, 0.2, 0.4}));

// A suite of its own, because TEST_F and TEST_P cannot share one. It runs without a parameter, so
// its tests must not call GetParam.
class BlinkLifeTest : public BlinkTest {};

// Put away, an indicator keeps its look; brought back, it starts blinking afresh. Its script
// switched off and on again blinks once, not twice as fast.
TEST_F(BlinkLifeTest, StopsWhenPutAwayAndBlinksOnceWhenBroughtBack) {
    g.use_game_scenes();
    g.rt.seed(7);
    g.load("selection");
    g.run_for(2.0);
    engine::GameObject& star = g.obj("star 1");
    const bool look = star.sprite().enabled;
    star.set_active(false);
    g.run_for(3.0);
    EXPECT_EQ(star.sprite().enabled, look);
    star.set_active(true);
    // Shorter than the shortest wait, 0.3 s, so a change is still pending when the script is
    // switched off.
    g.run_for(0.2);
    auto& script = *star.scripts().front();
    script.set_enabled(false);
    const bool held = star.sprite().enabled;
    // Twice the longest spell, so a wait that survived the switch-off would show.
    g.run_for(2.0);
    EXPECT_EQ(star.sprite().enabled, held) << "a switched-off script does not blink";
    script.set_enabled(true);
    Blinks b = watch("star 1", 20.0);
    // A second blinking sequence running alongside would cut spells below the lower bound.
    expect_within(b.spells(true), 0.3, 0.5, "shown");
    expect_within(b.spells(false), 0.5, 1.0, "hidden");
}

}  // namespace
