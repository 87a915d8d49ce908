// The program as a player or a test script uses it: pointer-command scripts, the headless run,
// its exit status and trace, and the scene checker on the real build and on a broken copy.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/headless_runner.hpp"
#include "app/input_script.hpp"
#include "tests/support/game_harness.hpp"

namespace fs = std::filesystem;
using app::Command;

namespace {

// ---- input scripts

TEST(InputScript, ReadsEveryCommand) {
    std::string error;
    auto s = app::parse_input_script(R"(# a comment line
at 1.2
press play_button   # trailing comment
press "glue drag"
press 1.5 -2
drag "glue drag" 0.5
drag 0 3.25
press screen 540 960.5
drag screen 0 1920 2
wait 0.25
release
until scene "main menu" 6
until active hand-wash-press
pause
resume
ad close
back
)",
                                     error);
    // An assertion rather than an expectation, because the next line dereferences the result.
    ASSERT_TRUE(s) << error;
    const auto& c = s->commands;
    ASSERT_EQ(c.size(), 16u);
    EXPECT_EQ(c[15].kind, Command::Kind::back);
    EXPECT_EQ(c[0].kind, Command::Kind::at);
    EXPECT_EQ(c[0].seconds, 1.2);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].name, "play_button");
    EXPECT_EQ(c[2].name, "glue drag");
    EXPECT_TRUE(c[3].has_point);
    EXPECT_EQ(c[3].x, 1.5f);
    EXPECT_EQ(c[3].y, -2.0f);
    EXPECT_EQ(c[4].kind, Command::Kind::drag);
    EXPECT_EQ(c[4].name, "glue drag");
    // After a name, a number is the drag's duration. Two bare numbers, as in "drag 0 3.25" below,
    // are read as a point in the world and leave the duration at 0.
    EXPECT_EQ(c[4].seconds, 0.5);
    EXPECT_TRUE(c[5].has_point);
    EXPECT_FALSE(c[5].on_screen);
    EXPECT_EQ(c[5].seconds, 0);
    EXPECT_TRUE(c[6].on_screen);
    EXPECT_EQ(c[6].x, 540.0f);
    EXPECT_EQ(c[6].y, 960.5f);
    EXPECT_EQ(c[7].kind, Command::Kind::drag);
    EXPECT_TRUE(c[7].on_screen);
    EXPECT_EQ(c[7].y, 1920.0f);
    // With the word screen the first two numbers are the point and the third is the duration:
    // "drag screen 0 1920 2" goes to (0, 1920) in 2 s.
    EXPECT_EQ(c[7].seconds, 2);
    EXPECT_EQ(c[10].kind, Command::Kind::until_scene);
    EXPECT_EQ(c[10].name, "main menu");
    EXPECT_EQ(c[10].seconds, 6);
    // The script gives no limit for this wait, so the parser fills in 30 s. The scene wait above
    // carries its own limit of 6.
    EXPECT_EQ(c[11].seconds, 30);
    EXPECT_EQ(c[13].kind, Command::Kind::resume);
    EXPECT_EQ(c[14].kind, Command::Kind::ad_close);
}

// One faulty script line and a fragment of the message it must produce; the fragment is searched
// for inside the message, so the wording around it may change.
struct BadLine {
    const char* text;
    const char* error;
};

