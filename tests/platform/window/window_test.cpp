// The real window on a real X display (Xvfb): a tool dragged with the X pointer (xdotool) moves
// on the screen; focus loss and the background pause the game and stop its time; F11 fills the
// screen with the canvas kept in shape; no display is a clear message. Skipped where Xvfb or
// xdotool are not installed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/platform.hpp"
#include "tests/platform/pictures.hpp"
#include "tests/support/game_harness.hpp"

namespace {

using namespace std::chrono_literals;
using platform_tests::Pixels;

bool on_path(const char* program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((std::filesystem::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

// One Xvfb for the whole program; it picks a free display number and tells it on a pipe.
class XvfbDisplay {
public:
    static XvfbDisplay& get() {
        static XvfbDisplay d;
        return d;
    }
    bool ok() const { return !display_.empty(); }
    const std::string& why() const { return why_; }
    ~XvfbDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    XvfbDisplay() {
        if (!on_path("Xvfb") || !on_path("xdotool")) {
            why_ = "Xvfb and xdotool are needed (apt-get install xvfb xdotool)";
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            // Without -noreset, Xvfb starts itself over each time its last client goes (a test's
            // window closing), and for that moment it refuses the next test's window.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) {
            why_ = "Xvfb did not start";
            return;
        }
        display_ = ":" + number;
        setenv("DISPLAY", display_.c_str(), 1);
        // Without a session bus, SDL's D-Bus would try to start one for this display; the
        // windows here need none.
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    }
    pid_t pid_ = -1;
    std::string display_;
    std::string why_;
};

#define NEED_DISPLAY()                                                  \
    do {                                                                \
        if (!XvfbDisplay::get().ok()) GTEST_SKIP() << XvfbDisplay::get().why(); \
    } while (0)

// Runs an xdotool command line on the test's display, for at most 30 seconds; its standard
// output. The child keeps none of this program's other descriptors: while the player thread
// starts xdotool, SDL may be opening the window and reading a pipe of its own (D-Bus's session
// autolaunch), and a copy of that pipe's write end held by an xdotool waiting for the window
// would keep SDL, and so the window, waiting for ever.
std::string xdotool(const std::string& args) {
    int out[2];
    if (pipe(out) != 0) return "";
    std::string command = "exec timeout 30 xdotool " + args + " 2>/dev/null";
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close_range(3, ~0U, 0);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; pid > 0 && (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, std::size_t(n));
    close(out[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    return text;
}

struct WindowPlace {
    int x = -1, y = -1, w = 0, h = 0;
};
WindowPlace find_window(const std::string& title) {
    WindowPlace at;
    std::stringstream lines(xdotool("search --sync --name '^" + title + "$' getwindowgeometry --shell"));
    for (std::string line; std::getline(lines, line);) {
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string k = line.substr(0, eq);
        int v = std::atoi(line.c_str() + eq + 1);
        if (k == "X") at.x = v;
        if (k == "Y") at.y = v;
        if (k == "WIDTH") at.w = v;
        if (k == "HEIGHT") at.h = v;
    }
    return at;
}

bool wait_for_file(const std::string& file, std::chrono::seconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(file)) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

void push_quit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// Closes the game a moment after the screenshot is written (or after 30 s without it).
void quit_once_written(const std::string& shot) {
    wait_for_file(shot, 30s);
    std::this_thread::sleep_for(100ms);
    push_quit();
}

// The tool: follows the pointer while it is dragged, and stays where it is let go.
struct follow_pointer : engine::Behaviour {
    void on_mouse_drag() override {
        engine::Vec2 p = rt().pointer_position();
        engine::Vec3 w = rt().screen_to_world({p.x, p.y, 10});
        transform().set_position({w.x, w.y, 0});
    }
};

// What the game's scripts heard of the app's life, and when frames ran (real time).
struct life_recorder : engine::Behaviour {
    static inline std::vector<bool> pauses;
    static inline std::vector<double> frames_at;
    void on_update() override {
        frames_at.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
    }
    void on_application_pause(bool paused) override { pauses.push_back(paused); }
};

// A dark sheet, and a red square tool of 1.2 units at (-2, -3).
const char* kToolScene = R"({"objects": [
    {"name": "cam", "position": [0, 0, -10], "camera": {"size": 8}, "listener": true},
    {"name": "sheet", "position": [0, 0, 5], "sprite": {"image": "white_overlay", "color": [0.1, 0.1, 0.3, 1], "order": -5}},
    {"name": "tool", "position": [-2, -3, 0], "scale": [0.1333, 0.075, 1],
     "sprite": {"image": "white_overlay", "color": [1, 0, 0, 1]}, "collider": {"size": [9, 16]},
     "scripts": [{"class": "follow_pointer"}]},
    {"name": "life", "scripts": [{"class": "life_recorder"}]}]})";

struct WindowGame {
    testing_support::GameHarness g;
    platform::WindowOptions options;
    WindowGame() {
        g.registry.add<follow_pointer>("follow_pointer");
        g.registry.add<life_recorder>("life_recorder");
        g.add_scene("t", kToolScene);
        g.load("t");
        options.title = "slime window test";
        options.width = 540;
        options.height = 960;
        life_recorder::pauses.clear();
        life_recorder::frames_at.clear();
    }
    // Runs the game in its window until it ends; the window's exit status, and why in error.
    int run() { return platform::run_window(g.rt, platform_tests::built_assets(), options, error); }
    // The same, with a player on another thread who acts on the window and then closes it.
    int run_with(const std::function<void()>& player_acts) {
        std::thread player(player_acts);
        int status = run();
        player.join();
        return status;
    }
    std::string error;
};

// Where a canvas point is on the X screen, for a window showing the canvas at half size.
std::pair<int, int> on_screen(const WindowPlace& w, engine::Vec2 canvas) {
    return {w.x + int(canvas.x * 0.5f), w.y + int((1920 - canvas.y) * 0.5f)};
}

// The middle of the red in a shot, in canvas pixels (the shot is the canvas at half size).
engine::Vec2 red_middle(const Pixels& shot) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            platform_tests::Rgba c = shot.at(x, y);
            if (c.r > 200 && c.g < 60 && c.b < 60) sx += x, sy += y, ++n;
        }
    if (n == 0) return {-1, -1};
    double k = 1920.0 / shot.height;
    return {float(sx / n * k), float(1920 - sy / n * k)};
}

TEST(RealWindow, ToolDraggedWithTheXPointerMovesOnTheScreen) {
    NEED_DISPLAY();
    WindowGame game;
    std::string before = platform_tests::temp_file("window_before.png"), after = platform_tests::temp_file("window_after.png");
    std::filesystem::remove(before);
    std::filesystem::remove(after);
    game.options.shots = {{0.5, before}, {4.0, after}};
    engine::Vec2 from = game.g.rt.world_to_screen({-2, -3, 0}), to = game.g.rt.world_to_screen({2, 4, 0});

    int status = game.run_with([&] {
        WindowPlace w = find_window(game.options.title);
        if (w.x >= 0 && wait_for_file(before, 20s)) {
            auto [x0, y0] = on_screen(w, from);
            auto [x1, y1] = on_screen(w, to);
            std::string drag = "mousemove " + std::to_string(x0) + " " + std::to_string(y0) + " sleep 0.1 mousedown 1";
            for (int i = 1; i <= 10; ++i)
                drag += " sleep 0.05 mousemove " + std::to_string(x0 + (x1 - x0) * i / 10) + " " +
                        std::to_string(y0 + (y1 - y0) * i / 10);
            drag += " sleep 0.1 mouseup 1";
            xdotool(drag);
        }
        quit_once_written(after);
    });
    ASSERT_EQ(status, 0) << game.error;

    Pixels a = platform_tests::read_png(before), b = platform_tests::read_png(after);
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(a.width, 540);
    EXPECT_EQ(a.height, 960);
    engine::Vec2 was = red_middle(a), now = red_middle(b);
    EXPECT_NEAR(was.x, from.x, 4);
    EXPECT_NEAR(was.y, from.y, 4);
    EXPECT_NEAR(now.x, to.x, 8) << "the tool did not follow the pointer";
    EXPECT_NEAR(now.y, to.y, 8) << "the tool did not follow the pointer";
}

TEST(RealWindow, LosingFocusOrGoingToTheBackgroundPausesTheGameAndItsTime) {
    NEED_DISPLAY();
    WindowGame game;
    using Clock = std::chrono::steady_clock;
    auto real_now = [] { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); };
    std::vector<std::pair<double, double>> paused_spans;  // real time
    double began = real_now();
    int status = game.run_with([&] {
        find_window(game.options.title);
        auto push = [](Uint32 type, Uint8 window_event) {
            SDL_Event e{};
            e.type = type;
            e.window.event = window_event;
            SDL_PushEvent(&e);
        };
        std::this_thread::sleep_for(500ms);
        for (auto [gone, back] : {std::pair{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                                  {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}}) {
            double start = real_now();
            push(SDL_WINDOWEVENT, Uint8(gone));
            std::this_thread::sleep_for(700ms);
            double end = real_now();
            push(SDL_WINDOWEVENT, Uint8(back));
            paused_spans.push_back({start, end});
            std::this_thread::sleep_for(300ms);
        }
        double start = real_now();
        push(SDL_APP_WILLENTERBACKGROUND, 0);
        std::this_thread::sleep_for(700ms);
        paused_spans.push_back({start, real_now()});
        push(SDL_APP_DIDENTERFOREGROUND, 0);
        std::this_thread::sleep_for(300ms);
        push_quit();
    });
    double ended = real_now();
    ASSERT_EQ(status, 0) << game.error;

    EXPECT_EQ(life_recorder::pauses, (std::vector<bool>{true, false, true, false, true, false}));
    // No frame runs while the game is away (slack for the event to arrive on a busy machine).
    for (auto [from, to] : paused_spans)
        for (double t : life_recorder::frames_at)
            EXPECT_FALSE(t > from + 0.25 && t < to - 0.05) << "a frame ran " << t - from << " s into a pause";
    // And the game's time leaves out the 2.1 s away (it may lag behind on a busy machine, as a
    // stall counts as a tenth of a second, but never run ahead).
    double away = 0;
    for (auto [from, to] : paused_spans) away += to - from;
    double playing = ended - began - away;
    EXPECT_LT(game.g.rt.time(), playing + 0.3);
    EXPECT_GT(game.g.rt.time(), playing * 0.5);
}

TEST(RealWindow, FullScreenKeepsTheCanvasInShapeWithBars) {
    NEED_DISPLAY();
    WindowGame game;
    std::string shot = platform_tests::temp_file("window_full.png");
    std::filesystem::remove(shot);
    game.options.shots = {{1.5, shot}};
    int status = game.run_with([&] {
        WindowPlace w = find_window(game.options.title);
        // The key goes where the X pointer is (there is no window manager on Xvfb).
        xdotool("mousemove " + std::to_string(w.x + w.w / 2) + " " + std::to_string(w.y + w.h / 2) + " sleep 0.2 key F11");
        quit_once_written(shot);
    });
    ASSERT_EQ(status, 0) << game.error;
    Pixels full = platform_tests::read_png(shot);
    ASSERT_TRUE(full.ok());
    // The 1280 x 1024 screen holds a canvas 1024 high and 576 wide.
    EXPECT_EQ(full.height, 1024);
    EXPECT_EQ(full.width, 576);
}

TEST(RealWindow, PicturesComeBackAfterTheRendererLosesItsTextures) {
    // What an Android app sees when it comes back from the background without its textures.
    NEED_DISPLAY();
    WindowGame game;
    std::string shot = platform_tests::temp_file("window_reset.png");
    std::filesystem::remove(shot);
    game.options.shots = {{1.5, shot}};
    int status = game.run_with([&] {
        find_window(game.options.title);
        std::this_thread::sleep_for(300ms);
        SDL_Event reset{};
        reset.type = SDL_RENDER_DEVICE_RESET;
        SDL_PushEvent(&reset);
        quit_once_written(shot);
    });
    ASSERT_EQ(status, 0) << game.error;
    Pixels after = platform_tests::read_png(shot);
    ASSERT_TRUE(after.ok());
    engine::Vec2 tool = red_middle(after), at = game.g.rt.world_to_screen({-2, -3, 0});
    EXPECT_NEAR(tool.x, at.x, 4);
    EXPECT_NEAR(tool.y, at.y, 4);
}

TEST(RealWindow, NoSoundDeviceMeansSilenceAndOneLineInTheLog) {
    NEED_DISPLAY();
    WindowGame game;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    game.options.frames = 5;
    int status = game.run();
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(status, 0) << game.error;
    int lines = 0;
    for (auto& l : game.g.logs()) lines += l.find("no sound device") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
    EXPECT_GT(game.g.rt.frame(), 3);
}

TEST(NoDisplay, WindowSaysSoAndSuggestsTheHeadlessRunner) {
    // X11 without a DISPLAY: there is nothing to open a window on.
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    WindowGame game;
    int status = game.run();
    unsetenv("SDL_VIDEODRIVER");
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    EXPECT_EQ(status, 1);
    EXPECT_NE(game.error.find("no display"), std::string::npos) << game.error;
    EXPECT_NE(game.error.find("--headless"), std::string::npos) << game.error;
}

}  // namespace
