// Each scene of the game that a loading bar leads to is the same scene built ahead, over the frames
// before its load, as built at the load: the same objects in the same order, with the same
// components and the same values in every script field.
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

// The scene loaded from "slime play" (a scene without a loading bar) after 60 frames there.
std::vector<std::string> loaded(const std::string& scene, bool built_ahead) {
    testing_support::GameHarness g;
    g.use_game_scenes();
    g.load("slime play");
    if (built_ahead) g.rt.build_scene_ahead(scene);
    g.frames(60);
    if (built_ahead) {
        EXPECT_TRUE(g.game_scenes()->built_ahead()) << scene;
    }
    g.rt.load_scene(scene);
    g.frame();
    EXPECT_EQ(g.rt.scene_name(), scene);
    return written_down(g.rt);
}

TEST(GameScenesBuiltAhead, AreTheScenesBuiltAtTheLoad) {
    for (const char* scene : {"main menu", "selection", "selection_1_gameplay", "selection_2_gameplay", "selection_3_gameplay"}) {
        std::vector<std::string> at_the_load = loaded(scene, false);
        EXPECT_GT(at_the_load.size(), 20u) << scene;
        EXPECT_EQ(loaded(scene, true), at_the_load) << scene;
    }
}

}  // namespace
