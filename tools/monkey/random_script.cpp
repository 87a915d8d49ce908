// Making random pointer scripts. Points are screen points in canvas pixels, so that every press
// lands where a finger could reach whatever the scene's camera.
#include "tools/monkey/random_script.hpp"

#include <cstdio>

namespace monkey {

namespace {

constexpr float kWidth = 1080, kHeight = 1920;

class Writer {
public:
    Writer(std::mt19937& rng, double fps) : rng_(rng), frame_(1.0 / fps) {}

    double time() const { return time_; }
    const std::string& text() const { return text_; }

    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::string point() {
        char buf[48];
        std::snprintf(buf, sizeof buf, "screen %.1f %.1f", uniform(0, kWidth), uniform(0, kHeight));
        return buf;
    }
    void line(const std::string& command, double seconds = 0) {
        text_ += command;
        text_ += '\n';
        time_ += std::max(seconds, 0.0);
    }
    void wait(double seconds) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "wait %.3f", seconds);
        line(buf, seconds);
    }
    void press() {
        line("press " + point());
        held_ = true;
    }
    void drag(double seconds) {
        char buf[80];
        std::snprintf(buf, sizeof buf, "drag %s %.3f", point().c_str(), seconds);
        line(buf, std::max(seconds, frame_));
    }
    void release() {
        line("release");
        held_ = false;
    }
    bool held() const { return held_; }
    double frame() const { return frame_; }

private:
    std::mt19937& rng_;
    double frame_;
    double time_ = 0;
    bool held_ = false;
    std::string text_;
};

}  // namespace

std::string random_script(std::mt19937& rng, long frames, int fps) {
    Writer w(rng, fps);
    const double end = double(frames) / fps;
    while (w.time() < end) {
        int roll = w.pick(1000);
        if (roll < 350) {  // a tap, held for up to a third of a second
            w.press();
            w.wait(w.pick(4) == 0 ? 0 : w.uniform(w.frame(), 0.35));
            w.release();
        } else if (roll < 700) {  // a drag of up to four strokes
            w.press();
            for (int strokes = 1 + w.pick(4); strokes > 0; --strokes) w.drag(w.pick(5) == 0 ? 0 : w.uniform(0, 1.5));
            if (w.pick(2)) w.wait(w.uniform(0, 0.2));
            w.release();
        } else if (roll < 850) {  // looking, not touching
            w.wait(w.uniform(0.05, 3));
        } else if (roll < 950) {  // rapid taps
            for (int taps = 3 + w.pick(6); taps > 0; --taps) {
                w.press();
                w.wait(w.frame() * w.pick(2));
                w.release();
                w.wait(w.frame() * w.pick(3));
            }
        } else if (roll < 975) {  // to the background and back, maybe with a finger down
            if (w.pick(3) == 0) w.press();
            w.line("pause");
            w.wait(w.uniform(0, 2));
            w.line("resume");
            if (w.held()) w.release();
        } else if (roll < 978) {  // the phone's back button
            w.line("back");
        } else {  // a second press while one is held, or a release with nothing held
            if (w.pick(2)) {
                w.press();
                w.press();
            }
            w.release();
        }
    }
    return w.text();
}

}  // namespace monkey
