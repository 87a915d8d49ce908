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

// Has a field of each kind the fault table needs: an object, an audio source, a number and an
// enumeration, besides one operation. Renaming one of them changes the messages expected below.
struct holder : engine::Behaviour {
    enum class Mode { still, moving };
    engine::GameObject* target = nullptr;
    // A scene names a source by its id alone, meaning one on the script's own object, or as
    // "object/id". In the table "clack" is looked for on "a", and "b/click" on "b".
    engine::AudioSource* sound = nullptr;
    float speed = 0;
    Mode mode = Mode::still;
    // Takes the script itself when it is made, so the checker can report the name without the
    // script ever using it.
    engine::ObjectRef wanted{*this, "wanted"};
    void bind(engine::Binder& b) override {
        b.field("target", target);
        b.field("sound", sound);
        b.field("speed", speed);
        b.enumeration("mode", mode, {{"still", Mode::still}, {"moving", Mode::moving}});
        // Takes no argument, which is what the row "click argument" relies on to be refused.
        b.operation("wave", [] {});
    }
};

struct Fault {
    // Also becomes the test's name, so it must stay unique once every character that is not a
    // letter or digit has turned into an underscore.
    const char* what;
    const char* scene;
    const char* expected;  // the whole message, or its distinctive part
};

// Each row of the fault table is run as a test of its own, with a fresh fixture and registry.
class SceneFileTest : public ::testing::TestWithParam<Fault> {
protected:
    void SetUp() override { registry.add<holder>("holder"); }
    // The text is handed over directly, so no file is needed; "scenes/t.json" serves as the name
    // that the messages must begin with. Only the errors are returned, and the library, the
    // runtime and whatever was built go at the end of the call.
    std::vector<std::string> build(const std::string& text) {
        engine::SceneLibrary library("", registry);
        engine::Runtime rt;
        return library.build_from_text(text, "scenes/t.json", "t", rt).errors;
    }
    engine::ScriptRegistry registry;
};

// Passes when at least one error contains the expected text and every error begins with the file's
// name. Further errors are allowed, so a row does not show that its fault is told only once.
TEST_P(SceneFileTest, IsRefusedNamingFileObjectAndField) {
    auto errors = build(GetParam().scene);
    // Stops here when nothing was refused, since the message further down reads errors[0].
    ASSERT_FALSE(errors.empty()) << GetParam().what;
    bool found = false;
    for (auto& e : errors) found = found || e.find(GetParam().expected) != std::string::npos;
    EXPECT_TRUE(found) << "got: " << errors[0];
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    for (auto& e : errors) EXPECT_EQ(e.rfind("scenes/t.json", 0), 0u) << e;
}

// Each row is a scene and the text its refusal must contain. Rows whose text starts with
// "scenes/t.json" pin the whole path to the fault, while the others leave the file's name to the
// prefix check in the test. Names match by exact case: "Holder" is unknown although "holder" is
// registered. Kinds are strict too: 1 is no true, "yes" is no switch and 1.5 is no order. To add a
// row, keep the rest of its scene valid, so that the message can come only from the fault meant.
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
              "scenes/t.json: children of a: every object needs a \"name\" text"},
        Fault{"enumeration", R"({"objects": [{"name": "a", "scripts": [{"class": "holder", "fields": {"mode": "sideways"}}]}]})",
              "scenes/t.json: object \"a\": script holder: field \"mode\": expected one of \"still\", \"moving\""},
        Fault{"click without an operation", R"({"objects": [{"name": "a", "scripts": [{"class": "holder"}],
              "ui": {"size": [10, 10]}, "button": {"onClick": [{"target": "a", "script": "holder"}]}}]})",
              "scenes/t.json: object \"a\": button: onClick: a click is {\"target\": object, \"script\": class, \"op\": operation}"},
        Fault{"click with a key too many", R"({"objects": [{"name": "a", "scripts": [{"class": "holder"}],
              "ui": {"size": [10, 10]}, "button": {"onClick": [{"target": "a", "script": "holder", "op": "wave", "colour": 1}]}}]})",
              "scenes/t.json: object \"a\": button: onClick: unknown key \"colour\""},
        Fault{"click on a missing object", R"({"objects": [{"name": "a", "ui": {"size": [10, 10]},
              "button": {"onClick": [{"target": "b", "script": "holder", "op": "wave"}]}}]})",
              "scenes/t.json: object \"a\": button: onClick: no object named \"b\""},
        Fault{"click argument", R"({"objects": [{"name": "a", "scripts": [{"class": "holder"}], "ui": {"size": [10, 10]},
              "button": {"onClick": [{"target": "a", "script": "holder", "op": "wave", "arg": "b"}]}}]})",
              "scenes/t.json: object \"a\": button: onClick: operation \"wave\" takes no such argument"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "malformed
        // JSON" becomes "malformed_JSON".
        std::string n = info.param.what;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// A click that lacks a part is told as such, once, whatever other keys it has.
