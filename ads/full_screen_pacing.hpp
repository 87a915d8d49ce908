// When a full-screen advert (the interstitial, the app-open card) may show, by the rules of the
// app stores' sections for children's apps, which forbid an advert upon launch and at the start
// of a level and reject aggressive ones:
//
// - none on the way from launch to the first play: nothing at the splash, no app-open card at a
//   cold start, and none before the child has finished a first recipe;
// - none when a recipe starts; the interstitial only at a recipe's end, at the break between the
//   recipe and the play scene, once the celebration has played out;
// - at most one in any `every_seconds` of play (the game's time, which stands still under an
//   advert and in the background), and so never two back to back;
// - the app-open card on coming back from the background only after `away_seconds` away.
//
// The rewarded video is not counted: a grown-up asks for it. One pacing belongs to each run.
#pragma once

#include <chrono>
#include <optional>

namespace ads {

class FullScreenPacing {
public:
    using Clock = std::chrono::system_clock;

    double every_seconds = 180;
    double away_seconds = 300;

    // The child has finished a recipe: the break after it is the one place for an interstitial.
    void recipe_finished() { recipe_finished_ = true; }
    bool finished_a_recipe() const { return recipe_finished_; }
    // No full-screen advert has shown in the last `every_seconds` of play.
    bool rested(double play_time) const;
    // The interstitial at a recipe's end.
    bool may_show_at_recipe_end(double play_time) const { return recipe_finished_ && rested(play_time); }
    // A full-screen advert was shown at this time of play.
    void shown(double play_time) { last_shown_ = play_time; }

    // The game went to the background, and came back; `came_back` answers whether the app-open card
    // may show now (away long enough, after a first recipe, rested).
    void went_away(Clock::time_point now) { away_since_ = now; }
    bool came_back(Clock::time_point now, double play_time);

private:
    bool recipe_finished_ = false;
    std::optional<double> last_shown_;
    std::optional<Clock::time_point> away_since_;
};

}  // namespace ads