class BadInputScript : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadInputScript, IsRefusedNamingTheLine) {
    std::string error;
    auto s = app::parse_input_script(std::string("at 0\n") + GetParam().text + "\n", error);
    EXPECT_FALSE(s);
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// The cases cover unknown words, missing or surplus arguments, an unclosed quote and numbers out
// of bounds. Coordinates must fit a float, whose largest value is about 3.4e38, so 1e39 and -4e38
// are refused. Times count towards a total of 3600 s, whichever command carries them: at, wait,
// drag or until.
INSTANTIATE_TEST_SUITE_P(Lines, BadInputScript,
                         ::testing::Values(BadLine{"jump 3", "unknown command \"jump\""},
                                           BadLine{"at soon", "at takes one number"}, BadLine{"wait -1", "wait takes"},
                                           BadLine{"press", "press takes"}, BadLine{"press \"glue drag", "not closed"},
                                           BadLine{"release now", "release takes nothing more"},
                                           BadLine{"until dawn x", "until is"},
                                           BadLine{"drag a b c d", "drag takes"},
                                           BadLine{"ad open", "the advert command is \"ad close\""},
                                           BadLine{"drag 1e39 1e39", "beyond the range of the game's numbers"},
                                           BadLine{"press 0 -4e38", "beyond the range of the game's numbers"},
                                           BadLine{"press screen 1e39 0", "beyond the range of the game's numbers"},
                                           BadLine{"press screen 5", "press takes"},
                                           BadLine{"at 1e15", "would run past 3600 s of game time"},
                                           BadLine{"wait 1e300", "would run past 3600 s"},
                                           BadLine{"drag box 3601", "would run past 3600 s"},
                                           BadLine{"until scene X 1e300", "would run past 3600 s"}),
                         [](const auto& info) { return "case_" + std::to_string(info.index); });

// Waits that add up past the bound are refused at the line that passes it.
TEST(InputScript, EndsWithinAnHourEvenIfEveryWaitRunsToItsLimit) {
    std::string error;
    // The bound is inclusive and "at" is an absolute time: 3000 + 500 + 99.5 gives 3599.5, and "at
    // 3600" then moves the total to exactly 3600, which is accepted.
    EXPECT_TRUE(app::parse_input_script("at 3000\nwait 500\ndrag 1 1 99.5\nat 3600\n", error)) << error;
    EXPECT_FALSE(app::parse_input_script("at 3000\nwait 500\nuntil active box 101\nat 10\n", error));
    EXPECT_EQ(error.rfind("line 3: the script would run past 3600 s", 0), 0u) << error;
    // These values still fit a float, so the parser takes them; whether a point lies on the screen
    // is left to the runner, which refuses 3e38 in the failure cases below.
    EXPECT_TRUE(app::parse_input_script("press 3.4e38 -3.4e38\n", error)) << error;
}

// ---- the runner, in process

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The camera's size 8 is half the visible height, and on a 1080 x 1920 screen half the
        // width is 4.5. So "box" at the origin can be pressed, while "offscreen" at x = 9 is
        // active but out of view. The loading script on "go" moves to "next" at about 3.5 s; a
        // test that needs the objects of "t" has to finish before that.
        g.add_scene("t", R"({"objects": [
          {"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 8}},
          {"name": "box", "collider": {"size": [1, 1]}, "audio": [{"id": "tap", "clip": "x"}]},
          {"name": "hidden", "active": false, "collider": {"size": [1, 1]}},
          {"name": "offscreen", "position": [9, 0, 0], "collider": {"size": [1, 1]}},
          {"name": "go", "scripts": [{"class": "loadingbar_for_mainPage", "fields": {"logo_sound": null, "SceneName": "next"}}]}
        ]})");
        // The loading script needs a scene to go to; an empty one is enough to see the change by
        // its name.
        g.add_scene("next", R"({"objects": []})");
        g.load("t");
    }
    // Parses the script, plays it on the fixture's runtime and returns the exit status; `seconds`
    // is the time to go on after the last command. A new runner is made for each call but the
    // runtime stays, so a second call carries on with the same game time, scene and held pointer.
    int run(const std::string& script, double seconds = 0) {
        std::string error;
        auto parsed = app::parse_input_script(script, error);
        EXPECT_TRUE(parsed) << error;
        app::Options o;
        o.seconds = seconds;
        app::HeadlessRunner runner(g.rt, o, std::move(*parsed));
        int status = runner.run();
        // Copied out because the runner is gone when the call returns.
        message = runner.error();
        return status;
    }
    testing_support::GameHarness g;
    std::string message;
};

TEST_F(RunnerTest, RunsUntilTheInputHasRunOutAndThenTheExtraSeconds) {
    EXPECT_EQ(run("at 1\n", 0.5), 0);
    EXPECT_NEAR(g.rt.time(), 1.5, 1e-9);
}

