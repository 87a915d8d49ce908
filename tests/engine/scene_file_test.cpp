// Scene files that cannot be used are refused with a message naming the file, the object and
// the field; the game never crashes on them and stays where it is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/scene_library.hpp"
#include "tests/engine/probe.hpp"
#include "tests/support/game_harness.hpp"

namespace {

struct holder : engine::Behaviour {
    engine::GameObject* target = nullptr;
    engine::AudioSource* sound = nullptr;
    float speed = 0;
    engine::ObjectRef wanted{*this, "wanted"};
    void bind(engine::Binder& b) override {
        b.field("target", target);
        b.field("sound", sound);
        b.field("speed", speed);
    }
};

struct Fault {
    const char* what;
    const char* scene;
    const char* expected;  // the whole message, or its distinctive part
};

class SceneFileTest : public ::testing::TestWithParam<Fault> {
protected:
    void SetUp() override { registry.add<holder>("holder"); }
    std::vector<std::string> build(const std::string& text) {
        engine::SceneLibrary library("", registry);
        engine::Runtime rt;
        return library.build_from_text(text, "scenes/t.json", "t", rt).errors;
    }
    engine::ScriptRegistry registry;
};

TEST_P(SceneFileTest, IsRefusedNamingFileObjectAndField) {
    auto errors = build(GetParam().scene);
    ASSERT_FALSE(errors.empty()) << GetParam().what;
    bool found = false;
    for (auto& e : errors) found = found || e.find(GetParam().expected) != std::string::npos;
    EXPECT_TRUE(found) << "got: " << errors[0];
    for (auto& e : errors) EXPECT_EQ(e.rfind("scenes/t.json", 0), 0u) << e;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SceneFileTest,
    ::testing::Values(
        Fault{"malformed JSON", R"({"objects": [ {"name": "a"} )", "scenes/t.json: malformed JSON"},
        Fault{"not a scene", R"([1, 2])", "a scene is a JSON object with an \"objects\" array"},
        Fault{"unknown class", R"({"objects": [{"name": "a", "scripts": [{"class": "Holder"}]}]})",
              "object \"a\": script Holder: unknown script class"},
        Fault{"unknown field", R"({"objects": [{"name": "a", "scripts": [{"class": "holder", "fields": {"sped": 1}}]}]})",
              "object \"a\": script holder: unknown field \"sped\""},
        Fault{"field of the wrong kind",
              R"({"objects": [{"name": "a", "scripts": [{"class": "holder", "fields": {"speed": "fast"}}]}]})",
              "object \"a\": script holder: field \"speed\": expected a number"},
        Fault{"missing object",
              R"({"objects": [{"name": "a", "scripts": [{"class": "holder", "fields": {"target": "b"}}]}]})",
              "object \"a\": script holder: field \"target\": no object named \"b\""},
        Fault{"missing audio source", R"({"objects": [{"name": "a", "audio": [{"id": "click", "clip": "c"}],
              "scripts": [{"class": "holder", "fields": {"sound": "clack"}}]}]})",
              "field \"sound\": object \"a\" has no audio source \"clack\""},
        Fault{"audio on a missing object", R"({"objects": [{"name": "a",
              "scripts": [{"class": "holder", "fields": {"sound": "b/click"}}]}]})",
              "field \"sound\": no object named \"b\""},
        Fault{"unknown object key", R"({"objects": [{"name": "a", "postion": [1, 2]}]})",
              "object \"a\": unknown key \"postion\""},
        Fault{"object without a name", R"({"objects": [{"position": [1, 2]}]})", "every object needs a \"name\" text"},
        Fault{"bad vector", R"({"objects": [{"name": "a", "position": [1]}]})",
              "object \"a\": \"position\" is [x, y] or [x, y, z]"},
        Fault{"unknown clip", R"({"objects": [{"name": "a", "animation": {"clip": "spin"}}]})",
              "object \"a\": animation: no clip named \"spin\""},
        Fault{"pointer area without a size", R"({"objects": [{"name": "a", "collider": {"pointer": {"offset": [0, 1]}}}]})",
              "object \"a\": collider: pointer: needs a \"size\""},
        Fault{"click bound to a missing operation", R"({"objects": [{"name": "a", "scripts": [{"class": "holder"}],
              "ui": {"size": [10, 10]}, "button": {"onClick": [{"target": "a", "script": "holder", "op": "fly"}]}}]})",
              "object \"a\": button: onClick: script holder has no operation \"fly\""},
        // Each part of an object names its place its own way.
        Fault{"listener", R"({"objects": [{"name": "a", "listener": {"enabled": 1}}]})",
              "scenes/t.json: object \"a\": listener: \"enabled\" is true or false"},
        Fault{"camera", R"({"objects": [{"name": "a", "camera": {"size": "big"}}]})",
              "scenes/t.json: object \"a\": camera: \"size\" is a number"},
        Fault{"ui key", R"({"objects": [{"name": "a", "ui": {"width": 3}}]})",
              "scenes/t.json: object \"a\": ui: unknown key \"width\""},
        Fault{"image", R"({"objects": [{"name": "a", "image": {"color": "red"}}]})",
              "scenes/t.json: object \"a\": image: bad value for \"color\""},
        Fault{"sprite", R"({"objects": [{"name": "a", "sprite": {"order": 1.5}}]})",
              "scenes/t.json: object \"a\": sprite: bad value for \"order\""},
        Fault{"mesh", R"({"objects": [{"name": "a", "mesh": 3}]})", "scenes/t.json: object \"a\": mesh: must be a JSON object"},
        Fault{"particles", R"({"objects": [{"name": "a", "particles": {"rate": "many"}}]})",
              "scenes/t.json: object \"a\": particles: \"rate\" is a number"},
        Fault{"audio source", R"({"objects": [{"name": "a", "audio": [{"id": "click", "loop": "yes"}]}]})",
              "scenes/t.json: object \"a\": audio \"click\": bad value for \"loop\""},
        Fault{"two audio sources", R"({"objects": [{"name": "a", "audio": [{"id": "click"}, {"id": "click"}]}]})",
              "scenes/t.json: object \"a\": audio: two audio sources are named \"click\""},
        Fault{"script without a class", R"({"objects": [{"name": "a", "scripts": [{"enabled": true}]}]})",
              "scenes/t.json: object \"a\": every script needs a \"class\" text"},
        Fault{"script switch", R"({"objects": [{"name": "a", "scripts": [{"class": "holder", "enabled": 0}]}]})",
              "scenes/t.json: object \"a\": script holder: \"enabled\" is true or false"},
        Fault{"child without a name", R"({"objects": [{"name": "a", "children": [{"position": [1, 2]}]}]})",
              "scenes/t.json: children of a: every object needs a \"name\" text"}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(SceneChecker, ReportsUnsetReferencesAndNamesTheScriptsLookUp) {
    engine::ScriptRegistry registry;
    registry.add<holder>("holder");
    auto dir = std::filesystem::temp_directory_path() / ("slime-check-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "t.json") << R"({"objects": [{"name": "a", "scripts": [{"class": "holder",
        "fields": {"target": null, "speed": 2}}]}]})";
    engine::SceneLibrary library(dir, registry);
    engine::Runtime scratch;
    auto faults = library.check("t", scratch);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(faults, (std::vector<std::string>{
                          (dir / "t.json").string() +
                              ": object \"a\": script holder: field \"sound\": is not set (write null if it is meant to be empty)",
                          (dir / "t.json").string() + ": object \"a\": script holder: looks up \"wanted\", which the scene lacks"}));
}

// Loads the scene it names, as the loading bars do.
struct scene_loader : engine::Behaviour {
    std::string SceneName;
    void bind(engine::Binder& b) override { b.field("SceneName", SceneName); }
};

TEST(SceneChecker, FindsASceneNameThatTheBuildLacks) {
    engine::ScriptRegistry registry;
    registry.add<scene_loader>("scene_loader");
    auto dir = std::filesystem::temp_directory_path() / ("slime-check-names-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "build.json") << R"({"scenes": ["menu", "recipe"]})";
    std::ofstream(dir / "menu.json") << R"({"objects": [
      {"name": "to recipe", "scripts": [{"class": "scene_loader", "fields": {"SceneName": "recipe"}}]},
      {"name": "nowhere", "scripts": [{"class": "scene_loader", "fields": {"SceneName": ""}}]},
      {"name": "typo", "scripts": [{"class": "scene_loader", "fields": {"SceneName": "recipe "}}]}]})";
    engine::SceneLibrary library(dir, registry);
    std::vector<std::string> errors;
    ASSERT_TRUE(library.load_build(errors));
    engine::Runtime scratch;
    auto faults = library.check("menu", scratch);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(faults, (std::vector<std::string>{(dir / "menu.json").string() +
                                                ": object \"typo\": script scene_loader: field \"SceneName\": no scene named "
                                                "\"recipe \" in the build"}))
        << "an empty name means no scene and is no fault";
}

