// The game's time in a window: the real time between frames, except that a paused game's time
// does not run and a long stall counts as one short frame, so that nothing jumps across the
// screen after the machine was busy.
#pragma once

namespace platform {

class FrameClock {
public:
    // The longest frame the game is told of, in seconds.
    static constexpr float kLongestFrame = 0.1f;

    // `nominal_dt`: the frame time of the display, told to the first frame and after a pause.
    explicit FrameClock(float nominal_dt) : nominal_(nominal_dt) {}

    struct Tick {
        double time;  // game time of the frame, seconds since the first frame
        float dt;     // seconds since the last frame
    };
    // The next frame, given the real time now in seconds.
    Tick next(double real_now) {
        float dt = nominal_;
        if (running_) {
            double real = real_now - last_real_;
            dt = real < 0 ? 0.0f : real > kLongestFrame ? kLongestFrame : float(real);
            time_ += dt;
        } else if (frames_ > 0) {
            time_ += dt;
        }
        running_ = true;
        last_real_ = real_now;
        ++frames_;
        return {time_, dt};
    }
    // The game paused: the time between now and the next frame is not game time.
    void pause() { running_ = false; }
    double time() const { return time_; }

private:
    float nominal_;
    double time_ = 0;
    double last_real_ = 0;
    long long frames_ = 0;
    bool running_ = false;
};

}  // namespace platform