TEST(SceneClicks, AClickOfTheWrongShapeIsToldOnceWhateverElseItHolds) {
    engine::ScriptRegistry registry;
    registry.add<holder>("holder");
    engine::SceneLibrary library("", registry);
    engine::Runtime rt;
    auto errors = library.build_from_text(R"({"objects": [{"name": "a", "scripts": [{"class": "holder"}],
        "ui": {"size": [10, 10]}, "button": {"onClick": [{"target": "a", "op": 3, "colour": 1},
                                                         {"target": "a", "script": "holder", "op": "wave", "size": 2}]}}]})",
                                          "scenes/t.json", "t", rt)
                      .errors;
    // The first click has no script, an "op" that is a number and an unknown "colour", yet gives
    // one message, about its shape. The second has the right shape, so its extra key is what gets
    // told. Comparing the whole list shows that nothing is told twice and that a bad click does
    // not end the check of those after it.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "scenes/t.json: object \"a\": button: onClick: a click is {\"target\": object, \"script\": class, "
                          "\"op\": operation}",
                          "scenes/t.json: object \"a\": button: onClick: unknown key \"size\""}));
}

// A script whose enumeration has many values: each can be chosen by its name.
struct many_ways : engine::Behaviour {
    // Starts at 0, the value of "w0", so choosing "w0" cannot by itself show that the field was
    // written; the other values tried can.
    int way = 0;
    void bind(engine::Binder& b) override {
        b.enumeration("way", way,
                      {{"w0", 0}, {"w1", 1}, {"w2", 2}, {"w3", 3}, {"w4", 4}, {"w5", 5}, {"w6", 6}, {"w7", 7}, {"w8", 8},
                       {"w9", 9}, {"w10", 10}, {"w11", 11}, {"w12", 12}, {"w13", 13}, {"w14", 14}, {"w15", 15},
                       {"w16", 16}, {"w17", 17}, {"w18", 18}, {"w19", 19}});
    }
};

TEST(SceneFields, EveryValueOfAnEnumerationCanBeChosen) {
    engine::ScriptRegistry registry;
    registry.add<many_ways>("many_ways");
    // Tries both ends of the list and some values between them. Each pass has its own library and
    // runtime, so nothing built for one value can pass for the next.
    for (int chosen : {0, 1, 15, 16, 19}) {
        engine::SceneLibrary library("", registry);
        engine::Runtime rt;
        // The number is spliced between two raw strings: with chosen = 15 the field reads "way":
        // "w15".
        auto built = library.build_from_text(R"({"objects": [{"name": "a", "scripts": [{"class": "many_ways",
            "fields": {"way": "w)" + std::to_string(chosen) + R"("}}]}]})",
                                             "scenes/t.json", "t", rt);
        // Ends the test before built.objects[0] is read, as a refused scene may have no object
        // there.
        ASSERT_TRUE(built.errors.empty()) << built.errors[0];
        EXPECT_EQ(built.objects[0]->find_script<many_ways>()->way, chosen);
    }
    engine::SceneLibrary library("", registry);
    engine::Runtime rt;
    // "w20" is one past the last name, so it must be refused with exactly one error.
    auto built = library.build_from_text(R"({"objects": [{"name": "a", "scripts": [{"class": "many_ways",
        "fields": {"way": "w20"}}]}]})",
                                         "scenes/t.json", "t", rt);
    ASSERT_EQ(built.errors.size(), 1u);
    // This line and the next look at the start and the end of the listed names, which shows that
    // the message does not cut a long list short.
    EXPECT_NE(built.errors[0].find("field \"way\": expected one of \"w0\", \"w1\","), std::string::npos) << built.errors[0];
    EXPECT_NE(built.errors[0].find("\"w18\", \"w19\""), std::string::npos) << built.errors[0];
}

