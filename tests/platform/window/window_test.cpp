// The real window on a real X display (Xvfb): a tool dragged with the X pointer (xdotool) moves
// on the screen; focus loss and the background pause the game and stop its time; F11 fills the
// screen with the canvas kept in shape; no display is a clear message. Skipped where Xvfb or
// xdotool are not installed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <mutex>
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

// Runs an X tool's command line (xdotool, xprop) on the test's display, for at most 30 seconds;
// its standard output. The child keeps none of this program's other descriptors: while the player
// thread starts the tool, SDL may be opening the window and reading a pipe of its own (D-Bus's
// session autolaunch), and a copy of that pipe's write end held by a tool waiting for the window
// would keep SDL, and so the window, waiting for ever.
std::string x_tool(const std::string& tool, const std::string& args) {
    int out[2];
    if (pipe(out) != 0) return "";
    std::string command = "exec timeout 30 " + tool + " " + args + " 2>/dev/null";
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

std::string xdotool(const std::string& args) { return x_tool("xdotool", args); }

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

double real_now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// What the game's scripts heard of the app's life and when its frames ran, in the order the game
// told them, kept where the player's thread can wait for it: the player acts on what the game has
// done, not on how long a busy machine might take to do it.
class LifeLog {
public:
    enum class Kind { frame, paused, back };
    struct Entry {
        Kind kind;
        double game_time;  // the game's own clock
        double real_time;  // the steady clock's seconds
    };
    void add(Kind kind, double game_time) {
        {
            std::lock_guard lock(mutex_);
            entries_.push_back({kind, game_time, real_now()});
        }
        changed_.notify_all();
    }
    std::vector<Entry> entries() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }
    // Waits until `ready` holds of the entries, for at most `limit`; whether it came to hold.
    bool wait_until(const std::function<bool(const std::vector<Entry>&)>& ready, std::chrono::seconds limit) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return ready(entries_); });
    }
    void clear() {
        std::lock_guard lock(mutex_);
        entries_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Entry> entries_;
};

// The news of the app's life so far, and the frames run since the last of it.
std::size_t news(const std::vector<LifeLog::Entry>& log) {
    std::size_t n = 0;
    for (const LifeLog::Entry& e : log) n += e.kind != LifeLog::Kind::frame;
    return n;
}
std::size_t frames_since_news(const std::vector<LifeLog::Entry>& log) {
    std::size_t n = 0;
    for (auto e = log.rbegin(); e != log.rend() && e->kind == LifeLog::Kind::frame; ++e) ++n;
    return n;
}