TEST_F(RunnerTest, UntilSceneWaitsForTheLoad) {
    // The scene loads at 3.5 s, inside the 5 s limit, so the wait ends by the load and not by its
    // timeout.
    EXPECT_EQ(run("until scene next 5\n"), 0) << message;
    EXPECT_EQ(g.rt.scene_name(), "next");
    EXPECT_NEAR(g.time_of("scene", "name", "next"), 3.5, 1.0 / 60 + 1e-9);
}

struct FailCase {
    const char* script;
    const char* message;
};

// Takes the scene and run() from RunnerTest and adds the parameter, so the failures are tried on
// the same objects as the successful runs.
class RunnerFailures : public RunnerTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(RunnerFailures, StopWithStatusOneNamingTheInputLine) {
    EXPECT_EQ(run(GetParam().script), 1);
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Commands, RunnerFailures,
                         ::testing::Values(FailCase{"wait 0.1\npress nobody\n", "input line 2: no object named \"nobody\""},
                                           FailCase{"press hidden\n", "input line 1: \"hidden\" is not active"},
                                           FailCase{"until active hidden 0.5\n", "did not become active within"},
                                           FailCase{"until scene elsewhere 1\n", "was not loaded within"},
                                           FailCase{"press 0 20\n", "input line 1: the point is off the screen"},
                                           FailCase{"press offscreen\n", "input line 1: \"offscreen\" is off the screen"},
                                           FailCase{"press 3e38 0\n", "input line 1: the point is off any screen"},
                                           FailCase{"press screen 1081 5\n", "the point is off the screen (1080 x 1920"}),
                         [](const auto& info) { return "case_" + std::to_string(info.index); });

// A game that closes itself (the back key on its first screen) ends the run there.
TEST_F(RunnerTest, ARunEndsWhenTheGameClosesItself) {
    g.add_scene("closing", R"({"objects": [{"name": "back key", "scripts": [{"class": "back_key",
      "fields": {"SceneName": "", "dialogs": [], "busy": []}}]}]})");
    g.load("closing");
    EXPECT_EQ(run("at 0.5\nback\nwait 5\n"), 0) << message;
    EXPECT_TRUE(g.rt.quit_requested());
    // The wait of 5 s would take the run to 5.5 s. A time under 1 s shows that the remaining
    // commands were dropped, and the status 0 above that this counts as a normal end.
    EXPECT_LT(g.rt.time(), 1.0);
}

// A screen point is in canvas pixels, whatever the camera: the middle of the screen is where the
// camera looks.
TEST_F(RunnerTest, ScreenPointsAreCanvasPixels) {
    EXPECT_EQ(run("press screen 540 960\n"), 0) << message;
    engine::Vec3 w = g.rt.screen_to_world({g.rt.pointer_position().x, g.rt.pointer_position().y, 0});
    EXPECT_NEAR(w.x, 0.0f, 1e-5f);
    EXPECT_NEAR(w.y, 0.0f, 1e-5f);
    // This drag has no press of its own: it moves the pointer still held from the run before. It
    // ends on a corner, so the edge values 1080 and 0 count as on the screen.
    EXPECT_EQ(run("drag screen 1080 0 0.5\n"), 0) << message;
    EXPECT_EQ(g.rt.pointer_position().x, 1080.0f);
    EXPECT_EQ(g.rt.pointer_position().y, 0.0f);
}

TEST_F(RunnerTest, WhilePausedTheGameTimeStands) {
    // The pause stops the game's clock but not the run's. If waits were counted in game time,
    // "wait 2" could not end and "resume" would not be reached.
    EXPECT_EQ(run("at 0.5\npause\nwait 2\nresume\nwait 0.5\n"), 0);
    EXPECT_NEAR(g.rt.time(), 1.0, 1.0 / 60 + 1e-9);  // 3 s of run, 2 of them in the background
}

TEST_F(RunnerTest, ADragMovesThePointerOneStepAFrame) {
    EXPECT_EQ(run("press box\ndrag 2 0 0.5\n"), 0);
    // Pressed at the box's centre, then 30 steps to world x = 2.
    engine::Vec3 w = g.rt.screen_to_world({g.rt.pointer_position().x, g.rt.pointer_position().y, 0});
    EXPECT_NEAR(w.x, 2.0f, 1e-4f);
    // The script has no release, and the end of the input does not add one, so the pointer stays
    // down.
    EXPECT_TRUE(g.rt.pointer_held());
    // The press and the first step come before frame 0, the last step before frame 29.
    EXPECT_NEAR(g.rt.time(), 29.0 / 60, 1e-9);
}

