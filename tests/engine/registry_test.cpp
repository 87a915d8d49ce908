// The script registry: one class a name, and whether a class handles trigger overlaps.
#include <gtest/gtest.h>

#include "engine/registry.hpp"
#include "game/scripts.hpp"

namespace {

// Registers small script classes under names and checks what the registry hands back: the class
// made, the name it carries, and whether it listens for trigger overlaps. The classes differ only
// in whether they override on_trigger_enter, directly or by inheritance; the last test runs the
// same checks on the game's own registrations.
struct first_kind : engine::Behaviour {};
struct second_kind : engine::Behaviour {
    void on_trigger_enter(engine::BoxCollider&) override {}
};
struct derived_from_listener : second_kind {};

TEST(ScriptRegistry, RefusesANameRegisteredAlreadyAndKeepsTheFirstClass) {
    engine::ScriptRegistry r;
    EXPECT_TRUE(r.add<first_kind>("tool"));
    EXPECT_FALSE(r.add<second_kind>("tool"));
    EXPECT_EQ(r.refused(), (std::vector<std::string>{"tool"}));
    auto made = r.create("tool");
    ASSERT_TRUE(made);
    // The cast tells which class was made: first_kind and second_kind are unrelated, so it would
    // give null had the second add replaced the first.
    EXPECT_NE(dynamic_cast<first_kind*>(made.get()), nullptr);
}

TEST(ScriptRegistry, MakesAScriptWithItsClassNameAsRegistered) {
    engine::ScriptRegistry r;
    r.add<first_kind>("tool");
    r.add<second_kind>("bowl");
    r.add<first_kind>("apron");
    std::string asked = "tool";
    engine::ScriptRegistry::Made made = r.make(asked);
    ASSERT_TRUE(made.script);
    EXPECT_NE(dynamic_cast<first_kind*>(made.script.get()), nullptr);
    asked = "gone";
    EXPECT_EQ(made.class_name, "tool") << "the registry's own text, not the one asked with";
    engine::ScriptRegistry::Made none = r.make("Tool");
    EXPECT_FALSE(none.script) << "names are exact";
    EXPECT_TRUE(none.class_name.empty());
    for (std::string_view name : {"apron", "bowl", "tool"}) EXPECT_EQ(r.make(name).class_name, name) << "each is kept";
}

TEST(ScriptRegistry, KnowsWhichClassesHandleTriggers) {
    engine::ScriptRegistry r;
    r.add<first_kind>("quiet");
    r.add<second_kind>("listener");
    r.add<derived_from_listener>("derived");
    // The factory's return type is plain Behaviour, which hides that first_kind has no trigger
    // handler.
    r.add("unknown", [] { return std::unique_ptr<engine::Behaviour>(new first_kind); });
    EXPECT_FALSE(r.create("quiet")->hears_triggers());
    EXPECT_TRUE(r.create("listener")->hears_triggers());
    EXPECT_TRUE(r.create("derived")->hears_triggers());
    EXPECT_TRUE(r.create("unknown")->hears_triggers()) << "a bare factory does not say, so it is taken to listen";
}

TEST(ScriptRegistry, TheGameRegistersEveryNameOnce) {
    engine::ScriptRegistry r;
    game::register_scripts(r);
    // front() is reached only if the check fails, when the list has an entry.
    EXPECT_TRUE(r.refused().empty()) << "first refused: " << r.refused().front();
    // The steps that count entries of a tool into an area listen; the menus do not.
    EXPECT_TRUE(r.create("chamach_drag")->hears_triggers());
    EXPECT_FALSE(r.create("loading")->hears_triggers());
}

}  // namespace