// Holds the game's frames at a game time until the player's thread lets them go on (for at most
// 30 s), so that a screenshot due later shows what the player did, however slowly a busy machine
// let the player do it. Frames run freely until told otherwise.
class FrameGate {
public:
    // Frames run until the game's time reaches `game_time`, then wait for the player.
    void let_run_until(double game_time) {
        {
            std::lock_guard lock(mutex_);
            hold_at_ = game_time;
        }
        changed_.notify_all();
    }
    void let_run() { let_run_until(std::numeric_limits<double>::infinity()); }
    // A frame at this game time goes on once the gate lets it.
    void pass(double game_time) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(30), [&] { return game_time < hold_at_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    double hold_at_ = std::numeric_limits<double>::infinity();
};

// Tells the log of every frame and of the app's life, and holds the frames at the gate.
struct life_recorder : engine::Behaviour {
    static inline LifeLog log;
    static inline FrameGate gate;
    void on_update() override {
        log.add(LifeLog::Kind::frame, rt().time());
        gate.pass(rt().time());
    }
    void on_application_pause(bool paused) override {
        log.add(paused ? LifeLog::Kind::paused : LifeLog::Kind::back, rt().time());
    }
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
        life_recorder::log.clear();
        life_recorder::gate.let_run();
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
    // The game's time stops short of the second shot until the drag is over.
    life_recorder::gate.let_run_until(3.5);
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
        life_recorder::gate.let_run();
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

// The desktop shows the game's own icon for its window: the picture "app_icon", 240 pixels square.
TEST(RealWindow, CarriesTheGamesIcon) {
    NEED_DISPLAY();
    if (!on_path("xprop")) GTEST_SKIP() << "xprop is needed (apt-get install x11-utils)";
    WindowGame game;
    std::string icon;
    int status = game.run_with([&] {
        if (find_window(game.options.title).x >= 0)
            icon = x_tool("xprop", "-name '" + game.options.title + "' _NET_WM_ICON");
        push_quit();
    });
    ASSERT_EQ(status, 0) << game.error;
    EXPECT_NE(icon.find("Icon (240 x 240)"), std::string::npos) << "the window's icon, as the desktop reads it: " << icon.substr(0, 200);
}

TEST(RealWindow, LosingFocusOrGoingToTheBackgroundPausesTheGameAndItsTime) {
    NEED_DISPLAY();
    WindowGame game;
    LifeLog& life = life_recorder::log;
    auto event = [](Uint32 type, Uint8 window_event) {
        SDL_Event e{};
        e.type = type;
        e.window.event = window_event;
        return e;
    };
    const std::pair<SDL_Event, SDL_Event> ways_away[] = {
        {event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST), event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED)},
        {event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN), event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN)},
        {event(SDL_APP_WILLENTERBACKGROUND, 0), event(SDL_APP_DIDENTERFOREGROUND, 0)}};
    // Real seconds of each time away, from when the game had said it paused until it was called
    // back; the game's frames cannot have run in them.
    std::vector<double> away;
    bool answered = true;  // each wait below ended with what it waited for
    double began = real_now();
    int status = game.run_with([&] {
        answered &= life.wait_until([](auto& log) { return frames_since_news(log) >= 5; }, 30s);
        for (auto [gone, back] : ways_away) {
            std::size_t told = news(life.entries());
            SDL_PushEvent(&gone);
            answered &= life.wait_until([&](auto& log) { return news(log) > told; }, 30s);
            double from = real_now();
            std::this_thread::sleep_for(700ms);
            away.push_back(real_now() - from);
            SDL_PushEvent(&back);
            answered &= life.wait_until([&](auto& log) { return news(log) > told + 1 && frames_since_news(log) >= 5; }, 30s);
        }
        push_quit();
    });
    double ended = real_now();
    ASSERT_EQ(status, 0) << game.error;
    EXPECT_TRUE(answered) << "the game did not answer a pause or a return within 30 s";

    const std::vector<LifeLog::Entry> log = life.entries();
    std::vector<bool> pauses;
    for (const LifeLog::Entry& e : log)
        if (e.kind != LifeLog::Kind::frame) pauses.push_back(e.kind == LifeLog::Kind::paused);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false, true, false, true, false}));
    // No frame runs between a pause and the return, and the game's time moves across the time
    // away by one frame of the display (at most a 30 Hz one's), not by the 0.7 s away nor by the
    // tenth of a second that a stall counts as.
    constexpr double kDisplayFrame = 1.0 / 30;
    const LifeLog::Entry* last_frame = nullptr;
    bool away_now = false, returned = false;
    for (const LifeLog::Entry& e : log) {
        if (e.kind != LifeLog::Kind::frame) {
            away_now = e.kind == LifeLog::Kind::paused;
            returned = e.kind == LifeLog::Kind::back;
            continue;
        }
        EXPECT_FALSE(away_now) << "a frame ran while the game was away, at " << e.game_time << " s";
        if (last_frame) {
            EXPECT_GT(e.game_time, last_frame->game_time) << "the game's time did not run";
            if (returned) {
                EXPECT_LT(e.game_time - last_frame->game_time, kDisplayFrame)
                    << "the " << e.real_time - last_frame->real_time << " s away counted as game time";
            }
        }
        returned = false;
        last_frame = &e;
    }
    // So the whole run's game time leaves out the 2.1 s away (0.3 s of room for the frame told on
    // each return and for the two clocks).
    double time_away = 0;
    for (double a : away) time_away += a;
    EXPECT_EQ(away.size(), 3u);
    EXPECT_LT(game.g.rt.time(), ended - began - time_away + 0.3);
}

