// The scenes that the scene shown can lead to are read and parsed ahead, and a load then builds
// what was read; a file that could not be read ahead is read again at the load and its fault told.
// The scene a loading screen leads to is also built ahead over the frames before its load, which
// then takes it: the same scene as one built at the load, its faults told at the load. So are the
// scenes a press loads at once, once the scene shown has settled.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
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

// Counts its instances alive and made and its bindings, and names another object of the scene.
struct counted : engine::Behaviour {
    static inline int alive = 0;
    static inline int bindings = 0;
    static inline int made = 0;
    engine::GameObject* other = nullptr;
    counted() { ++alive, ++made; }
    ~counted() override { --alive; }
    void bind(engine::Binder& b) override {
        ++bindings;
        b.field("other", other);
    }
};

// A folder of scene files, gone with the test: "a" names "b" in a SceneName field.
struct SceneFolder {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("slime-ahead-" + std::to_string(::getpid()));
    SceneFolder() {
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "build.json") << R"({"scenes": ["a", "b", "c"]})";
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
        g.registry.add<counted>("counted");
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
    // The first few were read ahead (each is still being read, or already kept), whatever the
    // readers' speed; never more than a few at once.
    int known = 0;
    for (int i = 0; i < 40; ++i) known += game.library.known("s" + std::to_string(i)) ? 1 : 0;
    EXPECT_GE(known, int(engine::SceneReadingAhead::kMaxAtOnce));
    EXPECT_LE(game.library.reading_ahead().running(), engine::SceneReadingAhead::kMaxAtOnce);
    for (int i : {0, 39}) {
        game.g.rt.load_scene("s" + std::to_string(i));
        game.g.frame();
        EXPECT_TRUE(game.g.has("in s" + std::to_string(i))) << "s" << i;
    }
}

// A scene of `n` objects, each a child of the one before, each naming the object after it (the
// last names the first): what an object names is built after it, and binding needs all of them.
std::string chain_scene(const std::string& prefix, int n) {
    std::string objects;
    for (int i = n - 1; i >= 0; --i) {
        std::string name = prefix + std::to_string(i), other = prefix + std::to_string((i + 1) % n);
        std::string children = objects.empty() ? "" : R"(, "children": [)" + objects + "]";
        objects = R"({"name": ")" + name + R"(", "position": [)" + std::to_string(i) + R"(, 0], "scripts": [{"class": "counted", "fields": {"other": ")" +
                  other + R"("}}])" + children + "}";
    }
    return R"({"objects": [)" + objects + "]}";
}

// What a loaded scene holds: each object with its parent, place and the object its script names.
std::vector<std::string> described(const engine::Runtime& rt) {
    std::vector<std::string> lines;
    for (const auto& o : rt.objects()) {
        std::string line = o->name() + " in " + (o->parent() ? o->parent()->name() : "-") + " at " +
                           std::to_string(o->transform().local_position().x);
        for (const auto& s : o->scripts())
            if (auto* c = dynamic_cast<counted*>(s.get())) line += " names " + (c->other ? c->other->name() : "nothing");
        lines.push_back(line);
    }
    return lines;
}

// Runs frames until the scene is all built ahead (a few frames).
void build_ahead(Game& game, const std::string& scene) {
    game.g.rt.expect_scene(scene, engine::SceneExpected::next);
    for (int i = 0; i < 600 && !game.library.built_ahead(); ++i) game.g.frame();
    ASSERT_TRUE(game.library.built_ahead());
}

constexpr int kChain = 30;  // more objects than one frame builds

// The scene loaded from "a" with nothing built ahead.
std::vector<std::string> loaded_from_a(const SceneFolder& folder, const std::string& scene) {
    Game game(folder);
    game.g.load("a");
    game.g.rt.load_scene(scene);
    game.g.frame();
    return described(game.g.rt);
}

