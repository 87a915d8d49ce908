// Each scene of the game that a loading bar or a press leads to is the same scene built ahead,
// over the frames before its load, as built at once: the same objects in the same order, with the
// same components and the same values in every script field.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/binder.hpp"
#include "engine/scene_library.hpp"
#include "tests/support/game_harness.hpp"

namespace {

// Writes down every field of a script as bound.
class FieldWriter final : public engine::Binder {
public:
    explicit FieldWriter(std::ostringstream& out) : out_(out) {}
    void field(std::string_view n, float& v) override { out_ << ' ' << n << '=' << v; }
    void field(std::string_view n, int& v) override { out_ << ' ' << n << '=' << v; }
    void field(std::string_view n, bool& v) override { out_ << ' ' << n << '=' << v; }
    void field(std::string_view n, std::string& v) override { out_ << ' ' << n << "=\"" << v << '"'; }
    void field(std::string_view n, engine::Vec3& v) override { out_ << ' ' << n << '=' << v.x << ',' << v.y << ',' << v.z; }
    void field(std::string_view n, engine::GameObject*& v) override { out_ << ' ' << n << '=' << (v ? v->name() : "-"); }
    void field(std::string_view n, engine::AudioSource*& v) override {
        out_ << ' ' << n << '=' << (v ? v->game_object().name() + "/" + v->id() : "-");
    }
    void field(std::string_view n, engine::SpriteRef& v) override { out_ << ' ' << n << '=' << v.image; }
    void field(std::string_view n, std::vector<engine::GameObject*>& v) override {
        out_ << ' ' << n << '=';
        for (engine::GameObject* o : v) out_ << (o ? o->name() : "-") << ';';
    }

protected:
    void enum_field(std::string_view n, int& index, std::span<const std::string_view>) override {
        out_ << ' ' << n << '=' << index;
    }

private:
    std::ostringstream& out_;
};

// The scene shown, object by object.
std::vector<std::string> written_down(const engine::Runtime& rt) {
    std::vector<std::string> lines;
    for (const auto& o : rt.objects()) {
        std::ostringstream line;
        engine::Vec3 p = o->transform().local_position(), s = o->transform().local_scale();
        line << o->name() << " in " << (o->parent() ? o->parent()->name() : "-") << " active " << o->active_self() << " at "
             << p.x << ',' << p.y << ',' << p.z << " scale " << s.x << ',' << s.y;
        if (auto* sp = o->find_sprite()) line << " sprite " << sp->image << ' ' << sp->sorting_order;
        if (auto* c = o->find_collider()) line << " collider " << c->size.x << ',' << c->size.y;
        if (auto* b = o->find_button()) line << " button " << b->on_click.size();
        if (auto* a = o->find_animator()) line << " clip " << (a->clip != nullptr);
        if (auto* i = o->find_image()) line << " image " << i->sprite;
        for (const auto& a : o->audio_sources()) line << " audio " << a->id();
        for (const auto& script : o->scripts()) {
            line << " | " << script->class_name() << ' ' << script->enabled();
            FieldWriter writer(line);
            script->bind(writer);
        }
        lines.push_back(line.str());
    }
    return lines;
}

// The scene loaded from `from` in the first frame there, before anything is built ahead.
std::vector<std::string> loaded_at_once(const std::string& from, const std::string& scene) {
    testing_support::GameHarness g;
    g.use_game_scenes();
    g.load(from);
    g.rt.load_scene(scene);
    g.frame();
    EXPECT_EQ(g.rt.scene_name(), scene);
    return written_down(g.rt);
}

// The scene loaded from "slime play" (a scene without a loading bar) after 60 frames there, built
// ahead as a loading screen's scene.
std::vector<std::string> built_for_a_loading_screen(const std::string& scene) {
    testing_support::GameHarness g;
    g.use_game_scenes();
    g.load("slime play");
    g.rt.expect_scene(scene, engine::SceneExpected::next);
    g.frames(60);
    EXPECT_TRUE(g.game_scenes()->built_ahead()) << scene;
    g.rt.load_scene(scene);
    g.frame();
    EXPECT_EQ(g.rt.scene_name(), scene);
    return written_down(g.rt);
}

// The scene loaded at a press from `from`, after the two seconds in which `from` built it ahead.
std::vector<std::string> built_for_a_press(const std::string& from, const std::string& scene) {
    testing_support::GameHarness g;
    g.use_game_scenes();
    g.load(from);
    g.frames(120);
    EXPECT_TRUE(g.game_scenes()->built_for_press(scene)) << from << " -> " << scene;
    g.rt.load_scene(scene);
    g.frame();
    EXPECT_EQ(g.rt.scene_name(), scene);
    return written_down(g.rt);
}

TEST(GameScenesBuiltAhead, AreTheScenesBuiltAtTheLoad) {
    for (const char* scene : {"main menu", "selection", "selection_1_gameplay", "selection_2_gameplay", "selection_3_gameplay"}) {
        std::vector<std::string> at_the_load = loaded_at_once("slime play", scene);
        EXPECT_GT(at_the_load.size(), 20u) << scene;
        EXPECT_EQ(built_for_a_loading_screen(scene), at_the_load) << scene;
    }
}

// Every screen that a press loads at once, from each screen with such a press (the back key, the
// settings panel's home and back, "my slimes", the play scene's home).
TEST(GameScenesBuiltAhead, AreTheScenesBuiltAtThePress) {
    const std::pair<const char*, const char*> presses[] = {
        {"selection_1_gameplay", "selection"}, {"selection_2_gameplay", "main menu"}, {"selection_3_gameplay", "selection"},
        {"selection", "main menu"},            {"selection", "my slimes"},            {"main menu", "selection"},
        {"slime play", "selection"},           {"my slimes", "selection"}};
    for (auto [from, scene] : presses) {
        std::vector<std::string> at_the_press = loaded_at_once(from, scene);
        EXPECT_GT(at_the_press.size(), 20u) << scene;
        EXPECT_EQ(built_for_a_press(from, scene), at_the_press) << from << " -> " << scene;
    }
}

}  // namespace
