// Every dialog of the game swallows its taps: a double tap on any of its buttons, both taps handled
// in one frame (a quick child, or a slow frame), presses that button and nothing else. The first
// tap may close the dialog, open the parental gate over it or start a video; the second one was
// aimed at the dialog too and must not press what the first one's click put under it.
//
// Each dialog is opened as a player opens it, in the scene that carries it; then every collider
// and button of the scene is watched, and each of the dialog's buttons is double-tapped in a run of
// its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/game_object.hpp"
#include "engine/photo_album.hpp"
#include "engine/runtime.hpp"
#include "engine/transform.hpp"
#include "tests/shell/menu_play.hpp"

using menu_play::tap;
using testing_support::GameHarness;

namespace {

// Notes each press that reaches its object's collider.
struct press_watch : engine::Behaviour {
    std::vector<std::string>* pressed = nullptr;
    void on_mouse_down() override { pressed->push_back(name()); }
};

// A gallery of a few photos, only names.
struct Photos final : engine::PhotoAlbum {
    std::vector<std::string> files{"photo-2.png", "photo-1.png"};
    void take(engine::CanvasRect) override {}
    std::vector<std::string> photos() override { return files; }
    bool remove(const std::string& photo) override {
        files.erase(std::remove(files.begin(), files.end(), photo), files.end());
        return true;
    }
    int kept() const override { return 0; }
};

void answer_the_gate(GameHarness& g) {
    for (int i = 1; i <= 3; ++i) {
        const std::string& word = g.obj("parental gate word " + std::to_string(i)).image().sprite;
        tap(g, "parental gate key " + word.substr(word.size() - 1));
    }
}

struct Start {
    GameHarness& g;
    Photos& photos;
    // Loads the scene, with the advertising service of the splash (kept across scenes) when the
    // dialog needs adverts.
    void scene(const char* name, std::optional<ads::AdFill> adverts = std::nullopt, bool online = true) {
        if (adverts) g.use_adverts({.fill = *adverts, .latency = 0.2, .show_seconds = 5, .closes_itself = true});
        g.rt.services().network_reachable = [online] { return online; };
        g.rt.services().photo_album = &photos;
        g.use_game_scenes();
        menu_play::configure_store(g.rt, "com.slimemaker.game", "Slime Maker Studio", "play.google.com", "on");
        if (adverts) {
            g.load("splash");
            g.frame();
        }
        g.load(name);
        g.run_for(2.5);  // the screen has come in, a video has loaded
    }
    void taps(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            tap(g, n);
            g.run_for(1.2);  // a panel slides, a dialog opens
        }
    }
};

struct DialogCase {
    const char* about;
    const char* scene;
    const char* dialog;  // its buttons are double-tapped
    std::function<void(Start&)> open;
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.about; }

const DialogCase kDialogs[] = {
    {"main_menu_rate_us", "main menu", "rate us dialog", [](Start& s) { s.scene("main menu"), s.taps({"rate_us_open"}); }},
    {"main_menu_gate", "main menu", "parental gate", [](Start& s) { s.scene("main menu"), s.taps({"more_games"}); }},
    {"main_menu_video", "main menu", "video dialog",
     [](Start& s) {
         s.scene("main menu", ads::AdFill::fill);
         s.taps({"settings_open", "watch-video"});
         answer_the_gate(s.g);
     }},
    {"main_menu_no_video", "main menu", "no video dialog",
     [](Start& s) {
         s.scene("main menu", ads::AdFill::silent);
         s.taps({"settings_open", "watch-video"});
         answer_the_gate(s.g);
     }},
    {"main_menu_no_internet", "main menu", "no internet dialog",
     [](Start& s) {
         s.scene("main menu", ads::AdFill::silent, false);
         s.taps({"settings_open", "watch-video"});
         answer_the_gate(s.g);
     }},
    {"recipe_list_rate_us", "selection", "rate us dialog",
     [](Start& s) { s.scene("selection"), s.taps({"settings_open", "rate-us"}); }},
    {"recipe_list_gate", "selection", "parental gate",
     [](Start& s) { s.scene("selection"), s.taps({"settings_open", "rate-us", "rate_us_button"}); }},
    {"gallery_photo", "my slimes", "photo viewer", [](Start& s) { s.scene("my slimes"), s.taps({"photo place 1"}); }},
    {"gallery_gate", "my slimes", "parental gate",
     [](Start& s) { s.scene("my slimes"), s.taps({"photo place 1", "photo viewer bin"}); }},
};

