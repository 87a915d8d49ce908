// The pacing of full-screen adverts: rest between two, and time away before the app-open card.
#include "ads/full_screen_pacing.hpp"

namespace ads {

bool FullScreenPacing::rested(double play_time) const { return !last_shown_ || play_time - *last_shown_ >= every_seconds; }

bool FullScreenPacing::came_back(Clock::time_point now, double play_time) {
    if (!away_since_) return false;
    const std::chrono::duration<double> away = now - *away_since_;
    away_since_.reset();
    return away.count() >= away_seconds && recipe_finished_ && rested(play_time);
}

}  // namespace ads