TEST(RealWindow, FullScreenKeepsTheCanvasInShapeWithBars) {
    NEED_DISPLAY();
    WindowGame game;
    std::string shot = platform_tests::temp_file("window_full.png");
    std::filesystem::remove(shot);
    game.options.shots = {{5.0, shot}};
    // The game's time waits at half a second for the key, then goes on a twentieth of a second at
    // a time, giving the X server a twentieth of a real second more at each step, until it shows
    // the window filling its screen (or 4.9 s is reached): the game has answered the key and heard
    // of its new size before the shot, however slowly a busy X server answers.
    life_recorder::gate.let_run_until(0.5);
    int status = game.run_with([&] {
        WindowPlace w = find_window(game.options.title);
        // The key goes where the X pointer is (there is no window manager on Xvfb).
        xdotool("mousemove " + std::to_string(w.x + w.w / 2) + " " + std::to_string(w.y + w.h / 2) + " sleep 0.2 key F11");
        for (double held = 0.5; held < 4.9; held += 0.05) {
            WindowPlace now = find_window(game.options.title);
            if (now.w == 1280 && now.h == 1024) break;
            std::this_thread::sleep_for(50ms);
            life_recorder::gate.let_run_until(held + 0.05);
            life_recorder::log.wait_until(
                [&](auto& log) { return !log.empty() && log.back().game_time >= held + 0.05; }, 30s);
        }
        life_recorder::gate.let_run();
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
    // The textures are lost by the frame after half a second of game time, well before the shot.
    life_recorder::gate.let_run_until(0.5);
    int status = game.run_with([&] {
        life_recorder::log.wait_until([](auto& log) { return !log.empty(); }, 30s);
        SDL_Event reset{};
        reset.type = SDL_RENDER_DEVICE_RESET;
        SDL_PushEvent(&reset);
        life_recorder::gate.let_run();
        quit_once_written(shot);
    });
    ASSERT_EQ(status, 0) << game.error;
    Pixels after = platform_tests::read_png(shot);
    ASSERT_TRUE(after.ok());
    engine::Vec2 tool = red_middle(after), at = game.g.rt.world_to_screen({-2, -3, 0});
    EXPECT_NEAR(tool.x, at.x, 4);
    EXPECT_NEAR(tool.y, at.y, 4);
}

// Moves its object to the right in the game's frames 20 to 29, and keeps still otherwise.
struct moves_for_a_while : engine::Behaviour {
    int frame = 0;
    void on_update() override {
        if (frame >= 20 && frame < 30) transform().set_position(transform().position() + engine::Vec3{0.1f, 0, 0});
        ++frame;
    }
};

// A frame that would show exactly what the screen shows is not drawn, and the game's frames and
// time go on meanwhile; a frame where something moved is drawn, and one with particles always is.
TEST(RealWindow, AFrameIsDrawnOnlyWhenItShowsSomethingNew) {
    NEED_DISPLAY();
    struct Case {
        const char* what;
        const char* extra;  // objects added to a still dark sheet
        int least_drawn, most_drawn;
        bool moves_drawn;   // frames 20 to 29 are drawn
    };
    const Case cases[] = {
        {"nothing moves", "", 1, 3, false},
        {"a square moves for ten frames",
         R"(, {"name": "square", "sprite": {"image": "white_overlay", "color": [1, 0, 0, 1]}, "scale": [0.1, 0.05, 1],
               "scripts": [{"class": "moves_for_a_while"}]})",
         11, 14, true},
        {"sparkles",
         R"(, {"name": "sparkles", "particles": {"image": "particle_sparkle", "rate": 30, "lifetime": 1.5, "speed": [0.2, 0.6],
               "direction": 90, "spread": 180, "size": [0.2, 0.4], "area": [6, 6]}})",
         58, 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::GameHarness g;
        g.registry.add<moves_for_a_while>("moves_for_a_while");
        g.registry.add<life_recorder>("life_recorder");
        g.add_scene("t", std::string(R"({"objects": [{"name": "cam", "position": [0, 0, -10], "camera": {"size": 8}},
            {"name": "sheet", "position": [0, 0, 5], "sprite": {"image": "white_overlay", "color": [0.1, 0.1, 0.3, 1], "order": -5}},
            {"name": "life", "scripts": [{"class": "life_recorder"}]})") + c.extra + "]}");
        g.load("t");
        life_recorder::log.clear();
        life_recorder::gate.let_run();
        platform::WindowOptions options;
        options.title = "slime window test";
        options.width = 540;
        options.height = 960;
        options.frames = 60;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        setenv("SLIME_FRAME_TIMES_FD", std::to_string(fds[1]).c_str(), 1);
        std::string error;
        int status = platform::run_window(g.rt, platform_tests::built_assets(), options, error);
        unsetenv("SLIME_FRAME_TIMES_FD");
        close(fds[1]);
        std::string told;
        char buf[4096];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) told.append(buf, std::size_t(n));
        close(fds[0]);
        ASSERT_EQ(status, 0) << error;
        std::vector<bool> drawn;
        std::stringstream lines(told);
        for (std::string line; std::getline(lines, line);) drawn.push_back(line.rfind("1 ", 0) == 0);
        ASSERT_EQ(drawn.size(), 60u) << told;
        EXPECT_TRUE(drawn[0]) << "the first frame is drawn";
        int count = 0;
        for (bool d : drawn) count += d ? 1 : 0;
        EXPECT_GE(count, c.least_drawn) << told;
        EXPECT_LE(count, c.most_drawn) << told;
        for (int f = 20; f < 30; ++f) EXPECT_EQ(drawn[std::size_t(f)], c.moves_drawn) << "frame " << f;
        // Every frame of the game ran, drawn or not, and its time went on.
        std::vector<LifeLog::Entry> log = life_recorder::log.entries();
        ASSERT_EQ(log.size(), 60u);
        EXPECT_GT(log.back().game_time, log.front().game_time + 0.5);
    }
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