// ---- the runner with the simulated adverts

class RunnerAdverts : public ::testing::Test {
protected:
    // Two boxes: one low in the banner's strip at the bottom, one in the middle; and, when `bar`,
    // the loading screen at a recipe's end, whose break at 3.5 s has the interstitial.
    void start(bool bar) {
        // An interstitial left alone closes itself after 5 s. The tests with the bar rely on this
        // length: one opened at 3.5 s would last until about 8.5 s, beyond the end of either
        // script.
        g.use_adverts({.fill = ads::AdFill::fill, .latency = 0.1, .show_seconds = 5, .closes_itself = true});
        // The advertising scripts sit in this scene, so the adverts run without passing through
        // the splash. The "low" box is centred 0.4 units above the bottom edge at y = -8, where
        // the banner will lie, and "middle" stays clear of it.
        g.add_scene("t", std::string(R"({"objects": [
          {"name": "advertising", "scripts": [{"class": "AdsMasterIds"}, {"class": "AdsMaster"}]},
          {"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 8}},
          {"name": "low", "position": [0, -7.6, 0], "collider": {"size": [1, 0.5]}},
          {"name": "middle", "collider": {"size": [1, 1]}})") +
                              (bar ? R"(, {"name": "go", "scripts": [{"class": "loadingbar_for_scene_1", "fields": {"logo_sound": null, "SceneName": "next"}}]})" : "") +
                              "]}");
        g.add_scene("next", R"({"objects": []})");
        g.load("t");
    }
    int run(const std::string& script) {
        std::string error;
        auto parsed = app::parse_input_script(script, error);
        EXPECT_TRUE(parsed) << error;
        // Unlike the run() of RunnerTest, this one hands the runner the advert host, so that the
        // script's commands and the simulated adverts meet.
        app::HeadlessRunner runner(g.rt, app::Options{}, std::move(*parsed), {}, &g.advert_host());
        int status = runner.run();
        message = runner.error();
        return status;
    }
    testing_support::GameHarness g;
    std::string message;
};

TEST_F(RunnerAdverts, AdCloseEndsTheFullScreenAdvertBeforeItsTimeAndTheGameGoesOn) {
    start(true);
    // The run lasts 4.5 s and the advert takes 0.5 s of it, which leaves 4.0 s of game. Had "ad
    // close" done nothing, the game would still stand at 3.5 s.
    EXPECT_EQ(run("at 4.0\nad close\nwait 0.5\n"), 0) << message;
    // The interstitial covered the game from 3.5 s to 4.0 s of the run.
    EXPECT_NEAR(g.rt.time(), 4.0, 2.0 / 60 + 1e-9);
    EXPECT_NE(g.trace.find("ad", "op", "closed"), nullptr);
}

TEST_F(RunnerAdverts, WhileAFullScreenAdvertShowsTheGameTimeStands) {
    start(true);
    // The time in "at" is the run's, not the game's: the script reaches 6.0 s although the game
    // has stopped at 3.5 s under the advert.
    EXPECT_EQ(run("at 6.0\n"), 0) << message;
    EXPECT_NEAR(g.rt.time(), 3.5, 1.0 / 60 + 1e-9);
}

TEST_F(RunnerAdverts, AdCloseWithoutAFullScreenAdvertFails) {
    // Without the bar no interstitial is asked for, so at 0.5 s there is nothing for the command
    // to close, and the run fails instead of passing over it.
    start(false);
    EXPECT_EQ(run("wait 0.5\nad close\n"), 1);
    EXPECT_NE(message.find("input line 2: no full-screen advert shows"), std::string::npos) << message;
}

// A finger there would press the banner: a playthrough cannot press through an advert.
TEST_F(RunnerAdverts, APressWhereTheBannerShowsFails) {
    start(false);
    // The banner is asked for at 2 s and comes 0.1 s later.
    EXPECT_EQ(run("at 2.0\npress low\nrelease\nat 2.5\npress middle\nrelease\npress low\n"), 1);
    EXPECT_NE(message.find("input line 7: the test advert (banner) covers that point"), std::string::npos) << message;
}

// ---- the program itself

std::string binary() { return std::string(SLIME_BINARY_DIR) + "/slime"; }

// The exit status, or -1 if the program could not be started or did not exit normally, and the
// output with standard error mixed in.
struct Output {
    int status;
    std::string out;
};

// A run that takes longer than `limit` seconds is stopped and fails.
Output run_program(const std::string& args, int limit = 0) {
    // The line goes through a shell, so callers must quote arguments that hold spaces. Standard
    // error is joined to the output because the tests look for error messages there. A limit of 0
    // leaves out the timeout command.
    std::string cmd = (limit > 0 ? "timeout -s KILL " + std::to_string(limit) + " " : "") + binary() + " " + args + " 2>&1";
    Output r{-1, {}};
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    // The output is read to its end before pclose waits for the program; otherwise one that writes
    // more than the pipe holds would block.
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    int st = ::pclose(p);
    // A process ended by a signal has no exit status of its own; -1 keeps it apart from the 0, 1
    // and 2 the tests expect.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

TEST(Program, SplashPlaythroughShowsTheStartUpInTheTrace) {
    // "--trace -" sends the trace to standard output, where the search below can find it. The
    // lines are matched character for character, so a change in key order or number format breaks
    // the test. At 60 frames a second, t = 1.200 is frame 72.
    auto r = run_program("--headless --input " + std::string(SLIME_SOURCE_DIR) + "/tests/playthroughs/splash.txt --trace -");
    EXPECT_EQ(r.status, 0) << r.out;
    for (const char* line : {R"({"t":0.500,"f":30,"ev":"sound","src":"splash/logo","op":"play"})",
                             R"({"t":1.000,"f":60,"ev":"active","obj":"play_button","on":true})",
                             R"({"t":1.200,"f":72,"ev":"sound","src":"play_button/click","op":"play"})",
                             R"({"t":1.200,"f":72,"ev":"active","obj":"loading bar","on":true})"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\nin:\n" << r.out;
}

TEST(Program, BadUsageExitsWithTwo) {
    EXPECT_EQ(run_program("--fps zero").status, 2);
    // A scene name that does not exist is bad usage and gives 2; a scene that exists but cannot be
    // loaded gives 1, as a later test checks.
    EXPECT_EQ(run_program("--headless --scene \"no such scene\"").status, 2);
    EXPECT_EQ(run_program("--headless --input /nonexistent/input.txt").status, 2);
    EXPECT_EQ(run_program("--headless --ads sometimes").status, 2);
    EXPECT_EQ(run_program("--headless --network maybe").status, 2);
    EXPECT_EQ(run_program("--headless --memory lots").status, 2);
    EXPECT_EQ(run_program("--help").status, 0);
}

// An input script that is not a file, or a run that would never end, is refused at once.
TEST(Program, InputThatCouldHangTheRunIsRefused) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folders; the removal that follows clears what an earlier process with the same id may have
    // left.
    fs::path dir = fs::temp_directory_path() / ("slime-hang-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Opening a named pipe for reading normally blocks until something opens it for writing, and
    // nothing here does. The program therefore has to look at the kind of file before it opens it.
    ASSERT_EQ(::mkfifo((dir / "pipe.txt").c_str(), 0644), 0);
    std::ofstream(dir / "forever.txt") << "press 1 1\nwait 1e300\n";
    struct Case {
        std::string args, said;
    };
    const Case cases[] = {
        {"--input " + (dir / "pipe.txt").string(), "it is a named pipe, not a file"},
        {"--input " + dir.string(), "it is a folder, not a file"},
        {"--input " + (dir / "forever.txt").string(), "line 2: the script would run past 3600 s"},
        {"--seconds 1e300", "--seconds takes a number of seconds up to 3600"},
    };
    for (const Case& c : cases) {
        // The limit of 20 s turns a hang into a failed case, since a killed run does not give the
        // status 2 asked for below.
        auto r = run_program("--headless " + c.args, 20);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.said), std::string::npos) << c.args << "\n" << r.out;
    }
    fs::remove_all(dir);
}

// A scene file with a number beyond any range is one fault among the others: the checker goes on
// to the end and says so, instead of aborting.
TEST(Program, SceneCheckerReportsANumberBeyondRangeAndGoesOn) {
    fs::path copy = fs::temp_directory_path() / ("slime-overflow-" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(fs::path(SLIME_BINARY_DIR) / "assets", copy, fs::copy_options::recursive);
    // The largest double is about 1.8e308, so 1e400 makes the JSON library throw while parsing.
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // checker reads it.
    std::ofstream(copy / "scenes" / "zz overflow.json") << R"({"objects":[{"name":"a","position":[1e400,0]}]})";
    auto r = run_program("--check-scenes --assets " + copy.string(), 60);
    fs::remove_all(copy);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("zz overflow.json: malformed JSON: [json.exception.out_of_range.406] number overflow"),
              std::string::npos)
        << r.out;
    // The rest of the copy is the build's own scenes, so the one fault counted is the file added
    // here. Reaching this summary shows that the checker went on after the exception.
    EXPECT_NE(r.out.find(" scenes checked, 1 fault"), std::string::npos) << r.out;
}

TEST(Program, ASceneThatCannotBeLoadedExitsWithOneInTheWindowAndHeadless) {
    fs::path copy = fs::temp_directory_path() / ("slime-unloadable-" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::create_directories(copy);
    fs::copy(fs::path(SLIME_BINARY_DIR) / "assets" / "scenes", copy / "scenes", fs::copy_options::recursive);
    // The JSON is well formed and the scene is found by name; the fault appears when the script's
    // class is looked up, which is what separates this status 1 from the status 2 of bad usage.
    std::ofstream(copy / "scenes" / "broken.json") << R"({"objects": [{"name": "a", "scripts": [{"class": "no_such_class"}]}]})";
    auto headless = run_program("--headless --scene broken --assets " + copy.string());
    // The window's run stops before it opens a window, so this needs no display.
    auto window = run_program("--scene broken --frames 1 --assets " + copy.string());
    fs::remove_all(copy);
    EXPECT_EQ(headless.status, 1) << headless.out;
    EXPECT_EQ(window.status, 1) << window.out;
    EXPECT_NE(window.out.find("unknown script class"), std::string::npos) << window.out;
}

TEST(Program, SceneCheckerPassesOnTheBuildAndNamesTheFaultOfABrokenCopy) {
    auto good = run_program("--check-scenes");
    EXPECT_EQ(good.status, 0) << good.out;
    // The space before the 0 matters: without it, "10 faults" would match too.
    EXPECT_NE(good.out.find(" 0 faults"), std::string::npos) << good.out;

    fs::path copy = fs::temp_directory_path() / ("slime-broken-" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(fs::path(SLIME_BINARY_DIR) / "assets", copy, fs::copy_options::recursive);
    fs::path splash = copy / "scenes" / "splash.json";
    std::stringstream text;
    text << std::ifstream(splash).rdbuf();
    std::string broken = text.str();
    auto at = broken.find("\"LoadingBar\": \"loading bar\"");
    // Replacing at npos would throw, so the test stops here with a plain failure if the splash
    // scene no longer holds this text.
    ASSERT_NE(at, std::string::npos);
    // 27 is the length of the text searched for, quotes included: 12 for the key, 2 for the colon
    // and space, 13 for the value. One letter changes and the JSON stays valid, so the fault to be
    // found is a name that refers to no object, not a parse error.
    broken.replace(at, 27, "\"LoadingBar\": \"loading bat\"");
    std::ofstream(splash) << broken;

    auto bad = run_program("--check-scenes --assets " + copy.string());
    fs::remove_all(copy);
    EXPECT_EQ(bad.status, 1);
    // The message has to lead to the place: file, object, script, field and the name that was not
    // found.
    EXPECT_NE(bad.out.find("splash.json: object \"play_button\": script load_selection: field \"LoadingBar\": "
                           "no object named \"loading bat\""),
              std::string::npos)
        << bad.out;
}

}  // namespace
