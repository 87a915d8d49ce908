// A pointer-command script played into a running game, as a finger would play it: the headless
// runner plays it between its frames, the window between its own. Commands are carried out before
// a frame (a press or a release is handled by that frame, a drag moves the pointer one step a
// frame), and times count from the start of the run, on the front end's clock.
#pragma once

#include <string>

#include "app/input_script.hpp"
#include "engine/runtime.hpp"

namespace ads {
class PlatformHost;
}

namespace app {

class InputPlayer {
public:
    // With `adverts`, a press where an advert shows fails (the finger would press the advert),
    // and "ad close" and the back key reach the full-screen advert. `fps` sets a drag's steps.
    InputPlayer(engine::Runtime& rt, InputScript input, int fps, ads::PlatformHost* adverts);

    // Carries out the commands due at `now` (seconds since the run began); false when one could
    // not be done (the message in error()).
    bool play(double now);
    // Every command has been carried out.
    bool done() const { return next_ >= input_.commands.size(); }
    // The script has sent the game to the background ("pause") and not brought it back yet.
    bool away() const { return away_; }
    const std::string& error() const { return error_; }

private:
    // Where a command points: a world point, a button's middle, or the middle of the on-screen
    // part of an object's pointer area. Fails for an object entirely off the screen.
    bool point_of(const Command& c, engine::Vec2& screen);
    // A press lands only where a finger can reach.
    bool on_screen(const Command& c, engine::Vec2 screen);
    bool fail(const Command& c, const std::string& why);
    // The advert under a screen point, if one covers it ("" when none).
    std::string advert_at(engine::Vec2 screen) const;

    engine::Runtime& rt_;
    InputScript input_;
    int fps_;
    ads::PlatformHost* adverts_;
    std::string error_;

    std::size_t next_ = 0;        // the command being carried out
    bool begun_ = false;          // whether that command has begun (waits, drags, untils)
    double until_ = 0;            // end of a wait, deadline of an until
    int drag_steps_ = 0, drag_done_ = 0;
    engine::Vec2 drag_from_{}, drag_to_{};
    engine::Vec2 pointer_{};
    bool away_ = false;           // sent to the background by the input
};

}  // namespace app