// The program's own window with the sound driver `driver` on the splash, given `args` after
// its own; its modules where they were built or, but for the module `left_out`, copied beside a
// copy of it; what it printed, with the libraries the dynamic loader opened (LD_DEBUG=files),
// and its exit status.
int run_program_window(const std::string& driver, const std::string& left_out, const std::string& args, std::string& out) {
    std::filesystem::path program = std::filesystem::path(SLIME_BINARY_DIR) / "slime";
    if (!left_out.empty()) {
        std::filesystem::path dir = platform_tests::temp_file("without_" + left_out);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        for (const char* file : {"slime", "libslime_sdl.so", "libslime_sound.so", "libslime_text.so"})
            if (file != left_out) std::filesystem::copy_file(std::filesystem::path(SLIME_BINARY_DIR) / file, dir / file);
        program = dir / "slime";
    }
    std::string cmd = "env SDL_AUDIODRIVER=" + driver + " LD_DEBUG=files timeout 120 " + program.string() +
                      " --assets " + platform_tests::asset_dir() + " --scene splash --settings " +
                      platform_tests::temp_file("module_settings.txt") + " " + args + " 2>&1";
    return platform_tests::run_command(cmd, out);
}

// Every sound is read at every start. SDL works out what the processor can do the first time it is
// asked, which was on the window's picture readers, several threads at once; about one start in
// fifty kept a look without SSE2, no sound could then be converted ("No conversion from source
// format to float available") and the game was silent for the whole run. Started again and
// again on four screens, one after another (windows side by side on one display take the focus
// from each other, and pause), while the rest of the suite keeps the machine busy, the game may
// not lose one sound. On a slow machine it stops starting after 80 s.
TEST(ProgramWindow, EverySoundIsReadAtEveryStartUnderLoad) {
    NEED_DISPLAY();
    constexpr int kStarts = 240;
    // The first frames of four screens: each has other pictures read first.
    const char* const scenes[] = {"splash", "'main menu'", "selection", "'slime play'"};
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(80);
    const std::string program = (std::filesystem::path(SLIME_BINARY_DIR) / "slime").string();
    int starts = 0;
    std::vector<std::string> lost;
    for (; starts < kStarts && std::chrono::steady_clock::now() < give_up; ++starts) {
        std::string out;
        int status = platform_tests::run_command("env SDL_AUDIODRIVER=dummy timeout 60 " + program + " --assets " +
                                                     platform_tests::asset_dir() + " --scene " + scenes[starts % 4] +
                                                     " --window 540x960 --frames 2 --settings " +
                                                     platform_tests::temp_file("sound_start.txt") + " 2>&1",
                                                 out);
        if (status != 0 || out.find("sound") != std::string::npos) lost.push_back(out);
    }
    EXPECT_TRUE(lost.empty()) << lost.size() << " of " << starts << " starts lost sounds; the first said:\n"
                              << (lost.empty() ? "" : lost.front());
    EXPECT_GE(starts, 40) << "too few starts to tell";
}

