// Objects found by their exact name: of several that share it, the first active one, else the
// first; an object made during play is found at once, and a destroyed one no more.
#include <gtest/gtest.h>

#include "engine/runtime.hpp"

namespace {

TEST(FindByName, TheFirstActiveOfThoseSharingANameElseTheFirst) {
    engine::Runtime rt;
    engine::GameObject& off_parent = rt.create_object("holder");
    off_parent.set_active(false);
    engine::GameObject& first = rt.create_object("lid", &off_parent);
    engine::GameObject& second = rt.create_object("lid");
    engine::GameObject& third = rt.create_object("lid");
    rt.create_object("lids");
    rt.create_object("li");
    // Found before any frame (as made), and again once a frame has worked the indexes out afresh.
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_EQ(rt.find("lid"), &second) << "the first is under an inactive parent; frame " << frame;
        second.set_active(false);
        EXPECT_EQ(rt.find("lid"), &third);
        third.set_active(false);
        EXPECT_EQ(rt.find("lid"), &first) << "none is active: the first";
        second.set_active(true);
        third.set_active(true);
        EXPECT_EQ(rt.find("nothing"), nullptr);
        EXPECT_EQ(rt.find(""), nullptr);
        rt.step(frame, 1.0f / 60);
    }
    second.destroy();
    rt.step(2, 1.0f / 60);
    EXPECT_EQ(rt.find("lid"), &third) << "a destroyed object is found no more";
    EXPECT_EQ(rt.find("lids")->name(), "lids");
    EXPECT_EQ(rt.find("li")->name(), "li");
}

TEST(FindByName, AMissingNameOrPartIsAnsweredWithThatPartOff) {
    engine::Runtime rt;
    engine::GameObject& bare = rt.create_object("lid");
    engine::GameObject& ghost = rt.find_for("ghost", nullptr);
    EXPECT_TRUE(ghost.is_stand_in());
    EXPECT_FALSE(ghost.active());
    // Every kind of part, of a missing object and one that an object lacks: a missing mesh is not
    // drawn, a missing pour animation reads "not poured", a missing collider takes part in nothing.
#define SLIME_PART_IS_OFF(Type, name, what)                        \
    EXPECT_FALSE(ghost.name().enabled) << "a missing object's " what; \
    EXPECT_FALSE(bare.name().enabled) << "an object's missing " what;
    SLIME_COMPONENT_KINDS(SLIME_PART_IS_OFF)
#undef SLIME_PART_IS_OFF
    EXPECT_EQ(bare.find_mesh(), nullptr) << "asking for a part it lacks gives the object none";
}

TEST(FindByName, ManyNamesEachFindTheirOwn) {
    engine::Runtime rt;
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < 500; ++i) made.push_back(&rt.create_object("object " + std::to_string(i % 250)));
    rt.step(0, 1.0f / 60);
    made.push_back(&rt.create_object("object 7"));
    for (int i = 0; i < 250; ++i) EXPECT_EQ(rt.find("object " + std::to_string(i)), made[std::size_t(i)]) << i;
    EXPECT_EQ(rt.find("object 7"), made[7]) << "the first made of the three";
    made[7]->set_active(false);
    made[257]->set_active(false);
    EXPECT_EQ(rt.find("object 7"), made.back()) << "made during play, after the others of its name";
}

}  // namespace
