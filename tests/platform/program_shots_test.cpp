// The program's screenshots, as a tester asks for them on the command line: headless, without
// any display, at moments of a run.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/platform/pictures.hpp"

namespace {

using platform_tests::Pixels;

// Runs a program without a display, its output and errors into `out`; its exit status.
int run_without_display(const std::string& program, const std::string& args, std::string& out,
                        const std::string& environment = "") {
    std::string cmd = "timeout 120 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + environment + " " + program + " " + args + " 2>&1";
    return platform_tests::run_command(cmd, out);
}

int run_slime(const std::string& args, std::string& out) { return run_without_display(std::string(SLIME_BINARY_DIR) + "/slime", args, out); }

TEST(ProgramShots, HeadlessRunWritesEachShotAtItsMoment) {
    std::string early = platform_tests::temp_file("early.png"), late = platform_tests::temp_file("late.png"), out;
    std::filesystem::remove(early);
    std::filesystem::remove(late);
    int status = run_slime("--headless --scene splash --seconds 1.5 --shot 0.2:" + early + " --shot 1.25:" + late, out);
    ASSERT_EQ(status, 0) << out;
    Pixels a = platform_tests::read_png(early), b = platform_tests::read_png(late);
    ASSERT_TRUE(a.ok() && b.ok()) << out;
    EXPECT_EQ(a.width, 1080);
    EXPECT_EQ(a.height, 1920);
    // The play button (at 0, -3.4 on the splash) shows only after a second.
    platform_tests::Rgba play = platform_tests::picture_pixel("play_button", 0.5, 0.5);
    EXPECT_FALSE(platform_tests::near(a.at_canvas(540, 960 - 3.4 * 120), play, 40));
    EXPECT_TRUE(platform_tests::near(b.at_canvas(540, 960 - 3.4 * 120), play, 12));
}

TEST(ProgramShots, GalleryRunsHeadlessWithItsNames) {
    std::string shot = platform_tests::temp_file("gallery.png"), out;
    std::filesystem::remove(shot);
    int status = run_slime("--headless --scene gallery --seconds 0.5 --shot 0.4:" + shot, out);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("label:"), std::string::npos) << out;
    EXPECT_TRUE(platform_tests::read_png(shot).ok());
}

// A photo taken in the play scene is in the gallery when the game is started again.
TEST(ProgramShots, APhotoTakenInPlayIsInTheGalleryAfterARestart) {
    std::filesystem::path photos = platform_tests::temp_file("program_photos");
    std::filesystem::remove_all(photos);
    std::string input = platform_tests::temp_file("take_a_photo.txt"), out;
    std::ofstream(input) << "at 0.5\npress camera\nrelease\nwait 0.5\n";
    ASSERT_EQ(run_slime("--headless --scene \"slime play\" --recipe 2 --colour green --photos " + photos.string() +
                            " --input " + input, out),
              0)
        << out;
    int kept = 0;
    for (auto& e : std::filesystem::directory_iterator(photos)) kept += e.path().extension() == ".png" ? 1 : 0;
    ASSERT_EQ(kept, 1) << out;
    out.clear();
    ASSERT_EQ(run_slime("--headless --scene \"my slimes\" --photos " + photos.string() + " --seconds 0.3 --trace -", out), 0)
        << out;
    EXPECT_NE(out.find(R"("obj":"photo place 2","on":false)"), std::string::npos) << "one photo, on the first card\n" << out;
    EXPECT_EQ(out.find(R"("obj":"photo place 1","on":false)"), std::string::npos) << out;
    EXPECT_EQ(out.find(R"("obj":"no photos yet","on":true)"), std::string::npos) << out;
}

TEST(ProgramShots, ShotThatCannotBeWrittenFailsTheRun) {
    std::string out;
    int status = run_slime("--headless --scene splash --seconds 0.5 --shot 0.1:/nonexistent/dir/x.png", out);
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("/nonexistent/dir/x.png"), std::string::npos) << out;
}

TEST(ProgramShots, WithoutADisplayTheWindowSuggestsTheHeadlessRunner) {
    std::string out;
    // (At most a few frames, should a window open after all.)
    int status = run_slime("--scene splash --frames 5", out);
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("--headless"), std::string::npos) << out;
}

// What the dynamic loader tells of a run of the program (LD_DEBUG=files), with the run's own
// output.
int run_slime_telling_libraries(const std::string& program, const std::string& args, std::string& out) {
    return run_without_display(program, args, out, "LD_DEBUG=files");
}

TEST(ProgramShots, AHeadlessRunLoadsSdlOnlyWhenItShoots) {
    const std::string program = std::string(SLIME_BINARY_DIR) + "/slime";
    std::string out;
    ASSERT_EQ(run_slime_telling_libraries(program, "--headless --scene splash --seconds 0.1", out), 0) << out;
    EXPECT_EQ(out.find("libSDL2"), std::string::npos) << "a run without shots loaded SDL:\n" << out;
    EXPECT_EQ(out.find("libslime_sdl"), std::string::npos);

    std::string shot = platform_tests::temp_file("with_sdl.png");
    std::filesystem::remove(shot);
    out.clear();
    ASSERT_EQ(run_slime_telling_libraries(program, "--headless --scene splash --seconds 0.1 --shot 0:" + shot, out), 0) << out;
    EXPECT_NE(out.find("libslime_sdl"), std::string::npos);
    EXPECT_TRUE(platform_tests::read_png(shot).ok());
}

TEST(ProgramShots, WithoutItsWindowModuleTheProgramSaysWhatIsMissing) {
    // The program alone in a folder: it plays headless, and a shot or a window names the module.
    std::filesystem::path dir = std::filesystem::path(platform_tests::temp_file("alone"));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::string(SLIME_BINARY_DIR) + "/slime", dir / "slime");
    std::string program = (dir / "slime").string(), assets = " --assets " + platform_tests::asset_dir(), out;
    EXPECT_EQ(run_slime_telling_libraries(program, "--headless --scene splash --seconds 0.1" + assets, out), 0) << out;
    out.clear();
    EXPECT_EQ(run_slime_telling_libraries(program, "--headless --scene splash --seconds 0.1 --shot 0:" + (dir / "x.png").string() + assets, out), 1);
    EXPECT_NE(out.find("libslime_sdl.so, which cannot be loaded"), std::string::npos) << out;
    out.clear();
    EXPECT_EQ(run_slime_telling_libraries(program, "--frames 1" + assets, out), 1);
    EXPECT_NE(out.find("libslime_sdl.so, which cannot be loaded"), std::string::npos) << out;
    // A photo is not taken, and the game plays on to the recipe list.
    out.clear();
    std::string play = " --scene \"slime play\" --input " + std::string(SLIME_SOURCE_DIR) + "/tests/playthroughs/play.txt";
    EXPECT_EQ(run_slime_telling_libraries(program, "--headless --trace -" + play + " --photos " + (dir / "photos").string() + assets, out), 0)
        << out;
    EXPECT_NE(out.find("the photo cannot be taken: the window, the screenshots and the photos need"), std::string::npos) << out;
    EXPECT_NE(out.find("\"ev\":\"scene\",\"name\":\"selection\""), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(dir / "photos"));
}

}  // namespace