// Several objects may share a name: a field takes the first of the file, parents before their
// children.
TEST(SceneFields, ANameThatObjectsShareFindsTheFirstInTheFile) {
    engine::ScriptRegistry registry;
    registry.add<holder>("holder");
    engine::SceneLibrary library("", registry);
    engine::Runtime rt;
    // In file order the objects are "c", its child "b" at x = 2, "b" at x = 3, "a" and "b" at x =
    // 4, so x tells which "b" was found. The one at x = 3 has no script, so a click resolved to it
    // could not find a holder. The last object points back to "c", so references work towards
    // earlier objects as well as from "a" to a shared name.
    auto built = library.build_from_text(R"({"objects": [
        {"name": "c", "position": [1, 0], "children": [{"name": "b", "position": [2, 0], "scripts": [{"class": "holder"}]}]},
        {"name": "b", "position": [3, 0]},
        {"name": "a", "scripts": [{"class": "holder", "fields": {"target": "b"}}],
         "ui": {"size": [10, 10]}, "button": {"onClick": [{"target": "b", "script": "holder", "op": "wave"}]}},
        {"name": "b", "position": [4, 0], "scripts": [{"class": "holder", "fields": {"target": "c"}}]}]})",
                                         "scenes/t.json", "t", rt);
    ASSERT_TRUE(built.errors.empty()) << built.errors[0];
    const auto& objects = built.objects;
    engine::GameObject* a = nullptr;
    // Looked up by name, so the test does not depend on where "a" stands in the list of built
    // objects.
    for (auto& o : objects)
        if (o->name() == "a") a = o.get();
    ASSERT_NE(a, nullptr);
    engine::GameObject* target = a->find_script<holder>()->target;
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->transform().local_position().x, 2) << "the child of the first object, read before the second \"b\"";
    ASSERT_EQ(a->find_button()->on_click.size(), 1u);
    // A click's target is the script, so its object is taken to compare with what the field found.
    // The size check above keeps on_click[0] within range.
    EXPECT_EQ(&a->find_button()->on_click[0].target->game_object(), target) << "a click goes to the same \"b\"";
}

TEST(SceneChecker, ReportsUnsetReferencesAndNamesTheScriptsLookUp) {
    engine::ScriptRegistry registry;
    registry.add<holder>("holder");
    // The process id keeps test programs running at the same time out of each other's folders.
    auto dir = std::filesystem::temp_directory_path() / ("slime-check-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // the library reads it. In the text "target" is null on purpose, while "sound" and "mode" are
    // left out.
    std::ofstream(dir / "t.json") << R"({"objects": [{"name": "a", "scripts": [{"class": "holder",
        "fields": {"target": null, "speed": 2}}]}]})";
    engine::SceneLibrary library(dir, registry);
    engine::Runtime scratch;
    auto faults = library.check("t", scratch);
    // Removed before the comparison, which needs only the text of the paths and no longer the
    // files.
    std::filesystem::remove_all(dir);
    // Compared as a whole list, so what is absent counts too: the null "target" is no fault, nor
    // is the omitted "mode", which is no reference and keeps its default. Only the omitted "sound"
    // and the name "wanted" are told, in that order.
    EXPECT_EQ(faults, (std::vector<std::string>{
                          (dir / "t.json").string() +
                              ": object \"a\": script holder: field \"sound\": is not set (write null if it is meant to be empty)",
                          (dir / "t.json").string() + ": object \"a\": script holder: looks up \"wanted\", which the scene lacks"}));
}

// Loads the scene it names, as the loading bars do.
struct scene_loader : engine::Behaviour {
    std::string SceneName;
    // Bound as plain text: bind gives the field's name and its value, and nothing else that marks
    // the text as the name of a scene.
    void bind(engine::Binder& b) override { b.field("SceneName", SceneName); }
};

TEST(SceneChecker, FindsASceneNameThatTheBuildLacks) {
    engine::ScriptRegistry registry;
    registry.add<scene_loader>("scene_loader");
    auto dir = std::filesystem::temp_directory_path() / ("slime-check-names-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The build lists "recipe", but no recipe.json is written. A scene name is checked against
    // this list, so the scene's file need not exist for the name to pass.
    std::ofstream(dir / "build.json") << R"({"scenes": ["menu", "recipe"]})";
    // Holds a name the build has, an empty one and "recipe " with a blank at its end. The last
    // must be told, so names are compared exactly, without trimming.
    std::ofstream(dir / "menu.json") << R"({"objects": [
      {"name": "to recipe", "scripts": [{"class": "scene_loader", "fields": {"SceneName": "recipe"}}]},
      {"name": "nowhere", "scripts": [{"class": "scene_loader", "fields": {"SceneName": ""}}]},
      {"name": "typo", "scripts": [{"class": "scene_loader", "fields": {"SceneName": "recipe "}}]}]})";
    engine::SceneLibrary library(dir, registry);
    std::vector<std::string> errors;
    // Must come before the check, which needs the build's list of scenes to compare the names
    // with.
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
    // One scene parses but names an unknown class; the other fails in the parser itself. 1e400 is
    // beyond the largest double, about 1.8e308, which the JSON library reports as out of range
    // instead of as a syntax error. That too has to end as a message and not as an exception that
    // leaves the load.
    const Case cases[] = {
        {R"({"objects": [{"name": "x", "scripts": [{"class": "nonsense"}]}]})",
         "broken.json: object \"x\": script nonsense: unknown script class"},
        {R"({"objects":[{"name":"a","position":[1e400,0]}]})",
         "broken.json: malformed JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
    };
    for (const Case& c : cases) {
        // A new harness for each case, so a line logged for one cannot satisfy the checks of the
        // next.
        testing_support::GameHarness g;
        g.add_scene("good", R"({"objects": [{"name": "still here"}]})");
        g.add_scene("broken", c.scene);
        g.load("good");
        // The request is carried out in the frame that follows, so the checks come only after it.
        g.rt.load_scene("broken");
        g.frame();
        EXPECT_EQ(g.rt.scene_name(), "good");
        EXPECT_TRUE(g.has("still here"));
        EXPECT_TRUE(g.logged(c.fault)) << c.fault;
        // Two lines are expected for one failed load: the fault in the file, and what the game did
        // about it.
        EXPECT_TRUE(g.logged("Scene \"broken\" could not be loaded; staying in \"good\""));
    }
}

