// Meshes and the child's photos on the screen: a mesh lands where its object and corners say,
// among the sprites by its order, tinted and textured; a mesh that is not whole triangles is told
// once and left out; a photo file shows in a user-interface image, a missing one is told once;
// and the camera photographs the scene's part of the canvas without the user interface.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/game_object.hpp"
#include "platform/draw_list.hpp"
#include "platform/effects.hpp"
#include "platform/photo_folder.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/canvas.hpp"
#include "tests/platform/pictures.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/nearly_full_disk.hpp"

namespace {

using platform_tests::built_assets;
using platform_tests::describe;
using platform_tests::near;
using platform_tests::Pixels;
using platform_tests::Rgba;

// A camera of size 8 shows 8 units above and below its middle: 1920 / 16 = 120 canvas pixels a
// unit, the scale behind the positions checked below.
const char* kCamera = R"({"name": "cam", "position": [0, 0, -10], "camera": {"size": 8}})";

// A square of 2 x 2 world units round its object, in one colour.
void square(engine::Mesh& m, engine::Color colour) {
    // Each corner is a position, a place in the picture and a colour. Positions grow upwards but
    // the picture's v grows downwards, so the lower corners have v = 1 and the upper ones v = 0.
    m.vertices = {{{-1, -1}, {0, 1}, colour}, {{1, -1}, {1, 1}, colour}, {{1, 1}, {1, 0}, colour}, {{-1, 1}, {0, 0}, colour}};
    // Two triangles sharing the diagonal from corner 0 to corner 2, both running counterclockwise.
    m.indices = {0, 1, 2, 0, 2, 3};
}

// A loaded scene of the camera and the given objects. No frame has run yet, so a test can fill in
// meshes or photo files first.
struct Scene {
    testing_support::GameHarness g;
    explicit Scene(const std::string& objects) {
        // The comma after the camera is written in any case, so `objects` needs at least one
        // object for the JSON to be valid.
        g.add_scene("t", std::string(R"({"objects": [)") + kCamera + "," + objects + "]}");
        g.load("t");
    }
    // Runs one more game frame, writes a PNG and reads it back. A failed write does not end the
    // test here, so callers check ok() before they look at pixels.
    Pixels shot(const std::string& name) {
        platform::HeadlessShooter shooter(g.rt, built_assets());
        g.frame();
        std::string file = platform_tests::temp_file(name), error;
        EXPECT_TRUE(shooter.write(file, error)) << error;
        return platform_tests::read_png(file);
    }
};

TEST(Meshes, LandWhereTheirObjectAndCornersSayAmongTheSpritesByOrder) {
    Scene s(R"({"name": "behind", "sprite": {"image": "white_overlay", "color": [0, 0, 1, 1], "order": 0}},
               {"name": "square", "position": [1, 2, 0], "scale": [1.5, 1, 1], "mesh": {"order": 5}},
               {"name": "in front", "position": [3, 0, 0], "sprite": {"image": "plate", "order": 9}})");
    square(s.g.obj("square").mesh(), {1, 0, 0, 1});
    s.g.frame();
    platform::FrameBuilder builder(built_assets());
    const auto& list = builder.build(s.g.rt, platform::EffectClocks::of(s.g.rt));
    // Orders 0, 5 and 9 put the sheet first, the square second and the plate last, so index 1
    // below is the square.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].object->name(), "square");
    ASSERT_TRUE(list[1].mesh);
    // A mesh that names no image carries -1 and is drawn in its corners' colours alone.
    EXPECT_EQ(list[1].picture, -1);
    ASSERT_EQ(list[1].points, 4);
    ASSERT_EQ(list[1].indices, 6);
    // 120 canvas pixels a unit, the camera's middle at (540, 960).
    const platform::MeshPoint& corner = builder.mesh_points()[std::size_t(list[1].first_point)];
    // The first corner, (-1, -1), is scaled by (1.5, 1) and then moved by (1, 2), which gives
    // (-0.5, 1) in the world and (480, 1080) on the canvas.
    EXPECT_FLOAT_EQ(corner.x, 540 + (1 - 1.5f) * 120);
    EXPECT_FLOAT_EQ(corner.y, 960 + (2 - 1) * 120);
    EXPECT_EQ(corner.r, 255);
    EXPECT_EQ(corner.b, 0);

    Pixels shot = s.shot("mesh.png");
    ASSERT_TRUE(shot.ok());
    // The square reaches from 480 to 840 across and from 1080 to 1320 up, so (660, 1200) is its
    // middle. The next point, at x = 840, lies just at its right edge, where the blue sheet shows
    // again.
    EXPECT_EQ(shot.at_canvas(540 + 120, 960 + 240), (Rgba{255, 0, 0, 255})) << "inside the square";
    EXPECT_EQ(shot.at_canvas(540 + 300, 960 + 240), (Rgba{0, 0, 255, 255})) << "beside it";
}

TEST(Meshes, TakeTheirPictureTintedByTheirCorners) {
    Scene s(R"({"name": "square", "mesh": {"image": "white_overlay"}})");
    // The picture is white, so multiplying it by green corners has to give green.
    square(s.g.obj("square").mesh(), {0, 1, 0, 1});
    Pixels shot = s.shot("textured.png");
    ASSERT_TRUE(shot.ok());
    Rgba c = shot.at_canvas(540, 960);
    EXPECT_TRUE(near(c, {0, 255, 0, 255}, 2)) << describe(c);
}

struct BadMesh {
    const char* name;
    std::vector<engine::MeshVertex> corners;
    std::vector<std::uint32_t> triangles;
};

// Every case breaks one rule of a mesh and goes through the same test.
class MeshFaults : public ::testing::TestWithParam<BadMesh> {};

TEST_P(MeshFaults, AreToldOnceAndTheMeshIsLeftOut) {
    // The plate is there to show that a broken mesh costs only itself and the rest of the frame is
    // still listed.
    Scene s(R"({"name": "broken", "mesh": {"order": 1}}, {"name": "fine", "sprite": "plate"})");
    engine::Mesh& m = s.g.obj("broken").mesh();
    m.vertices = GetParam().corners;
    m.indices = GetParam().triangles;
    s.g.frame();
    std::vector<std::string> heard;
    platform::FrameBuilder builder(built_assets(), [&](const std::string& msg) { heard.push_back(msg); });
    // The same builder goes over the broken mesh twice. The message is counted after both builds,
    // and the list checked is that of the second.
    builder.build(s.g.rt, platform::EffectClocks::of(s.g.rt));
    const auto& list = builder.build(s.g.rt, platform::EffectClocks::of(s.g.rt));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].object->name(), "fine");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NE(heard[0].find("\"broken\""), std::string::npos) << heard[0];
}

