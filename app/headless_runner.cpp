// The headless runner's loop. The input is played between frames (app/input_player.hpp). While the game is in the background or under a
// full-screen advert, waits pass but the game's time does not run and no frame is stepped. The
// advertising platform gets the runner's time before each frame and raises what was due.
#include "app/headless_runner.hpp"

#include <chrono>
#include <functional>

#include "ads/platform_host.hpp"

namespace app {

namespace {
// Plays an input script against the runtime at a fixed frame rate, without a window. Each turn of
// `run` first carries out the commands that are due, then advances the adverts, then either steps
// the game and takes screenshots or counts the frame as paused. Commands wait on the runner's
// clock, while the game and the screenshots use that clock less the paused time. A command that
// spans frames keeps its progress in members, and `next_` moves on only when it is done. The first
// failure leaves its message in `error_` and ends the run with 1. This tolerance absorbs rounding
// when times are compared.
constexpr double kEps = 1e-9;
}

HeadlessRunner::HeadlessRunner(engine::Runtime& rt, const Options& options, InputScript input, ShotWriter shots,
                               ads::PlatformHost* adverts)
    : rt_(rt),
      options_(options),
      player_(rt, std::move(input), options.fps, adverts),
      shots_writer_(std::move(shots)),
      adverts_(adverts),
      shot_taken_(options.shots.size(), false) {}

// Takes each screenshot once, after the first stepped frame whose game time has reached the time
// asked for. Several may fall on one frame.
bool HeadlessRunner::take_shots(double frame_time) {
    for (std::size_t i = 0; i < options_.shots.size(); ++i) {
        if (shot_taken_[i] || frame_time + kEps < options_.shots[i].time) continue;
        shot_taken_[i] = true;
        std::string why;
        if (!shots_writer_) {
            error_ = "screenshots are not available in this build";
            return false;
        }
        if (!shots_writer_(rt_, options_.shots[i].file, why)) {
            error_ = "screenshot " + options_.shots[i].file + ": " + why;
            return false;
        }
    }
    return true;
}

int HeadlessRunner::run() {
    const double dt = 1.0 / options_.fps;
    std::int64_t frame = 0;
    double end = -1;  // set when the input has run out
    // The device's clock follows the run: it starts at the real time of the run's start and goes on
    // with the runner's time, in the background too, so that "pause", "wait 300", "resume" has the
    // game five minutes away, however fast the run goes.
    struct DeviceClock {
        engine::Services& services;
        std::function<std::chrono::system_clock::time_point()> before = services.utc_now;
        ~DeviceClock() { services.utc_now = std::move(before); }
    } clock{rt_.services()};
    rt_.services().utc_now = [this, start = std::chrono::system_clock::now()] {
        return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(runner_time_));
    };
    for (;;) {
        double runner_time = double(frame) / options_.fps;
        runner_time_ = runner_time;
        double game_time = runner_time - paused_time_;
        if (!player_.play(runner_time)) {
            error_ = player_.error();
            return 1;
        }
        if (player_.done() && end < 0) end = runner_time + options_.seconds;
        if (end >= 0 && runner_time > end + kEps) break;
        if (rt_.quit_requested()) break;  // the game closed itself
        if (adverts_) {
            adverts_->advance_to(runner_time);
            adverts_->hold_game(player_.away());
        }
        if (rt_.paused()) {
            paused_time_ += dt;
        } else {
            rt_.step(game_time, float(dt));
            if (after_frame_) after_frame_();
            if (!take_shots(game_time)) return 1;
        }
        ++frame;
    }
    for (std::size_t i = 0; i < options_.shots.size(); ++i)
        if (!shot_taken_[i]) {
            error_ = "screenshot " + options_.shots[i].file + ": the run ended before " +
                     std::to_string(options_.shots[i].time) + " s";
            return 1;
        }
    return 0;
}

}  // namespace app