TEST(SceneBuildingAhead, ASceneBuiltAheadIsTheSceneBuiltAtTheLoadAndIsNotBuiltAgain) {
    SceneFolder folder;
    folder.write("b", chain_scene("b", kChain));
    std::vector<std::string> at_the_load = loaded_from_a(folder, "b");
    ASSERT_EQ(at_the_load.size(), std::size_t(kChain));
    EXPECT_EQ(at_the_load.front(), "b0 in - at 0.000000 names b1");
    Game game(folder);
    game.g.load("a");
    build_ahead(game, "b");
    // Built, but not live: the scene shown is still "a" alone, and nothing was logged.
    EXPECT_FALSE(game.g.has("b0"));
    EXPECT_TRUE(game.g.logs().empty());
    int bindings = counted::bindings;
    game.g.rt.load_scene("b");
    game.g.frame();
    EXPECT_EQ(described(game.g.rt), at_the_load);
    EXPECT_EQ(counted::bindings, bindings);
    EXPECT_EQ(game.library.building_ahead(), nullptr);
}

TEST(SceneBuildingAhead, ALoadBeforeTheSceneIsAllBuiltBuildsTheRestAtOnce) {
    SceneFolder folder;
    folder.write("b", chain_scene("b", kChain));
    Game game(folder);
    game.g.load("a");
    game.g.rt.expect_scene("b", engine::SceneExpected::next);
    game.g.frames(2);  // building starts in the frame after the one that asked
    ASSERT_NE(game.library.building_ahead(), nullptr);
    EXPECT_FALSE(game.library.built_ahead());
    game.g.rt.load_scene("b");
    game.g.frame();
    std::vector<std::string> shown = described(game.g.rt);
    ASSERT_EQ(shown.size(), std::size_t(kChain));
    EXPECT_EQ(shown.back(), "b29 in b28 at 29.000000 names b0");
}

// Built ahead for a loading screen or for a press.
TEST(SceneBuildingAhead, AFaultFoundBuildingAheadIsToldAtTheLoad) {
    SceneFolder folder;
    folder.write("b", R"({"objects": [{"name": "in b", "scripts": [{"class": "counted", "fields": {"other": "nobody"}}]}]})");
    for (bool for_a_press : {false, true}) {
        SCOPED_TRACE(for_a_press ? "for a press" : "for a loading screen");
        Game game(folder);
        game.g.load("a");
        if (for_a_press) {
            game.g.rt.expect_scene("b", engine::SceneExpected::at_press);
            game.g.frames(5);
            ASSERT_TRUE(game.library.built_for_press("b"));
        } else {
            build_ahead(game, "b");
        }
        EXPECT_TRUE(game.g.logs().empty());
        game.g.rt.load_scene("b");
        game.g.frame();
        EXPECT_EQ(game.g.rt.scene_name(), "a");
        EXPECT_TRUE(game.g.logged((folder.dir / "b.json").string() +
                                  ": object \"in b\": script counted: field \"other\": no object named \"nobody\""))
            << testing::PrintToString(game.g.logs());
        EXPECT_TRUE(game.g.logged("Scene \"b\" could not be loaded; staying in \"a\""));
    }
}

// A scene built ahead for a load that does not come goes with its objects, when another scene is
// built ahead instead or another one is loaded.
TEST(SceneBuildingAhead, ASceneBuiltAheadButNotLoadedIsDropped) {
    SceneFolder folder;
    folder.write("b", chain_scene("b", kChain));
    folder.write("c", chain_scene("c", 3));
    for (bool another_built_ahead : {true, false}) {
        SCOPED_TRACE(another_built_ahead ? "another scene built ahead" : "another scene loaded");
        Game game(folder);
        game.g.load("a");
        game.g.rt.expect_scene("b", engine::SceneExpected::next);
        game.g.frames(2);
        ASSERT_GT(counted::alive, 0);
        if (another_built_ahead) {
            game.g.rt.expect_scene("c", engine::SceneExpected::next);
            EXPECT_EQ(counted::alive, 0);
            ASSERT_NE(game.library.building_ahead(), nullptr);
            EXPECT_EQ(*game.library.building_ahead(), "c");
            build_ahead(game, "c");
        }
        game.g.rt.load_scene("c");
        game.g.frame();
        EXPECT_EQ(described(game.g.rt), (std::vector<std::string>{"c0 in - at 0.000000 names c1", "c1 in c0 at 1.000000 names c2",
                                                                   "c2 in c1 at 2.000000 names c0"}));
        EXPECT_EQ(counted::alive, 3);
        EXPECT_EQ(game.library.building_ahead(), nullptr);
    }
}