// SDL_mixer and the decoders behind it are loaded only once a sound device has opened; without a
// device, or without the sound module, the game plays silent and says why once.
// The window plays a pointer-command script as the headless runner does, on its own clock: the
// splash's play button, pressed once it shows, leads to the main menu; a command that cannot be
// done fails the run with its line; pause and resume are left to the system.
TEST(ProgramWindow, PlaysAPointerCommandScript) {
    NEED_DISPLAY();
    struct Case {
        const char* script;
        int status;
        const char* told;  // in the program's output
    };
    // On the window's real clock a busy machine's game may lag: the script waits for the button.
    for (const Case& c : {Case{"until active play_button 20\npress play_button\nrelease\nuntil scene \"main menu\" 20\n", 0, ""},
                          Case{"at 0.2\npress play_button\n", 1, "input line 2: \"play_button\" is not active"},
                          Case{"wait 0.5\npause\n", 2, "line 2: pause and resume are the headless runner's"}}) {
        SCOPED_TRACE(c.script);
        const std::string script = platform_tests::temp_file("window_script.txt"), trace = platform_tests::temp_file("window_script.jsonl");
        std::ofstream(script, std::ios::binary) << c.script;
        std::filesystem::remove(trace);
        std::string out;
        int status = run_program_window("dummy", "", "--window 540x960 --seconds 0.5 --input " + script + " --trace " + trace, out);
        EXPECT_EQ(status, c.status) << out;
        EXPECT_NE(out.find(c.told), std::string::npos) << out;
        if (c.status != 0) continue;
        std::ifstream in(trace);
        std::stringstream lines;
        lines << in.rdbuf();
        EXPECT_NE(lines.str().find(R"("ev":"scene","name":"main menu")"), std::string::npos) << "the script's press led on\n" << out;
    }
}

TEST(ProgramWindow, LoadsTheMixerOnlyOnceASoundDeviceOpens) {
    NEED_DISPLAY();
    if (!std::filesystem::exists(std::filesystem::path(SLIME_BINARY_DIR) / "libslime_sound.so"))
        GTEST_SKIP() << "this build links the sound code into the program";
    struct Case {
        const char* driver;
        bool without_sound_module;
        bool mixer_loaded;
        const char* told;  // the one line on the sound, or nullptr
    };
    for (const Case& c : {Case{"no-such-driver", false, false, "no sound device ("},
                          Case{"dummy", false, true, nullptr},
                          Case{"dummy", true, false, "libslime_sound.so, which cannot be loaded ("}}) {
        SCOPED_TRACE(std::string(c.driver) + (c.without_sound_module ? ", without the sound module" : ""));
        std::string out;
        ASSERT_EQ(run_program_window(c.driver, c.without_sound_module ? "libslime_sound.so" : "", "--frames 20", out), 0) << out;
        EXPECT_EQ(out.find("libSDL2_mixer") != std::string::npos, c.mixer_loaded) << out;
        EXPECT_EQ(out.find("libslime_sound.so [0];  generating link map") != std::string::npos, c.mixer_loaded) << out;
        std::size_t silent = out.find("; the game runs silent");
        EXPECT_EQ(silent != std::string::npos, c.told != nullptr) << out;
        if (c.told) {
            EXPECT_NE(out.find(c.told), std::string::npos) << out;
            EXPECT_EQ(out.find("; the game runs silent", silent + 1), std::string::npos) << "told once\n" << out;
        }
    }
}