// The buttons a finger can press on the dialog: shown with it and doing something.
std::vector<std::string> buttons_of(const engine::GameObject& dialog) {
    std::vector<std::string> found;
    std::vector<const engine::Transform*> todo{&dialog.transform()};
    while (!todo.empty()) {
        const engine::GameObject& o = todo.back()->game_object();
        todo.pop_back();
        if (!o.active_self()) continue;
        for (const engine::Transform* c : o.transform().children()) todo.push_back(c);
        const engine::Button* b = o.find_button();
        if (b && b->enabled && b->interactable && o.find_ui() && (!b->on_click.empty() || !b->listeners.empty()))
            found.push_back(o.name());
    }
    std::sort(found.begin(), found.end());
    return found;
}

class DoubleTapOnADialog : public ::testing::TestWithParam<DialogCase> {};

TEST_P(DoubleTapOnADialog, PressesTheTappedButtonAndNothingElse) {
    const DialogCase& c = GetParam();
    std::vector<std::string> buttons;
    {
        GameHarness g;
        Photos photos;
        Start start{g, photos};
        c.open(start);
        ASSERT_TRUE(g.has(c.dialog) && g.obj(c.dialog).active()) << c.dialog << " did not open";
        buttons = buttons_of(g.obj(c.dialog));
    }
    ASSERT_FALSE(buttons.empty());
    for (const std::string& button : buttons) {
        GameHarness g;
        g.registry.add<press_watch>("press_watch");
        Photos photos;
        Start start{g, photos};
        c.open(start);
        ASSERT_TRUE(g.obj(c.dialog).active());
        // Watch every collider and every button of the scene.
        std::vector<std::string> pressed;
        std::map<std::string, int> clicks;
        std::vector<engine::GameObject*> all;
        for (const auto& o : g.rt.objects()) all.push_back(o.get());
        for (engine::GameObject* o : all) {
            if (o->find_collider()) {
                auto watch = std::make_unique<press_watch>();
                watch->pressed = &pressed;
                o->add_script(std::move(watch), "press_watch");
            }
            if (o->find_button()) o->button().listeners.push_back([&clicks, name = o->name()] { ++clicks[name]; });
        }
        // Two taps, both handled by the next frame.
        g.press_object(button);
        g.release();
        g.press_object(button);
        g.release();
        g.run_for(0.5);
        EXPECT_TRUE(pressed.empty()) << button << ": the double tap pressed " << pressed.front();
        for (auto [name, n] : clicks)
            EXPECT_EQ(name, button) << button << ": the double tap clicked " << name << " " << n << " times";
        EXPECT_EQ(clicks.count(button), 1u) << button << " was not clicked";
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DoubleTapOnADialog, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) { return std::string(info.param.about); });

// A dialog added to a scene is added to the table: every dialog card of every scene file (an object
// named "... card") belongs to a dialog of the table.
TEST(DoubleTapOnADialogTable, HasEveryDialogOfEveryScene) {
    std::set<std::string> listed;
    for (const DialogCase& c : kDialogs) listed.insert(std::string(c.scene) + "/" + c.dialog);
    for (const auto& file : std::filesystem::directory_iterator(testing_support::scene_dir())) {
        if (file.path().extension() != ".json" || file.path().filename() == "build.json") continue;
        std::ifstream in(file.path());
        const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(scene.is_discarded()) << file.path();
        std::vector<std::pair<const nlohmann::json*, std::string>> todo;  // an object and its parent's name
        if (scene.contains("objects"))
            for (const auto& o : scene["objects"]) todo.push_back({&o, ""});
        while (!todo.empty()) {
            auto [o, parent] = todo.back();
            todo.pop_back();
            const std::string name = o->value("name", "");
            if (o->contains("children"))
                for (const auto& child : (*o)["children"]) todo.push_back({&child, name});
            if (!name.ends_with(" card") || !o->contains("ui")) continue;
            EXPECT_TRUE(listed.count(file.path().stem().string() + "/" + parent))
                << parent << " in " << file.path().filename() << " is not in the table of dialogs";
        }
    }
}

}  // namespace