// The scenes a press loads at once are built ahead once the scene shown has settled: not while the
// platform reads the scene's pictures, and after the scene a loading screen leads to.
TEST(SceneBuildingAheadForAPress, WaitsForTheSceneToSettleAndTheLoadingScreensSceneFirst) {
    SceneFolder folder;
    folder.write("b", chain_scene("b", kChain));
    folder.write("c", chain_scene("c", 3));
    Game game(folder);
    game.g.load("a");
    game.g.rt.set_pictures_loading(true);
    game.g.rt.expect_scene("b", engine::SceneExpected::at_press);
    game.g.frames(60);
    EXPECT_EQ(counted::alive, 0) << "built while the pictures were read";
    game.g.rt.expect_scene("c", engine::SceneExpected::next);
    game.g.rt.set_pictures_loading(false);
    game.g.frames(2);
    EXPECT_EQ(counted::alive, 3) << "the loading screen's scene first, and it alone";
    for (int i = 0; i < 600 && !game.library.built_for_press("b"); ++i) game.g.frame();
    EXPECT_TRUE(game.library.built_for_press("b"));
    EXPECT_TRUE(game.library.built_ahead());
    EXPECT_EQ(counted::alive, kChain + 3);
    EXPECT_FALSE(game.g.has("b0"));
    EXPECT_TRUE(game.g.logs().empty());
}

// A press loads the scene built ahead for it, whether all of it was built or only its first steps:
// the scene is the one built at the press, and what was built ahead is not built again.
TEST(SceneBuildingAheadForAPress, ThePressLoadsTheSceneAsBuiltAtThePress) {
    SceneFolder folder;
    folder.write("b", chain_scene("b", kChain));
    std::vector<std::string> at_the_press = loaded_from_a(folder, "b");
    ASSERT_EQ(at_the_press.size(), std::size_t(kChain));
    for (int frames_before : {2, 3, 600}) {
        SCOPED_TRACE(std::to_string(frames_before) + " frames built ahead");
        Game game(folder);
        game.g.load("a");
        int made_before = counted::made, bindings_before = counted::bindings;
        game.g.rt.expect_scene("b", engine::SceneExpected::at_press);
        game.g.frames(frames_before);
        ASSERT_GT(counted::alive, 0);
        EXPECT_EQ(game.library.built_for_press("b"), frames_before == 600);
        game.g.rt.load_scene("b");
        game.g.frame();
        EXPECT_EQ(described(game.g.rt), at_the_press);
        // Each script made once and its fields taken as in one build (twice: listed, then bound).
        EXPECT_EQ(counted::made, made_before + kChain) << "made again at the press";
        EXPECT_EQ(counted::bindings, bindings_before + 2 * kChain) << "bound again at the press";
        EXPECT_TRUE(game.library.building_for_press().empty());
    }
}

// A loading screen that leads to a screen built for a press (the main menu's play and its panel's
// way on) takes what was built: the scene is not built twice.
TEST(SceneBuildingAheadForAPress, ALoadingScreenToTheSameSceneGoesOnWithIt) {
    SceneFolder folder;
    folder.write("b", chain_scene("b", kChain));
    Game game(folder);
    game.g.load("a");
    int made_before = counted::made;
    game.g.rt.expect_scene("b", engine::SceneExpected::at_press);
    game.g.frames(3);
    ASSERT_GT(counted::made, made_before);
    ASSERT_LT(counted::made, made_before + kChain) << "partly built";
    game.g.rt.expect_scene("b", engine::SceneExpected::next);
    EXPECT_TRUE(game.library.building_for_press().empty());
    for (int i = 0; i < 600 && !game.library.built_ahead(); ++i) game.g.frame();
    EXPECT_TRUE(game.library.built_ahead());
    EXPECT_EQ(counted::alive, kChain);
    EXPECT_EQ(counted::made, made_before + kChain) << "built again";
}