// SDL_ttf, with FreeType, HarfBuzz and GLib behind it, is loaded only once a line of text is
// drawn: the splash alone draws none; a press on its play button with adverts that load brings
// the interstitial and its countdown. Without the text module the advert shows without its
// countdown's figures, the game plays on and says why once.
// A grown-up's way to the first text the game draws: on the way to the first play no advert
// covers the game, so the first line of text is the rewarded video's "Reward in N s". Play on the
// splash, then on the main menu the settings cog, the video button, the parental gate's question
// (with --seed 1 the window's first question is "five nine four": nothing else on the way draws a
// random number) and the dialog's watch button. Each step waits for a screenshot that says the
// game has reached its moment, since a busy machine may take many seconds of real time for one.
void watch_a_video(const std::vector<std::string>& moments, const std::atomic<bool>& ended) {
    WindowPlace w = find_window("Slime Maker");
    if (w.x < 0) return;
    auto tap = [&w](engine::Vec2 canvas) {
        auto [x, y] = on_screen(w, canvas);
        xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.1 mousedown 1 sleep 0.1 mouseup 1");
    };
    // The play button shows after the splash's first second; pressed till the menu has come (a
    // press on the loading screen, or there on the menu, does nothing).
    while (!ended && !std::filesystem::exists(moments[0])) {
        tap({540, 620});
        std::this_thread::sleep_for(300ms);
    }
    const std::vector<std::vector<engine::Vec2>> steps = {
        {{948, 1812}},                          // the settings cog
        {{948, 966}},                           // the panel's video button, behind the gate
        {{540, 830}, {720, 695}, {360, 830}},   // five nine four
        {{370, 712}},                           // watch
    };
    for (std::size_t i = 0; i < steps.size() && !ended; ++i) {
        if (!wait_for_file(moments[i], 60s)) return;
        for (engine::Vec2 at : steps[i]) {
            tap(at);
            std::this_thread::sleep_for(200ms);
        }
    }
}

// The text libraries load with the first line of text the game draws, and without the text
// module the game goes on and says so once.
TEST(ProgramWindow, LoadsTheTextLibrariesOnlyOnceALineOfTextIsDrawn) {
    NEED_DISPLAY();
    if (!std::filesystem::exists(std::filesystem::path(SLIME_BINARY_DIR) / "libslime_text.so"))
        GTEST_SKIP() << "this build links the text code into the program";
    struct Case {
        bool watch_a_video;
        const char* left_out;
        bool text_loaded;
        const char* told;  // the one line on the text, or nullptr
    };
    for (const Case& c : {Case{false, "", false, nullptr}, Case{true, "", true, nullptr},
                          Case{true, "libslime_text.so", false, "libslime_text.so, which cannot be loaded ("}}) {
        SCOPED_TRACE(std::string(c.watch_a_video ? "a video watched" : "nothing pressed") + ", without " + c.left_out);
        std::vector<std::string> moments;
        std::string shots;
        for (const char* at : {"6.5", "8.5", "10", "11.5"}) {
            moments.push_back(platform_tests::temp_file(std::string("text_moment_") + at + ".png"));
            std::filesystem::remove(moments.back());
            shots += std::string(" --shot ") + at + ":" + moments.back();
        }
        std::thread finger;
        std::atomic<bool> ended{false};
        if (c.watch_a_video) finger = std::thread([&] { watch_a_video(moments, ended); });
        std::string out;
        int status = run_program_window(
            "dummy", c.left_out, c.watch_a_video ? "--ads fill --seed 1 --window 540x960 --frames 900" + shots : "--frames 60", out);
        ended = true;
        if (finger.joinable()) finger.join();
        ASSERT_EQ(status, 0) << out;
        EXPECT_EQ(out.find("libSDL2_ttf") != std::string::npos, c.text_loaded) << out;
        EXPECT_EQ(out.find("libfreetype") != std::string::npos, c.text_loaded) << out;
        EXPECT_EQ(out.find("libslime_text.so [0];  generating link map") != std::string::npos, c.text_loaded) << out;
        std::size_t without = out.find("; the notices are shown without their text");
        EXPECT_EQ(without != std::string::npos, c.told != nullptr) << out;
        if (c.told) {
            EXPECT_NE(out.find(c.told), std::string::npos) << out;
            EXPECT_EQ(out.find("; the notices are shown without their text", without + 1), std::string::npos) << "told once\n" << out;
        }
    }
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