TEST(SceneLoad, ABrokenSceneLeavesTheGameWhereItWas) {
    struct Case {
        const char* scene;
        const char* fault;
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "x", "scripts": [{"class": "nonsense"}]}]})",
         "broken.json: object \"x\": script nonsense: unknown script class"},
        {R"({"objects":[{"name":"a","position":[1e400,0]}]})",
         "broken.json: malformed JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
    };
    for (const Case& c : cases) {
        testing_support::GameHarness g;
        g.add_scene("good", R"({"objects": [{"name": "still here"}]})");
        g.add_scene("broken", c.scene);
        g.load("good");
        g.rt.load_scene("broken");
        g.frame();
        EXPECT_EQ(g.rt.scene_name(), "good");
        EXPECT_TRUE(g.has("still here"));
        EXPECT_TRUE(g.logged(c.fault)) << c.fault;
        EXPECT_TRUE(g.logged("Scene \"broken\" could not be loaded; staying in \"good\""));
    }
}

// A folder of scene files "a" and "b" in that build order, gone with the test.
struct SceneFolder {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("slime-scenes-" + std::to_string(::getpid()));
    SceneFolder() {
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "build.json") << R"({"scenes": ["a", "b"]})";
        write("a", R"({"objects": [{"name": "in a"}]})");
        write("b", R"({"objects": [{"name": "in b"}]})");
    }
    ~SceneFolder() { std::filesystem::remove_all(dir); }
    void write(const std::string& scene, const std::string& text) const { std::ofstream(dir / (scene + ".json")) << text; }
};

