// The scenes that the scene shown can lead to are read and parsed ahead, and a load then builds
// what was read; a file that could not be read ahead is read again at the load and its fault told.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/scene_library.hpp"
#include "tests/support/game_harness.hpp"

namespace {

// Loads the scene it names, as the loading bars do.
struct scene_loader : engine::Behaviour {
    std::string SceneName;
    void bind(engine::Binder& b) override { b.field("SceneName", SceneName); }
};

// A folder of scene files, gone with the test: "a" names "b" in a SceneName field.
struct SceneFolder {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("slime-ahead-" + std::to_string(::getpid()));
    SceneFolder() {
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "build.json") << R"({"scenes": ["a", "b"]})";
        write("a", R"({"objects": [{"name": "in a", "scripts": [{"class": "scene_loader", "fields": {"SceneName": "b"}}]}]})");
        write("b", R"({"objects": [{"name": "in b"}]})");
    }
    ~SceneFolder() { std::filesystem::remove_all(dir); }
    void write(const std::string& scene, const std::string& text) const { std::ofstream(dir / (scene + ".json")) << text; }
};

struct Game {
    testing_support::GameHarness g;
    engine::SceneLibrary library;
    explicit Game(const SceneFolder& folder) : library(folder.dir, g.registry) {
        g.registry.add<scene_loader>("scene_loader");
        std::vector<std::string> errors;
        EXPECT_TRUE(library.load_build(errors));
        g.rt.set_scene_provider(&library);
    }
};

TEST(SceneReadingAhead, TheSceneNamedByTheSceneShownIsBuiltAsItWasReadWhileThatPlayed) {
    SceneFolder folder;
    Game game(folder);
    game.g.load("a");
    EXPECT_TRUE(game.library.reading_ahead().reading("b"));
    game.library.reading_ahead().wait();
    // Read ahead: what the file says later is not read.
    folder.write("b", R"({"objects": [{"name": "written later"}]})");
    game.g.rt.load_scene("b");
    game.g.frame();
    EXPECT_EQ(game.g.rt.scene_name(), "b");
    EXPECT_TRUE(game.g.has("in b"));
    EXPECT_FALSE(game.g.has("written later"));
    EXPECT_FALSE(game.library.reading_ahead().reading("b"));
}

TEST(SceneReadingAhead, AFileThatDidNotParseAheadIsReadAgainAtTheLoadAndItsFaultTold) {
    SceneFolder folder;
    folder.write("b", R"({"objects": [ {"name": "in b"} )");
    Game game(folder);
    game.g.load("a");
    game.library.reading_ahead().wait();
    game.g.rt.load_scene("b");
    game.g.frame();
    EXPECT_EQ(game.g.rt.scene_name(), "a");
    const std::string fault = (folder.dir / "b.json").string() + ": malformed JSON";
    bool told = false;
    for (const std::string& line : game.g.logs()) told = told || line.rfind(fault, 0) == 0;
    EXPECT_TRUE(told);
    EXPECT_TRUE(game.g.logged("Scene \"b\" could not be loaded; staying in \"a\""));
    folder.write("b", R"({"objects": [{"name": "in b"}]})");
    game.g.rt.load_scene("b");
    game.g.frame();
    EXPECT_EQ(game.g.rt.scene_name(), "b");
    EXPECT_TRUE(game.g.has("in b"));
}

TEST(SceneReadingAhead, ASceneNamingManyScenesHasOnlyAFewReadAtOnceAndEachStillLoads) {
    SceneFolder folder;
    std::string objects;
    for (int i = 0; i < 40; ++i) {
        folder.write("s" + std::to_string(i), R"({"objects": [{"name": "in s)" + std::to_string(i) + R"("}]})");
        objects += (i ? "," : "") + std::string(R"({"name": "to )") + std::to_string(i) +
                   R"(", "scripts": [{"class": "scene_loader", "fields": {"SceneName": "s)" + std::to_string(i) + R"("}}]})";
    }
    // Names that are no scene file, and the scene itself, are no trouble either.
    objects += R"(, {"name": "nowhere", "scripts": [{"class": "scene_loader", "fields": {"SceneName": "../../nothing"}}]})";
    objects += R"(, {"name": "itself", "scripts": [{"class": "scene_loader", "fields": {"SceneName": "a"}}]})";
    folder.write("a", R"({"objects": [)" + objects + "]}");
    Game game(folder);
    game.g.load("a");
    EXPECT_GE(game.library.reading_ahead().running(), 1u);
    EXPECT_LE(game.library.reading_ahead().running(), engine::SceneReadingAhead::kMaxAtOnce);
    for (int i : {0, 39}) {
        game.g.rt.load_scene("s" + std::to_string(i));
        game.g.frame();
        EXPECT_TRUE(game.g.has("in s" + std::to_string(i))) << "s" << i;
    }
}

}  // namespace
