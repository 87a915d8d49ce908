// Work posted by scripts: it runs on the main thread at the start of the next frame, it goes with
// the object of the script that posted it, and any thread may post it.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "tests/support/game_harness.hpp"

using testing_support::GameHarness;

namespace {

// Writes what its posted work does into a list that outlives it; the work also touches the script
// itself, so that work run after the script is gone shows under AddressSanitizer.
struct poster_script : engine::Behaviour {
    std::shared_ptr<std::vector<std::string>> seen = std::make_shared<std::vector<std::string>>();
    int runs = 0;
    void post_note(const std::string& what) {
        post([this, what, seen = seen] {
            ++runs;
            seen->push_back(name() + ":" + what + "@" + std::to_string(rt().frame()));
        });
    }
};

const char* kTwoPosters = R"({"objects": [
  {"name": "parent", "children": [{"name": "a", "scripts": [{"class": "poster_script"}]}]},
  {"name": "b", "scripts": [{"class": "poster_script"}]}
]})";

class PostedWorkTest : public ::testing::Test {
protected:
    void SetUp() override {
        g.registry.add<poster_script>("poster_script");
        g.add_scene("t", kTwoPosters);
        g.add_scene("other", R"({"objects": [{"name": "c"}]})");
        g.load("t");
        g.frame();
        a = &g.obj("a").script<poster_script>();
        b = &g.obj("b").script<poster_script>();
        seen_a = a->seen;
        seen_b = b->seen;
    }
    GameHarness g;
    poster_script* a = nullptr;
    poster_script* b = nullptr;
    std::shared_ptr<std::vector<std::string>> seen_a, seen_b;
};

TEST_F(PostedWorkTest, RunsAtTheStartOfTheNextFrameInTheOrderPosted) {
    a->post_note("one");
    b->post_note("two");
    a->post_note("three");
    EXPECT_TRUE(seen_a->empty()) << "posting runs nothing at once";
    std::int64_t next = g.rt.frame() + 1;
    g.frame();
    EXPECT_EQ(*seen_a, (std::vector<std::string>{"a:one@" + std::to_string(next), "a:three@" + std::to_string(next)}));
    EXPECT_EQ(*seen_b, (std::vector<std::string>{"b:two@" + std::to_string(next)}));
    g.frames(2);
    EXPECT_EQ(a->runs, 2) << "posted work runs once";
}

// Each way a script's object can go between the post and the next frame drops the script's work
// and only its work.
struct GoneCase {
    const char* name;
    void (*make_a_go)(GameHarness&);
};

class PostedWorkGoesWithItsObject : public PostedWorkTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(PostedWorkGoesWithItsObject, AndNoOtherWork) {
    a->post_note("lost");
    b->post_note("kept");
    GetParam().make_a_go(g);
    g.frames(2);
    EXPECT_TRUE(seen_a->empty()) << "work of a script whose object is gone must not run";
    if (g.has("b")) {
        ASSERT_EQ(seen_b->size(), 1u);
        EXPECT_EQ(seen_b->front().substr(0, 6), "b:kept");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PostedWorkGoesWithItsObject,
    ::testing::Values(GoneCase{"destroyed", [](GameHarness& g) { g.obj("a").destroy(); }},
                      GoneCase{"parent_destroyed", [](GameHarness& g) { g.obj("parent").destroy(); }},
                      GoneCase{"scene_left", [](GameHarness& g) { g.load("other"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PostedWorkTest, WorkThatDestroysAnotherObjectDropsThatObjectsLaterWork) {
    b->post([this] { g.obj("a").destroy(); });
    a->post_note("after its object was destroyed");
    g.frames(2);
    EXPECT_TRUE(seen_a->empty());
}

TEST_F(PostedWorkTest, WorkOfAnInactiveObjectStillRuns) {
    a->post_note("while hidden");
    g.obj("parent").set_active(false);
    g.frame();
    EXPECT_EQ(seen_a->size(), 1u) << "posted work goes with the object, as delayed calls do, not with its activity";
}

struct never_attached : engine::Behaviour {};

TEST_F(PostedWorkTest, StandInScriptPostsNothing) {
    // A script the object lacks is answered by an inert stand-in, whose work goes nowhere.
    engine::Poster nowhere = g.obj("b").script<never_attached>().poster();
    EXPECT_FALSE(nowhere);
    EXPECT_FALSE(nowhere.post([] { ADD_FAILURE() << "a stand-in's work ran"; }));
    g.frame();
}

// Another thread posts through a Poster while the main thread runs frames; then the object goes
// while the thread keeps posting; then the whole runtime goes, and the thread still posts. Run
// under ThreadSanitizer too.
TEST(PostedWorkThreads, AnyThreadPostsAndOnlyTheMainThreadRunsIt) {
    constexpr int kPosts = 2000;
    const std::thread::id main_thread = std::this_thread::get_id();
    std::atomic<bool> stop{false};
    std::atomic<int> queued{0};
    std::atomic<bool> object_gone{false};
    std::atomic<int> refused_after_gone{0};
    int ran_elsewhere = 0;
    int ran_after_gone = 0;
    std::vector<int> order;  // written by posted work, so on the main thread only
    std::thread worker;
    {
        GameHarness g;
        g.registry.add<poster_script>("poster_script");
        g.add_scene("t", kTwoPosters);
        g.load("t");
        g.frame();
        engine::Poster to_main = g.obj("a").script<poster_script>().poster();
        ASSERT_TRUE(to_main);
        worker = std::thread([&, to_main] {
            for (int i = 0; !stop.load(); ++i) {
                bool gone = object_gone.load();
                bool ok = to_main.post([&, i] {
                    if (std::this_thread::get_id() != main_thread) ++ran_elsewhere;
                    if (object_gone.load()) ++ran_after_gone;
                    order.push_back(i);
                });
                if (ok) ++queued;
                if (gone && !ok) ++refused_after_gone;
                if (i % 64 == 0) std::this_thread::yield();
            }
        });
        while (queued.load() < kPosts) g.frame();
        g.frame();
        g.obj("a").destroy();
        object_gone = true;
        while (refused_after_gone.load() < 100) g.frame();
        g.frames(3);
    }
    // The runtime is gone; the thread goes on posting for a moment before it stops.
    while (refused_after_gone.load() < 200) std::this_thread::yield();
    stop = true;
    worker.join();
    EXPECT_EQ(ran_elsewhere, 0);
    EXPECT_EQ(ran_after_gone, 0);
    ASSERT_GE(order.size(), std::size_t(kPosts));
    EXPECT_EQ(order.front(), 0);
    for (std::size_t i = 1; i < order.size(); ++i) ASSERT_EQ(order[i], order[i - 1] + 1) << "in the order posted";
}

}  // namespace