const engine::Color kWhite{1, 1, 1, 1};
// The corners are the same in all three cases but for one NaN. Index 3 points past the corners 0
// to 2; four indices make one triangle and a leftover; the NaN comes with indices that are in
// order, so the corner alone is at fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeshFaults,
    ::testing::Values(BadMesh{"ACornerItLacks", {{{0, 0}, {0, 0}, kWhite}, {{1, 0}, {1, 0}, kWhite}, {{0, 1}, {0, 1}, kWhite}}, {0, 1, 3}},
                      BadMesh{"NotWholeTriangles", {{{0, 0}, {0, 0}, kWhite}, {{1, 0}, {1, 0}, kWhite}, {{0, 1}, {0, 1}, kWhite}}, {0, 1, 2, 0}},
                      BadMesh{"ACornerThatIsNotANumber",
                              {{{0, 0}, {0, 0}, kWhite}, {{NAN, 0}, {1, 0}, kWhite}, {{0, 1}, {0, 1}, kWhite}}, {0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// Looks at the mesh as the loader left it: no frame runs, and "enabled": false shows that a value
// other than the usual one is taken from the file.
TEST(Meshes, AreReadFromTheSceneFileWithTheirPictureAndOrder) {
    testing_support::GameHarness g;
    g.add_scene("t", R"({"objects": [{"name": "m", "mesh": {"image": "plate", "order": 7, "enabled": false}}]})");
    g.load("t");
    engine::Mesh* m = g.obj("m").find_mesh();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->image, "plate");
    EXPECT_EQ(m->sorting_order, 7);
    EXPECT_FALSE(m->enabled);
}

// A PNG of one colour, w x h, as the camera would write it.
std::string photo_file(const std::string& name, int w, int h, Rgba colour) {
    std::string file = platform_tests::temp_file(name);
    platform::sdl::SurfaceHandle s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, Uint8(colour.r), Uint8(colour.g), Uint8(colour.b), Uint8(colour.a)));
    EXPECT_EQ(IMG_SavePNG(s.get(), file.c_str()), 0);
    return file;
}