// A load of any scene drops every scene built ahead for a press, and their scripts go.
TEST(SceneBuildingAheadForAPress, AnyLoadDropsWhatWasBuiltForAPress) {
    SceneFolder folder;
    folder.write("b", chain_scene("b", kChain));
    folder.write("c", chain_scene("c", 3));
    folder.write("d", chain_scene("d", 5));
    for (bool loading_screens_scene : {true, false}) {
        SCOPED_TRACE(loading_screens_scene ? "the loading screen's scene loaded" : "another scene loaded");
        Game game(folder);
        game.g.load("a");
        game.g.rt.expect_scene("b", engine::SceneExpected::at_press);
        game.g.rt.expect_scene("d", engine::SceneExpected::at_press);
        if (loading_screens_scene) game.g.rt.expect_scene("c", engine::SceneExpected::next);
        game.g.frames(600);
        ASSERT_EQ(counted::alive, kChain + 5 + (loading_screens_scene ? 3 : 0));
        EXPECT_EQ(game.library.building_for_press(), (std::vector<std::string>{"b", "d"}));
        game.g.rt.load_scene("c");
        game.g.frame();
        EXPECT_EQ(game.g.rt.scene_name(), "c");
        EXPECT_EQ(counted::alive, 3);
        EXPECT_TRUE(game.library.building_for_press().empty());
    }
}

// A scene asking for many (a hostile file) has only a few built ahead; the scene shown, a scene
// without a file and one asked twice are not built.
TEST(SceneBuildingAheadForAPress, OnlyAFewScenesAreBuiltForPresses) {
    SceneFolder folder;
    for (const char* scene : {"b", "c", "d", "e", "f"}) folder.write(scene, chain_scene(scene, 2));
    Game game(folder);
    game.g.load("a");
    for (const char* scene : {"a", "nothing", "b", "b", "c", "d", "e", "f"})
        game.g.rt.expect_scene(scene, engine::SceneExpected::at_press);
    game.g.frames(600);
    EXPECT_EQ(game.library.building_for_press(), (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_EQ(counted::alive, 6);
    for (const char* scene : {"f", "nothing"}) {
        game.g.rt.load_scene(scene);
        game.g.frame();
    }
    EXPECT_EQ(game.g.rt.scene_name(), "f");
    EXPECT_TRUE(game.g.has("f1"));
}

// A scene of `n` objects, some 60 bytes each.
std::string many_objects(int n) {
    std::string objects;
    for (int i = 0; i < n; ++i) objects += (i ? "," : "") + std::string(R"({"name": "o)") + std::to_string(i) + R"(", "position": [1.5, 2.5]})";
    return R"({"objects": [)" + objects + "]}";
}

TEST(SceneReadingAhead, AParseToldToStopEndsAsAFault) {
    const std::string text = many_objects(200);
    std::atomic<bool> stop = false;
    engine::scene_json::json root;
    std::string fault;
    ASSERT_TRUE(engine::scene_json::parse(text, root, fault, &stop)) << fault;
    EXPECT_EQ(root["objects"].size(), 200u);
    stop = true;
    engine::scene_json::json stopped;
    EXPECT_FALSE(engine::scene_json::parse(text, stopped, fault, &stop));
    EXPECT_EQ(fault, "the reading was stopped");
}

// The game ends (a short headless run) while the scene it names is still being read: the worker
// is stopped and waited for, and nothing of it is left behind (the sanitizer runs check this).
TEST(SceneReadingAhead, TheGameMayEndWhileASceneIsStillRead) {
    SceneFolder folder;
    folder.write("b", many_objects(15000));
    {
        Game game(folder);
        game.g.load("a");
        EXPECT_TRUE(game.library.reading_ahead().reading("b"));
    }
    // The same file still loads in a game that lets it be read.
    Game again(folder);
    again.g.load("a");
    again.g.rt.load_scene("b");
    again.g.frame();
    EXPECT_TRUE(again.g.has("o14999"));
}

}  // namespace
