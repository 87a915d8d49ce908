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