TEST(SceneLoad, ASceneThatComesBackIsBuiltFromItsFileAsFirstRead) {
    SceneFolder folder;
    testing_support::GameHarness g;
    engine::SceneLibrary library(folder.dir, g.registry);
    std::vector<std::string> errors;
    ASSERT_TRUE(library.load_build(errors));
    g.rt.set_scene_provider(&library);
    g.load("a");
    g.rt.load_scene("b");
    g.frame();
    ASSERT_TRUE(g.has("in b"));
    // Read once per run: what the file says later is not read.
    folder.write("a", R"({"objects": [{"name": "written later"}]})");
    g.rt.load_scene("a");
    g.frame();
    EXPECT_EQ(g.rt.scene_name(), "a");
    EXPECT_EQ(g.rt.scene_index(), 0);
    EXPECT_TRUE(g.has("in a"));
    EXPECT_FALSE(g.has("written later"));
    EXPECT_FALSE(g.has("in b"));
}

TEST(SceneLoad, AFileThatCouldNotBeReadIsTriedAgainWhenTheSceneIsAskedForAgain) {
    SceneFolder folder;
    folder.write("b", R"({"objects": [ {"name": "in b"} )");
    testing_support::GameHarness g;
    engine::SceneLibrary library(folder.dir, g.registry);
    std::vector<std::string> errors;
    ASSERT_TRUE(library.load_build(errors));
    g.rt.set_scene_provider(&library);
    g.load("a");
    g.rt.load_scene("b");
    g.frame();
    EXPECT_EQ(g.rt.scene_name(), "a");
    const std::string fault = (folder.dir / "b.json").string() + ": malformed JSON";
    auto told = [&] {
        for (const std::string& line : g.logs())
            if (line.rfind(fault, 0) == 0) return true;
        return false;
    };
    EXPECT_TRUE(told());
    folder.write("b", R"({"objects": [{"name": "in b"}]})");
    g.rt.load_scene("b");
    g.frame();
    EXPECT_EQ(g.rt.scene_name(), "b");
    EXPECT_TRUE(g.has("in b"));
}

TEST(SceneLoad, BuildIndexesFollowTheBuildOrder) {
    testing_support::GameHarness g;
    g.add_scene("zero", R"({"objects": []})");
    g.add_scene("one", R"({"objects": [{"name": "in one"}]})");
    g.load("zero");
    g.rt.load_scene(1);
    g.frame();
    EXPECT_EQ(g.rt.scene_name(), "one");
    EXPECT_EQ(g.rt.scene_index(), 1);
    g.rt.load_scene(7);
    g.frame();
    EXPECT_EQ(g.rt.scene_name(), "one");
    EXPECT_TRUE(g.logged("There is no scene with build index 7; staying in \"one\""));
}

}  // namespace