// A folder of scene files "a" and "b" in that build order, gone with the test.
struct SceneFolder {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("slime-scenes-" + std::to_string(::getpid()));
    SceneFolder() {
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "build.json") << R"({"scenes": ["a", "b"]})";
        // Each scene has one object named after it, so has("in a") tells which of the two is
        // shown.
        write("a", R"({"objects": [{"name": "in a"}]})");
        write("b", R"({"objects": [{"name": "in b"}]})");
    }
    ~SceneFolder() { std::filesystem::remove_all(dir); }
    // Opening the stream empties a file that is already there, so a second write replaces the
    // scene. The stream closes within the statement, and a load that follows sees the whole text.
    void write(const std::string& scene, const std::string& text) const { std::ofstream(dir / (scene + ".json")) << text; }
};

TEST(SceneLoad, ASceneThatComesBackIsBuiltFromItsFileAsFirstRead) {
    SceneFolder folder;
    testing_support::GameHarness g;
    engine::SceneLibrary library(folder.dir, g.registry);
    std::vector<std::string> errors;
    ASSERT_TRUE(library.load_build(errors));
    // From here scenes come from the folder's files and not from add_scene. The build has to be
    // loaded by then, since it gives the scenes their order.
    g.rt.set_scene_provider(&library);
    g.load("a");
    // The game has to leave "a" first, so that the later load builds it anew instead of finding it
    // still shown.
    g.rt.load_scene("b");
    g.frame();
    ASSERT_TRUE(g.has("in b"));
    // Read once per run: what the file says later is not read.
    folder.write("a", R"({"objects": [{"name": "written later"}]})");
    g.rt.load_scene("a");
    g.frame();
    EXPECT_EQ(g.rt.scene_name(), "a");
    // "a" is first in build.json, so its index is 0 again: coming back does not give it a new
    // place.
    EXPECT_EQ(g.rt.scene_index(), 0);
    // The old object present and the new one absent show that the text first read was used; the
    // missing "in b" shows that the other scene was cleared away.
    EXPECT_TRUE(g.has("in a"));
    EXPECT_FALSE(g.has("written later"));
    EXPECT_FALSE(g.has("in b"));
}

TEST(SceneLoad, AFileThatCouldNotBeReadIsTriedAgainWhenTheSceneIsAskedForAgain) {
    SceneFolder folder;
    // The closing "]" and "}" are missing, so this does not parse. It replaces the good "b" that
    // the folder was made with, before any library has read it.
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
    // Matches only the start of a line, because the parser's own account of the error follows
    // "malformed JSON" and is not fixed here.
    auto told = [&] {
        for (const std::string& line : g.logs())
            if (line.rfind(fault, 0) == 0) return true;
        return false;
    };
    EXPECT_TRUE(told());
    // The repaired file must be picked up by the same library. A successful read is kept for the
    // whole run, as the test before shows, but a failed one must not be.
    folder.write("b", R"({"objects": [{"name": "in b"}]})");
    g.rt.load_scene("b");
    g.frame();
    EXPECT_EQ(g.rt.scene_name(), "b");
    EXPECT_TRUE(g.has("in b"));
}

TEST(SceneLoad, BuildIndexesFollowTheBuildOrder) {
    testing_support::GameHarness g;
    // The order of the add_scene calls gives the build indexes: "zero" is 0 and "one" is 1. An
    // empty "objects" array is still a valid scene.
    g.add_scene("zero", R"({"objects": []})");
    g.add_scene("one", R"({"objects": [{"name": "in one"}]})");
    g.load("zero");
    g.rt.load_scene(1);
    g.frame();
    EXPECT_EQ(g.rt.scene_name(), "one");
    EXPECT_EQ(g.rt.scene_index(), 1);
    // With two scenes the valid indexes are 0 and 1. Any other is logged and the game stays in
    // "one", as with an unknown name.
    g.rt.load_scene(7);
    g.frame();
    EXPECT_EQ(g.rt.scene_name(), "one");
    EXPECT_TRUE(g.logged("There is no scene with build index 7; staying in \"one\""));
}

}  // namespace