// A photo of the child's own shows in a user-interface image; one that is not there is told once.
TEST(Photos, ShowInAnImageAndAMissingOneIsToldOnce) {
    // The photo: a small all-red PNG.
    std::string red_file = photo_file("red.png", 720, 720, {255, 0, 0, 255}), error;
    Scene s(R"({"name": "back", "sprite": {"image": "white_overlay", "color": [0, 0, 1, 1]}},
               {"name": "photo", "position": [300, 400], "ui": {"size": [200, 200]}, "image": {"sprite": ""}},
               {"name": "lost", "position": [800, 400], "ui": {"size": [200, 200]}, "image": {"sprite": ""}})");
    s.g.obj("photo").image().file = red_file;
    s.g.obj("lost").image().file = platform_tests::temp_file("no_such_photo.png");
    std::vector<std::string> heard;
    platform::HeadlessShooter shooter(s.g.rt, built_assets(), [&](const std::string& m) { heard.push_back(m); });
    s.g.frame();
    std::string file = platform_tests::temp_file("photo_shown.png");
    ASSERT_TRUE(shooter.write(file, error)) << error;
    ASSERT_TRUE(shooter.write(file, error)) << error;
    Pixels shot = platform_tests::read_png(file);
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(shot.at_canvas(300, 400), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(shot.at_canvas(800, 400), (Rgba{0, 0, 255, 255}));
    ASSERT_EQ(heard.size(), 1u) << "told once, however often it is drawn";
    EXPECT_NE(heard[0].find("no_such_photo.png"), std::string::npos) << heard[0];
}

// The window's canvas drawing a scene offscreen at the canvas's own size (one output pixel a
// canvas pixel).
struct Canvas {
    platform::sdl::SurfaceHandle surface{SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32)};
    platform::sdl::RendererHandle renderer{SDL_CreateSoftwareRenderer(surface.get())};
    std::vector<std::string> heard;
    platform::sdl::Canvas canvas{renderer.get(), built_assets(), [this](const std::string& m) { heard.push_back(m); }};
    platform::FrameBuilder builder{built_assets()};
    void draw(Scene& s) {
        s.g.frame();
        builder.build(s.g.rt, platform::EffectClocks::of(s.g.rt));
        canvas.draw(builder, platform::sdl::Layout::fit(1080, 1920, {1080, 1920}));
    }
};

// A page of the gallery holds its photos at the size of their cards, not the camera's 720 pixels;
// the photo opened over the screen is read again, as large as the file has it.
TEST(Photos, AreHeldAtTheSizeTheyAreShown) {
    std::string file = photo_file("shown_size.png", 720, 720, {0, 128, 255, 255});
    Scene s(R"({"name": "photo", "position": [300, 400], "ui": {"size": [262, 262]}, "image": {"sprite": ""}})");
    s.g.obj("photo").image().file = file;
    Canvas c;
    c.draw(s);
    int w = 0, h = 0;
    ASSERT_TRUE(c.canvas.holds_photo(file, w, h));
    EXPECT_EQ(w, 262);
    EXPECT_EQ(h, 262);
    s.g.obj("photo").ui().size = {900, 900};
    c.draw(s);
    ASSERT_TRUE(c.canvas.holds_photo(file, w, h));
    EXPECT_EQ(w, 720) << "never larger than the file";
    s.g.obj("photo").ui().size = {262, 262};
    c.draw(s);
    ASSERT_TRUE(c.canvas.holds_photo(file, w, h));
    EXPECT_EQ(w, 720) << "one held large enough is not read again";
    EXPECT_TRUE(c.heard.empty());
}

