// The kill test: the game toggles a stored setting as fast as a finger can (the main menu's sound
// button, pressed again and again through the headless runner) and is killed with SIGKILL at a
// random moment of its writes, again and again. After every kill the settings file must read
// whole, with the value stored before the run still in it: a kill never costs a setting.
//
//   slime_kill_test --game build/slime [--trials N] [--seed S] [--keep DIR]
//
// --keep DIR (which must not exist yet) keeps the trials' files there instead of a temporary folder.
// Exit status 0 when every trial kept the file whole, 1 on the first that did not (its folder is
// kept and named), 2 for bad usage.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/settings.hpp"
#include "tools/process/child.hpp"

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string game;
    int trials = 30;
    unsigned seed = 1;
    std::string keep;
};

// Opens the settings panel and presses the sound button `presses` times, a frame to each press
// and each release.
std::string toggling_script(int presses) {
    std::string s = "# opens the settings panel, then presses the sound button again and again\n"
                    "at 0.1\npress settings_open\nwait 0.02\nrelease\nwait 1.3\n";
    for (int i = 0; i < presses; ++i) s += "press sound-on\nwait 0.02\nrelease\nwait 0.02\n";
    return s;
}

struct Run {
    bool started_writing = false;  // the trace showed a stored setting before the kill
    bool exited = false;           // the game ended before it could be killed
    int status = 0;
    std::string start_log;         // log lines traced before the first write
};

// Starts the game, waits for its first stored setting, lets it write on for `delay`, kills it.
Run run_and_kill(const Options& o, const fs::path& dir, std::chrono::microseconds delay) {
    Run r;
    process::Child game = process::start({o.game, "--headless", "--scene", "main menu", "--settings",
                                          (dir / "settings.txt").string(), "--input", (dir / "input.txt").string(),
                                          "--trace", "-"},
                                         {}, dir / "game.log");
    std::string pending;
    auto deadline = std::chrono::steady_clock::time_point::max();
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    char buf[8192];
    for (;;) {
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline || now >= give_up) break;
        auto until = std::min(deadline, give_up);
        int wait_ms = int(std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count()) + 1;
        pollfd p{game.out, POLLIN, 0};
        if (::poll(&p, 1, std::min(wait_ms, 100)) <= 0) continue;
        ssize_t n = ::read(game.out, buf, sizeof buf);
        if (n <= 0) {
            r.exited = true;
            break;
        }
        if (r.started_writing) continue;  // drained, so that the game never waits on its trace
        pending.append(buf, std::size_t(n));
        for (std::size_t nl; !r.started_writing && (nl = pending.find('\n')) != std::string::npos;) {
            std::string line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            if (line.find("\"ev\":\"log\"") != std::string::npos) r.start_log += line + "\n";
            if (line.find("\"ev\":\"setting\"") != std::string::npos) {
                r.started_writing = true;
                deadline = std::chrono::steady_clock::now() + delay;
            }
        }
    }
    r.status = process::kill(game);
    return r;
}

// The temporary files that killed writes left beside the settings.
std::set<std::string> temporaries(const fs::path& dir) {
    std::set<std::string> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("settings.txt.tmp", 0) == 0) out.insert(e.path().filename().string());
    return out;
}

int fail(const fs::path& dir, int trial, const std::string& why) {
    std::cerr << "kill test: trial " << trial << ": " << why << "\nkill test: its files are kept in " << dir.string()
              << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) std::exit((std::cerr << "kill test: " << a << " needs a value\n", 2));
            return argv[++i];
        };
        if (a == "--game") o.game = value();
        else if (a == "--trials") o.trials = std::atoi(value().c_str());
        else if (a == "--seed") o.seed = unsigned(std::strtoul(value().c_str(), nullptr, 10));
        else if (a == "--keep") o.keep = value();
        else return (std::cerr << "usage: slime_kill_test --game SLIME [--trials N] [--seed S] [--keep DIR]\n", 2);
    }
    if (o.game.empty() || o.trials < 1)
        return (std::cerr << "usage: slime_kill_test --game SLIME [--trials N] [--seed S] [--keep DIR]\n", 2);

    fs::path dir = o.keep.empty() ? fs::temp_directory_path() / ("slime-kill-" + std::to_string(::getpid())) : fs::path(o.keep);
    if (fs::exists(dir)) return (std::cerr << "kill test: " << dir.string() << " exists already\n", 2);
    fs::create_directories(dir);
    std::ofstream(dir / "input.txt") << toggling_script(3000);
    const fs::path file = dir / "settings.txt";
    // The value stored before: no kill may lose it.
    engine::Settings(file).set_int("RateUs", 1);

    std::mt19937 rng(o.seed);
    std::uniform_int_distribution<int> delay_us(0, 150000);
    int killed = 0, mid_write = 0, changed = 0, last_sounds = -1;
    for (int trial = 1; trial <= o.trials; ++trial) {
        Run r = run_and_kill(o, dir, std::chrono::microseconds(delay_us(rng)));
        if (!r.start_log.empty()) return fail(dir, trial, "the game reported at its start:\n" + r.start_log);
        if (!r.started_writing) return fail(dir, trial, "the game stored no setting (see game.log)");
        if (r.exited && !(WIFSIGNALED(r.status) && WTERMSIG(r.status) == SIGKILL))
            return fail(dir, trial, "the game ended by itself, " + process::describe_status(r.status) + " (see game.log)");
        killed += WIFSIGNALED(r.status) && WTERMSIG(r.status) == SIGKILL;
        // Counted before the next start, which clears them away.
        mid_write += !temporaries(dir).empty();

        std::vector<std::string> reports;
        engine::Settings after(file, [&](const std::string& m) { reports.push_back(m); });
        if (!reports.empty()) return fail(dir, trial, "reading the settings after the kill: " + reports.front());
        if (after.get_int("RateUs") != 1) return fail(dir, trial, "the value stored before the run is lost");
        int sounds = after.get_int("sounds");
        if (!after.has_key("sounds") || (sounds != 0 && sounds != 1))
            return fail(dir, trial, "the toggled setting is missing or wrong");
        changed += last_sounds >= 0 && sounds != last_sounds;
        last_sounds = sounds;
        // No running game holds a killed write's temporary file: the start removed it.
        if (!temporaries(dir).empty())
            return fail(dir, trial, "a killed write's temporary file " + *temporaries(dir).begin() + " is still there after a start");
    }
    std::cout << "kill test: " << o.trials << " trials, " << killed << " killed while writing, " << mid_write
              << " of them between a write's temporary file and its rename, the stored value changed " << changed
              << " times; every file whole, 0 losses\n";
    if (o.keep.empty()) fs::remove_all(dir);
    return 0;
}
