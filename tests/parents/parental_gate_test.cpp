// The parental gate, played on the main menu: a grown-up who reads the three number words and taps
// their digits reaches the store page; a child who taps at random, closes the dialog or presses
// the back key does not; each opening asks a new question; with the gate switched off in the
// game's configuration the store links open at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "tests/shell/menu_play.hpp"

using menu_play::tap;
using testing_support::GameHarness;

namespace {

class ParentalGate : public ::testing::Test {
protected:
    void SetUp() override {
        g.use_game_scenes();
        menu_play::configure_store(g.rt, "com.slimemaker.game", "Slime Maker Studio", "play.google.com", "on");
        g.load("main menu");
        g.run_for(0.5);
    }
    bool open() { return g.obj("parental gate").active(); }
    int count_urls() {
        int n = 0;
        for (auto& r : g.trace.records()) n += r.kind == "url";
        return n;
    }
    // The digits the question asks for, read the way a grown-up reads the words.
    std::vector<std::string> question() {
        std::vector<std::string> digits;
        for (int i = 1; i <= 3; ++i) {
            const std::string& picture = g.obj("parental gate word " + std::to_string(i)).image().sprite;
            digits.push_back(picture.substr(picture.size() - 1));
        }
        return digits;
    }
    void key(const std::string& digit) { tap(g, "parental gate key " + digit); }
    GameHarness g;
};

TEST_F(ParentalGate, AGrownUpWhoTapsTheWrittenNumbersReachesTheStorePage) {
    tap(g, "more_games");
    ASSERT_TRUE(open()) << "more games asks a grown-up first";
    EXPECT_EQ(count_urls(), 0);
    for (auto& d : question()) key(d);
    EXPECT_FALSE(open());
    EXPECT_EQ(count_urls(), 1);
    EXPECT_EQ(g.count("gate", "op", "passed"), 1);
}

TEST_F(ParentalGate, ThreeWrongAnswersReturnToTheGameWithNothingOpened) {
    tap(g, "more_games");
    ASSERT_TRUE(open());
    for (int attempt = 0; attempt < 3; ++attempt) {
        ASSERT_TRUE(open()) << "still asking after " << attempt << " wrong answers";
        std::vector<std::string> q = question();
        // The first digit wrong, the rest as asked.
        key(q[0] == "1" ? "2" : "1");
        key(q[1]);
        key(q[2]);
    }
    EXPECT_FALSE(open());
    EXPECT_EQ(count_urls(), 0);
    EXPECT_EQ(g.count("gate", "op", "closed"), 1);
}

TEST_F(ParentalGate, ClosingItOrTheBackKeyReturnsToTheGame) {
    tap(g, "more_games");
    tap(g, "parental gate close");
    EXPECT_FALSE(open());
    tap(g, "more_games");
    ASSERT_TRUE(open());
    g.rt.press_back();
    g.frame();
    EXPECT_FALSE(open());
    EXPECT_EQ(g.rt.scene_name(), "main menu") << "the back key closed the dialog, not the game";
    EXPECT_FALSE(g.rt.quit_requested());
    EXPECT_EQ(count_urls(), 0);
}

TEST_F(ParentalGate, EachOpeningAsksANewQuestion) {
    std::vector<std::vector<std::string>> asked;
    for (int i = 0; i < 4; ++i) {
        tap(g, "more_games");
        asked.push_back(question());
        tap(g, "parental gate close");
    }
    bool differs = false;
    for (auto& q : asked) differs = differs || q != asked[0];
    EXPECT_TRUE(differs) << "the same question every time";
}

TEST_F(ParentalGate, TheRateUsButtonAsksItToo) {
    tap(g, "rate_us_open");
    tap(g, "rate_us_button");
    ASSERT_TRUE(open());
    EXPECT_EQ(count_urls(), 0);
    for (auto& d : question()) key(d);
    EXPECT_EQ(count_urls(), 1);
    EXPECT_EQ(g.count("gate", "op", "open"), 1) << "one gate for the store page and the rating";
}

// The rating is remembered only once a grown-up has passed the gate, on the main menu and on the
// recipe list (where the rate-us button is in the settings tray); a child who closes the gate,
// presses the back key or answers wrongly three times leaves nothing stored.
struct RatingCase {
    const char* scene;
    std::vector<const char*> to_the_dialog;
    const char* then;  // "pass", "close", "back" or "wrong"
    int stored;
};

class RatingBehindTheGate : public ::testing::TestWithParam<RatingCase> {};

TEST_P(RatingBehindTheGate, IsStoredOnlyOnceTheGateIsPassed) {
    const RatingCase& c = GetParam();
    GameHarness g;
    g.use_game_scenes();
    menu_play::configure_store(g.rt, "com.slimemaker.game", "Slime Maker Studio", "play.google.com", "on");
    g.load(c.scene);
    g.run_for(1.5);
    for (const char* control : c.to_the_dialog) {
        tap(g, control);
        g.run_for(1.2);  // the settings tray's buttons answer once it is open
    }
    tap(g, "rate_us_button");
    ASSERT_TRUE(g.obj("parental gate").active());
    EXPECT_EQ(g.rt.get_setting("RateUs"), 0) << "nothing is stored before the gate is passed";
    auto asked = [&] {
        std::vector<std::string> digits;
        for (int i = 1; i <= 3; ++i) {
            const std::string& picture = g.obj("parental gate word " + std::to_string(i)).image().sprite;
            digits.push_back(picture.substr(picture.size() - 1));
        }
        return digits;
    };
    const std::string then = c.then;
    if (then == "pass") {
        for (auto& d : asked()) tap(g, "parental gate key " + d);
    } else if (then == "close") {
        tap(g, "parental gate close");
    } else if (then == "back") {
        g.rt.press_back();
        g.frame();
    } else {
        for (int attempt = 0; attempt < 3; ++attempt) {
            std::vector<std::string> q = asked();
            tap(g, "parental gate key " + std::string(q[0] == "1" ? "2" : "1"));
            tap(g, "parental gate key " + q[1]);
            tap(g, "parental gate key " + q[2]);
        }
    }
    EXPECT_FALSE(g.obj("parental gate").active());
    EXPECT_EQ(g.rt.get_setting("RateUs"), c.stored);
    int urls = 0;
    for (auto& r : g.trace.records()) urls += r.kind == "url";
    EXPECT_EQ(urls, c.stored) << "the store page opens with the rating, and only then";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, RatingBehindTheGate,
    ::testing::Values(RatingCase{"main menu", {"rate_us_open"}, "pass", 1}, RatingCase{"main menu", {"rate_us_open"}, "close", 0},
                      RatingCase{"main menu", {"rate_us_open"}, "back", 0}, RatingCase{"main menu", {"rate_us_open"}, "wrong", 0},
                      RatingCase{"selection", {"settings_open", "rate-us"}, "pass", 1},
                      RatingCase{"selection", {"settings_open", "rate-us"}, "close", 0}),
    [](const auto& info) { return std::string(info.param.scene == std::string("main menu") ? "menu" : "list") + "_" + info.param.then; });

// A scene puts the gate in front of any button without code: the visible button asks the gate,
// and the bindings of a second, hidden button run once it is passed.
TEST(ParentalGateInFrontOfAButton, RunsTheHiddenButtonsBindingsOncePassed) {
    std::string keys;
    for (int d = 0; d < 10; ++d)
        keys += R"(, {"name": "parental gate key )" + std::to_string(d) + R"(", "position": [)" + std::to_string(100 + 90 * d) +
                R"(, 300], "ui": {"size": [80, 80]}, "image": {"sprite": ""}, "button": {"onClick": [{"target": "parental gate",
                "script": "parental_gate", "op": "digit", "arg": ")" + std::to_string(d) + R"("}]}})";
    GameHarness g;
    g.add_scene("t", R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 8}},
      {"name": "rater", "scripts": [{"class": "RateUs"}]},
      {"name": "the real thing", "active": false, "ui": {"size": [10, 10]},
       "button": {"onClick": [{"target": "rater", "script": "RateUs", "op": "GoingToStore"}]}},
      {"name": "grown-ups' button", "position": [540, 1500], "ui": {"size": [200, 200]}, "image": {"sprite": ""},
       "button": {"onClick": [{"target": "parental gate", "script": "parental_gate", "op": "ask_then_click", "arg": "the real thing"}]}},
      {"name": "parental gate", "active": false,
       "scripts": [{"class": "parental_gate", "fields": {"words": ["w1", "w2", "w3"], "answers": [], "click": null, "wrong": null}}],
       "children": [{"name": "w1", "ui": {"size": [1, 1]}, "image": {"sprite": ""}}, {"name": "w2", "ui": {"size": [1, 1]}, "image": {"sprite": ""}},
                    {"name": "w3", "ui": {"size": [1, 1]}, "image": {"sprite": ""}})" + keys + R"(]}
    ]})");
    g.load("t");
    g.frame();
    tap(g, "grown-ups' button");
    ASSERT_TRUE(g.obj("parental gate").active());
    EXPECT_EQ(g.rt.settings().get_int("RateUs"), 0) << "nothing before the gate is passed";
    for (const char* w : {"w1", "w2", "w3"}) {
        const std::string& picture = g.obj(w).image().sprite;
        tap(g, "parental gate key " + picture.substr(picture.size() - 1));
    }
    EXPECT_FALSE(g.obj("parental gate").active());
    EXPECT_EQ(g.rt.settings().get_int("RateUs"), 1) << "the hidden button's binding ran";
}

TEST(ParentalGateOff, TheStoreLinksOpenAtOnce) {
    GameHarness g;
    g.use_game_scenes();
    menu_play::configure_store(g.rt);  // the gate off
    g.load("main menu");
    g.run_for(0.5);
    tap(g, "more_games");
    EXPECT_FALSE(g.obj("parental gate").active());
    int urls = 0;
    for (auto& r : g.trace.records()) urls += r.kind == "url";
    EXPECT_EQ(urls, 1);
}

}  // namespace