// What the album would never list may still be swapped in before it is shown: a file whose header
// claims a huge picture is refused from its header, before any memory is given to the picture,
// and a photo spoilt inside is refused when read; each is told once, and nothing else is drawn
// wrong.
TEST(Photos, AHugeOrSpoiltFileIsToldOnceAndNotShown) {
    std::string huge = platform_tests::temp_file("huge_header.png");
    {
        // Signature, a header of 8192 x 8192 with its checksum, and the end: 45 bytes.
        std::vector<unsigned char> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                       0, 0, 0x20, 0, 0, 0, 0x20, 0, 8, 6, 0, 0, 0};
        unsigned long crc = crc32(0L, png.data() + 12, 17);
        for (int sh = 24; sh >= 0; sh -= 8) png.push_back(static_cast<unsigned char>(crc >> sh));
        png.insert(png.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82});
        std::ofstream(huge, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
    std::string spoilt = photo_file("spoilt.png", 720, 720, {0, 255, 0, 255});
    {
        std::fstream io(spoilt, std::ios::in | std::ios::out | std::ios::binary);
        io.seekp(std::streamoff(std::filesystem::file_size(spoilt) / 2));
        io.put(char(0x5a));
    }
    std::string why;
    ASSERT_TRUE(platform::looks_like_photo(spoilt, why)) << "its ends are whole: " << why;
    Scene s(R"({"name": "back", "sprite": {"image": "white_overlay", "color": [0, 0, 1, 1]}},
               {"name": "huge", "position": [300, 400], "ui": {"size": [262, 262]}, "image": {"sprite": ""}},
               {"name": "spoilt", "position": [800, 400], "ui": {"size": [262, 262]}, "image": {"sprite": ""}})");
    s.g.obj("huge").image().file = huge;
    s.g.obj("spoilt").image().file = spoilt;
    Canvas c;
    for (int i = 0; i < 3; ++i) c.draw(s);
    ASSERT_EQ(c.heard.size(), 2u) << "told once each, however often drawn";
    EXPECT_NE(c.heard[0].find("its size is not a photo's"), std::string::npos) << c.heard[0];
    EXPECT_NE(c.heard[1].find("spoilt.png cannot be shown"), std::string::npos) << c.heard[1];
    int w = 0, h = 0;
    EXPECT_FALSE(c.canvas.holds_photo(huge, w, h));
    EXPECT_FALSE(c.canvas.holds_photo(spoilt, w, h));
}

// The camera takes the part of the canvas asked for, 720 pixels wide, without the user interface.
TEST(PhotoCamera, PhotographsThePartAskedForWithoutTheButtons) {
    std::filesystem::path folder = platform_tests::temp_file("camera_photos");
    // Photos left in the folder by an earlier run would otherwise mix with those counted below.
    std::filesystem::remove_all(folder);
    // Red fills the left half and blue the right: 2.25 units are 270 pixels, so the halves are
    // centred at x = 270 and x = 810. The button covers the whole canvas in white, so if the
    // interface got into the photo, it would show at every point.
    Scene s(R"({"name": "left", "position": [-2.25, 0, 0], "scale": [0.5, 1, 1], "sprite": {"image": "white_overlay", "color": [1, 0, 0, 1]}},
               {"name": "right", "position": [2.25, 0, 0], "scale": [0.5, 1, 1], "sprite": {"image": "white_overlay", "color": [0, 0, 1, 1]}},
               {"name": "button", "position": [540, 960], "ui": {"size": [1080, 1920]}, "image": {"sprite": "white_overlay"}})");
    platform::PhotoFolder album(folder, [&](const std::string& m) { s.g.rt.log(m); });
    // At this pace the photo is in the album when develop() returns, so the test can count it at
    // once.
    platform::PhotoCamera camera(s.g.rt, built_assets(), album, platform::PhotoCamera::Pace::at_once);
    s.g.frame();
    camera.develop();
    EXPECT_EQ(album.kept(), 0) << "no photo asked for";
    // The left half's top quarter: 540 x 480 canvas pixels.
    album.take({0, 1440, 540, 480});
    s.g.frame();
    camera.develop();
    ASSERT_EQ(album.kept(), 1);
    std::vector<std::string> photos = album.photos();
    ASSERT_EQ(photos.size(), 1u);
    Pixels photo = platform_tests::read_png(photos[0]);
    ASSERT_TRUE(photo.ok());
    EXPECT_EQ(photo.width, platform::PhotoCamera::kPhotoWidth);
    // The part keeps its shape: 540 pixels become 720, a factor of 4/3, so 480 become 640.
    EXPECT_EQ(photo.height, 640);
    EXPECT_EQ(photo.at(10, 10), (Rgba{255, 0, 0, 255})) << "red, and not the white button over it";
    // Together with the point near the first corner, this one near the opposite corner shows that
    // the photo does not run over into the blue half.
    EXPECT_EQ(photo.at(700, 600), (Rgba{255, 0, 0, 255}));
}

