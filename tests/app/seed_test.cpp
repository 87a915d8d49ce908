// Where a run's random numbers start: headless runs repeat (the gate asks the same question each
// time, so a playthrough can answer it), the window asks afresh at each launch, and --seed fixes
// either.
#include <gtest/gtest.h>

#include <set>

#include "app/game_run.hpp"
#include "app/options.hpp"

namespace {

using Frontend = app::GameRun::Frontend;

app::Options parsed(std::vector<const char*> args) {
    args.insert(args.begin(), "slime");
    std::string error;
    auto o = app::parse_options(int(args.size()), const_cast<char**>(args.data()), error);
    EXPECT_TRUE(o) << error;
    return o.value_or(app::Options{});
}

TEST(RunSeed, HeadlessRunsRepeatAndSeedFixesEitherFrontend) {
    EXPECT_EQ(app::GameRun::seed_for(parsed({"--headless"}), Frontend::headless), 1u);
    EXPECT_EQ(app::GameRun::seed_for(parsed({"--headless", "--seed", "7"}), Frontend::headless), 7u);
    EXPECT_EQ(app::GameRun::seed_for(parsed({"--seed", "7"}), Frontend::window), 7u);
    EXPECT_EQ(app::GameRun::seed_for(parsed({"--seed", "0"}), Frontend::window), 0u) << "0 is a seed like any other";
}

// Six launches of the window, six seeds: a child who watched a grown-up pass the gate once does
// not meet the same question at the next launch.
TEST(RunSeed, EachWindowLaunchStartsFromTheSystemsEntropy) {
    std::set<std::uint32_t> seeds;
    for (int launch = 0; launch < 6; ++launch) seeds.insert(app::GameRun::seed_for(parsed({}), Frontend::window));
    EXPECT_EQ(seeds.size(), 6u);
}

}  // namespace
