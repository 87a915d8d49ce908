// The monkey: random pointer scripts (random_script.hpp) played over every scene of the build,
// in turn, by the game built with the sanitizers. A run fails on a crash, a sanitizer report, a
// hang, or a log line that reports a defect (log_faults.hpp); its script, trace and errors are
// kept with the command that replays it.
//
//   slime_monkey --game build-sanitize/slime [--frames N] [--run-frames N] [--seed S]
//                [--keep DIR] [--keep-going]
//
// The scenes are those of <game's folder>/assets/scenes/build.json; one not made yet is left out.
// Exit status 0 when every run was clean, 1 when one was not, 2 for bad usage.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/monkey/log_faults.hpp"
#include "tools/monkey/random_script.hpp"
#include "tools/process/child.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int kFps = 60;

struct Options {
    std::string game;
    long frames = 1'000'000;
    long run_frames = 30'000;
    unsigned seed = 1;
    std::string keep;
    bool keep_going = false;
};

const char* kUsage =
    "usage: slime_monkey --game SLIME [--frames N] [--run-frames N] [--seed S] [--keep DIR] [--keep-going]\n";

std::string read_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string shell_quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// What went wrong in one run, or "" when it was clean. `frames` is set to the frames it played
// (a back key on the main menu closes the game early).
std::string judge(int status, bool timed_out, double limit, const fs::path& work, const std::set<std::string>& unmade,
                  long& frames) {
    frames = 0;
    if (timed_out) return "hang: the run had not ended after " + std::to_string(int(limit)) + " s";
    const std::string errors = read_text(work / "stderr.txt");
    for (const char* report : {"runtime error", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "SUMMARY: "})
        if (errors.find(report) != std::string::npos) return std::string("sanitizer report (") + report + ")";
    if (status != 0) return "the game ended with " + process::describe_status(status);
    std::ifstream trace(work / "trace.jsonl");
    for (std::string line; std::getline(trace, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return "a trace line that is not JSON: " + line;
        if (j.contains("f") && j["f"].is_number_integer()) frames = std::max(frames, j["f"].get<long>() + 1);
        if (!j.contains("ev") || j["ev"] != "log") continue;
        if (!j.contains("text") || !j["text"].is_string()) return "a log line without its text: " + line;
        const std::string text = j["text"].get<std::string>();
        if (monkey::is_fault(text, unmade)) return "a defect reported in the log: " + text;
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) std::exit((std::cerr << "monkey: " << a << " needs a value\n" << kUsage, 2));
            return argv[++i];
        };
        if (a == "--game") o.game = value();
        else if (a == "--frames") o.frames = std::atol(value().c_str());
        else if (a == "--run-frames") o.run_frames = std::atol(value().c_str());
        else if (a == "--seed") o.seed = unsigned(std::strtoul(value().c_str(), nullptr, 10));
        else if (a == "--keep") o.keep = value();
        else if (a == "--keep-going") o.keep_going = true;
        else return (std::cerr << kUsage, 2);
    }
    // The runner takes at most an hour of game time a script.
    if (o.game.empty() || o.frames < 1 || o.run_frames < 1 || o.run_frames > 3000L * kFps)
        return (std::cerr << kUsage << "(--run-frames at most " << 3000L * kFps << ")\n", 2);
    const fs::path game = fs::absolute(o.game);
    const fs::path scenes_dir = game.parent_path() / "assets" / "scenes";
    auto build = nlohmann::json::parse(read_text(scenes_dir / "build.json"), nullptr, false);
    if (!build.is_object() || !build.contains("scenes") || !build["scenes"].is_array())
        return (std::cerr << "monkey: cannot read the build order in " << (scenes_dir / "build.json").string() << "\n", 2);
    std::vector<std::string> scenes;
    std::set<std::string> unmade;
    for (auto& s : build["scenes"]) {
        if (!s.is_string()) continue;
        const std::string name = s.get<std::string>();
        if (fs::exists(scenes_dir / (name + ".json"))) scenes.push_back(name);
        else unmade.insert(name);
    }
    if (scenes.empty()) return (std::cerr << "monkey: the build order lists no scene that exists\n", 2);
    for (auto& u : unmade) std::cout << "monkey: \"" << u << "\" is not made yet and is left out\n";

    const fs::path keep = o.keep.empty() ? game.parent_path() / "monkey-failures" : fs::path(o.keep);
    const fs::path work = fs::temp_directory_path() / ("slime-monkey-" + std::to_string(::getpid()));
    fs::create_directories(work);
    setenv("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1", 0);

    const auto began = std::chrono::steady_clock::now();
    long done = 0;
    int runs = 0, failures = 0;
    for (int k = 0; done < o.frames; ++k) {
        const std::string& scene = scenes[std::size_t(k) % scenes.size()];
        const long frames = std::min(o.run_frames, o.frames - done);
        const unsigned seed = o.seed * 1000003u + unsigned(k);
        std::mt19937 rng(seed);
        const std::string script = monkey::random_script(rng, frames, kFps);
        // Every third run the adverts fail to load, so that the service's retries run too.
        const bool ads_fail = k % 3 == 2;
        const std::string replay = shell_quoted(game.string()) + " --headless --scene " + shell_quoted(scene) +
                                   " --seed " + std::to_string(seed) + (ads_fail ? " --ads fail" : "") +
                                   " --input input.txt";
        std::ofstream(work / "input.txt") << "# the monkey's run " << k << " (seed " << o.seed << "): " << replay << "\n"
                                          << script;
        fs::remove(work / "stderr.txt");
        const double limit = 60 + frames * 0.002;  // a sanitizer frame takes well under 0.1 ms
        std::vector<std::string> args{game.string(), "--headless", "--scene", scene, "--seed", std::to_string(seed),
                                      "--input", (work / "input.txt").string(), "--trace", (work / "trace.jsonl").string()};
        if (ads_fail) args.insert(args.end(), {"--ads", "fail"});
        process::Child child = process::start(args, "/dev/null", work / "stderr.txt");
        bool timed_out = false;
        int status = process::wait(child, std::chrono::steady_clock::now() + std::chrono::milliseconds(long(limit * 1000)),
                                   timed_out);
        ++runs;
        long played = 0;
        std::string fault = judge(status, timed_out, limit, work, unmade, played);
        if (fault.empty() && played == 0) fault = "the run played no frame";
        done += played;
        if (fault.empty()) continue;
        ++failures;
        const fs::path kept = keep / (scene + "-seed" + std::to_string(seed));
        fs::create_directories(kept);
        for (const char* f : {"input.txt", "stderr.txt", "trace.jsonl"})
            if (fs::exists(work / f)) fs::copy_file(work / f, kept / f, fs::copy_options::overwrite_existing);
        std::cerr << "monkey: run " << k << " on \"" << scene << "\" failed: " << fault << "\nmonkey: kept in "
                  << kept.string() << "; replay there with: " << replay << "\n";
        if (!o.keep_going) break;
    }
    fs::remove_all(work);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::cout << "monkey: " << runs << " runs, " << done << " frames over " << scenes.size() << " scenes, " << failures
              << " failed, " << int(seconds) << " s\n";
    return failures == 0 ? 0 : 1;
}
