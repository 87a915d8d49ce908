// The game's dialogs keep their buttons on their cards: every button a finger can press lies on
// the card's paper, with a margin all round, in every scene that has the dialog, so that no
// button hangs over the card's edge. The canvas is the same 1080 x 1920 on every phone (it is
// fitted with bars), so what holds here holds on a tall phone and on a small window alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/game_object.hpp"
#include "engine/runtime.hpp"
#include "engine/transform.hpp"
#include "tests/support/game_harness.hpp"

namespace {

// Room left between a button and the edge of its card's paper, canvas pixels (8 dp).
constexpr float kMargin = 24;

// Every dialog card is drawn on the same frame: the paper lies 10 picture units in from the
// picture's sides and bottom and 60 in from its top, where the title ribbon stands over it.
constexpr float kPaperSide = 10, kPaperBottom = 10, kPaperTop = 60;

struct Rect {
    float left, bottom, right, top;
};

Rect rect_of(const engine::GameObject& o) {
    const engine::Vec3 p = o.transform().position(), s = o.transform().lossy_scale();
    const engine::Vec2 size = o.find_ui()->size;
    const float hw = size.x * std::abs(s.x) / 2, hh = size.y * std::abs(s.y) / 2;
    return {p.x - hw, p.y - hh, p.x + hw, p.y + hh};
}

// The card's paper on the canvas: its picture's rectangle less the frame's edges, scaled as the
// picture is drawn.
Rect paper_of(const engine::Runtime& rt, const engine::GameObject& card) {
    const Rect r = rect_of(card);
    const engine::PictureShape* shape = rt.picture_shape(card.find_image()->sprite);
    EXPECT_NE(shape, nullptr) << card.name() << ": its picture is not in the build";
    if (!shape) return r;
    // Picture units are hundredths of a world unit.
    const float across = (r.right - r.left) / (shape->width * 100), up = (r.top - r.bottom) / (shape->height * 100);
    return {r.left + kPaperSide * across, r.bottom + kPaperBottom * up, r.right - kPaperSide * across,
            r.top - kPaperTop * up};
}

// The buttons a finger can press on the dialog: shown with it, interactable and doing something.
std::vector<const engine::GameObject*> buttons_of(const engine::GameObject& dialog) {
    std::vector<const engine::GameObject*> found;
    std::vector<const engine::Transform*> todo(dialog.transform().children().begin(), dialog.transform().children().end());
    while (!todo.empty()) {
        const engine::GameObject& o = todo.back()->game_object();
        todo.pop_back();
        if (!o.active_self()) continue;
        for (const engine::Transform* c : o.transform().children()) todo.push_back(c);
        const engine::Button* b = o.find_button();
        if (b && b->enabled && b->interactable && o.find_ui() && (!b->on_click.empty() || !b->listeners.empty()))
            found.push_back(&o);
    }
    return found;
}

struct DialogCase {
    const char* scene;
    const char* dialog;
    const char* card;
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.scene << ": " << c.dialog; }

const DialogCase kDialogs[] = {
    {"main menu", "rate us dialog", "rate us card"},
    {"main menu", "parental gate", "parental gate card"},
    {"main menu", "video dialog", "video card"},
    {"main menu", "no video dialog", "no video card"},
    {"main menu", "no internet dialog", "no internet card"},
    {"selection", "rate us dialog", "rate us card"},
    {"selection", "parental gate", "parental gate card"},
    {"my slimes", "parental gate", "parental gate card"},
};

// Cards that are no dialog's: the photo viewer's card is the photo itself, and its buttons stand
// around it on the backdrop.
const std::set<std::string> kNotDialogs = {"photo viewer card"};

class DialogLayout : public ::testing::TestWithParam<DialogCase> {};

TEST_P(DialogLayout, EveryButtonLiesOnTheCardsPaperWithAMargin) {
    const DialogCase& c = GetParam();
    testing_support::GameHarness g;
    g.use_game_scenes();
    g.load(c.scene);
    const engine::GameObject* dialog = g.rt.find(c.dialog);
    const engine::GameObject* card = g.rt.find(c.card);
    ASSERT_TRUE(dialog && card && card->find_ui() && card->find_image());
    const Rect paper = paper_of(g.rt, *card);
    const std::vector<const engine::GameObject*> buttons = buttons_of(*dialog);
    EXPECT_FALSE(buttons.empty()) << "a dialog has a way out";
    for (const engine::GameObject* b : buttons) {
        const Rect r = rect_of(*b);
        EXPECT_GE(r.left, paper.left + kMargin) << b->name() << " reaches past the card's left edge";
        EXPECT_GE(r.bottom, paper.bottom + kMargin) << b->name() << " reaches past the card's lower edge";
        EXPECT_LE(r.right, paper.right - kMargin) << b->name() << " reaches past the card's right edge";
        EXPECT_LE(r.top, paper.top - kMargin) << b->name() << " reaches past the card's upper edge";
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogLayout, ::testing::ValuesIn(kDialogs), [](const auto& info) {
    std::string n = std::string(info.param.scene) + "_" + info.param.dialog;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// A dialog added to a scene is added to the table: every card of every scene file is in it.
TEST(DialogLayoutTable, HasEveryCardOfEveryScene) {
    std::set<std::string> listed;
    for (const DialogCase& c : kDialogs) listed.insert(std::string(c.scene) + "/" + c.card);
    for (const auto& file : std::filesystem::directory_iterator(testing_support::scene_dir())) {
        if (file.path().extension() != ".json" || file.path().filename() == "build.json") continue;
        std::ifstream in(file.path());
        const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(scene.is_discarded()) << file.path();
        std::vector<const nlohmann::json*> todo;
        if (scene.contains("objects"))
            for (const auto& o : scene["objects"]) todo.push_back(&o);
        while (!todo.empty()) {
            const nlohmann::json& o = *todo.back();
            todo.pop_back();
            if (o.contains("children"))
                for (const auto& child : o["children"]) todo.push_back(&child);
            const std::string name = o.value("name", "");
            if (!name.ends_with(" card") || !o.contains("ui") || kNotDialogs.count(name)) continue;
            EXPECT_TRUE(listed.count(file.path().stem().string() + "/" + name))
                << name << " in " << file.path().filename() << " is not in the table of dialogs";
        }
    }
}

}  // namespace