// In the window the PNG is written on a thread of its own: the photo is kept by a later develop(),
// and one still being written when the camera goes is waited for, not lost.
TEST(PhotoCamera, BehindTheGameThePhotoIsKeptAFewFramesLaterAndNeverLost) {
    std::filesystem::path folder = platform_tests::temp_file("camera_behind");
    std::filesystem::remove_all(folder);
    Scene s(R"({"name": "red", "sprite": {"image": "white_overlay", "color": [1, 0, 0, 1]}})");
    // The album stands outside the block below and so outlives the camera, which still hands it
    // the last photo while being destroyed.
    platform::PhotoFolder album(folder, [&](const std::string& m) { s.g.rt.log(m); });
    {
        platform::PhotoCamera camera(s.g.rt, built_assets(), album, platform::PhotoCamera::Pace::behind);
        album.take({0, 0, 1080, 1080});
        s.g.frame();
        camera.develop();
        // Sleeping alone would not do, as it takes another develop() to put the finished photo
        // into the album. The wait ends after 2000 * 5 ms, about 10 seconds, if none comes.
        for (int i = 0; i < 2000 && album.kept() == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            camera.develop();
        }
        EXPECT_EQ(album.kept(), 1);
        // The block ends right after this photo's single develop(), so keeping it may be left to
        // the camera's destructor.
        album.take({0, 0, 1080, 1080});
        s.g.frame();
        camera.develop();
    }
    EXPECT_EQ(album.kept(), 2) << "the second, still being written, was waited for";
    std::vector<std::string> photos = album.photos();
    ASSERT_EQ(photos.size(), 2u);
    for (const std::string& p : photos) EXPECT_EQ(platform_tests::read_png(p).at(100, 100), (Rgba{255, 0, 0, 255}));
    // The album reports to the game's log, so a line that mentions a photo would mean that keeping
    // one went wrong.
    for (const std::string& line : s.g.logs()) EXPECT_EQ(line.find("photo"), std::string::npos) << line;
}

// On a nearly full disk the camera keeps no photo cut short: the failure is told once, nothing of
// the photo is left in the folder, and the next photo with room again is kept.
TEST(PhotoCamera, OnANearlyFullDiskNoCutPhotoIsKept) {
    std::filesystem::path folder = platform_tests::temp_file("camera_full_disk");
    std::filesystem::remove_all(folder);
    Scene s(R"({"name": "kitchen", "sprite": {"image": "bg_kitchen"}})");
    platform::PhotoFolder album(folder, [&](const std::string& m) { s.g.rt.log(m); });
    platform::PhotoCamera camera(s.g.rt, built_assets(), album, platform::PhotoCamera::Pace::at_once);
    {
        testing_support::NearlyFullDisk full(16 * 1024);
        album.take({0, 0, 1080, 1080});
        s.g.frame();
        camera.develop();
    }
    EXPECT_EQ(album.kept(), 0);
    std::vector<std::string> told;
    for (const std::string& line : s.g.logs())
        if (line.find("photo") != std::string::npos) told.push_back(line);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("the photo cannot be kept"), std::string::npos) << told[0];
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "no cut photo, no empty one, no temporary file";
    album.take({0, 0, 1080, 1080});
    s.g.frame();
    camera.develop();
    EXPECT_EQ(album.kept(), 1);
    EXPECT_EQ(album.photos().size(), 1u);
}

}  // namespace
