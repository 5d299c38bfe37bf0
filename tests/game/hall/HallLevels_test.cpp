// Whole levels of the hall played from start to result by the test player (HallPlayer.h). Each run
// starts from its own clean store (first-run defaults drawn with the run's seed, which also draws the
// level goals) and its own seed; a claim made here holds for every seed listed with it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "HallFixture.h"
#include "HallPlayer.h"
#include "display/TopPanel.h"
#include "engine/platform/Random.h"
#include "engine/storage/UserDefault.h"
#include "rules/Currency.h"
#include "rules/ItemConfig.h"
#include "rules/Goals.h"
#include "rules/Progress.h"

namespace hall_test {
namespace {

constexpr std::uint64_t kSeeds = 8;  // seeds 1 to 8
constexpr double kLevelSeconds = 1200.0;

class HallLevelsTest : public HallFixture {
 protected:
  // A clean store and random source for one run.
  void freshStart(std::uint64_t seed) {
    engine::UserDefault::getInstance().open("");
    engine::Random::instance().seed(seed);
    InitializeDefaultConfig();
  }

  struct Outcome {
    bool finished = false;  // the result opened within the time
    bool lost = false;
    int served = 0, target = 0, coins = 0, combos = 0, stars = 0, reached = 0;
    float percentage = 0;
    bool operator==(const Outcome&) const = default;
    std::string describe() const {
      char text[160];
      std::snprintf(text, sizeof text, "%s, served %d of %d, coin bar %.1f %%, coins %d, combos %d",
                    !finished ? "unfinished" : (lost ? "lost" : "won"), served, target, percentage, coins, combos);
      return text;
    }
  };

  // Plays `level` (with its tutorial, if it brings one) from a clean store with `seed`.
  Outcome play(int level, std::uint64_t seed, HallPlayer::Style style) {
    freshStart(seed);
    Outcome outcome;
    if (!startLevel(level, true)) return outcome;
    HallPlayer player(hall, [this](engine::Vec2 p) { tap(p); }, [this](double seconds) { advance(seconds); });
    outcome.finished = player.playLevel(kLevelSeconds, style);
    TopPanel* panel = hall->getTopPanel();
    outcome.lost = hall->isLevelLost();
    outcome.served = panel->getServedCustomer();
    outcome.target = panel->getCustomerTarget();
    outcome.percentage = panel->getProgressPercentage();
    outcome.coins = getPlayareaCoins();
    outcome.combos = TotalCombo;
    outcome.stars = getLevelStar(level);
    outcome.reached = getReachLevel();
    return outcome;
  }

  // The first `count` seeds from 1 on whose first-run goals give `level` the goal `goal`.
  std::vector<std::uint64_t> seedsDrawing(int level, int goal, std::size_t count) {
    std::vector<std::uint64_t> seeds;
    for (std::uint64_t seed = 1; seed < 2000 && seeds.size() < count; ++seed) {
      freshStart(seed);
      if (GetGoal(level) == goal) seeds.push_back(seed);
    }
    return seeds;
  }
};

// The careful player wins the first level (its tutorial), an early one, the later tutorial level 20, a
// middle and the last level of the hall, with every seed from 1 to 8. One test case a level, so that
// each stays short in the sanitizer build.
class CarefulPlayerLevel : public HallLevelsTest, public ::testing::WithParamInterface<int> {};

TEST_P(CarefulPlayerLevel, WinsWithEverySeed) {
  const int level = GetParam();
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
    const Outcome outcome = play(level, seed, HallPlayer::kCareful);
    EXPECT_TRUE(outcome.finished && !outcome.lost) << "goal " << GetGoal(level) << ": " << outcome.describe();
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, CarefulPlayerLevel, ::testing::Values(1, 5, 12, 20, 30, 48),
                         [](const ::testing::TestParamInfo<int>& param) { return "Level" + std::to_string(param.param); });

// Each goal that a single slip loses is the subject of whole runs, with the first eight seeds that draw
// it for the level: losing no customer (5002) on level 20, the later tutorial level, and removing
// nothing from the stock (5005) on the last level, where every activity is open. (On the last level
// under 5002 the careful player wins only some seeds: a customer waiting on a seat for a counter held
// by customers with several services each runs out of patience while the servant's queue never
// empties; that is the level's pace, not a fault of the hall.)
struct StrictGoal {
  int goal, level;
};

class CarefulPlayerStrictGoal : public HallLevelsTest, public ::testing::WithParamInterface<StrictGoal> {};

TEST_P(CarefulPlayerStrictGoal, WinsWithTheFirstEightSeedsDrawingIt) {
  const StrictGoal row = GetParam();
  const std::vector<std::uint64_t> seeds = seedsDrawing(row.level, row.goal, kSeeds);
  ASSERT_EQ(seeds.size(), kSeeds) << "goal " << row.goal;
  for (std::uint64_t seed : seeds) {
    SCOPED_TRACE("goal " + std::to_string(row.goal) + ", level " + std::to_string(row.level) + ", seed " +
                 std::to_string(seed));
    const Outcome outcome = play(row.level, seed, HallPlayer::kCareful);
    EXPECT_TRUE(outcome.finished && !outcome.lost) << outcome.describe();
    if (row.goal == GOAL_DONT_LOSE_CUSTOMER) {
      EXPECT_EQ(outcome.served, outcome.target) << "nobody lost";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Goals, CarefulPlayerStrictGoal,
                         ::testing::Values(StrictGoal{GOAL_DONT_LOSE_CUSTOMER, 20}, StrictGoal{GOAL_DONT_REMOVE_TOOL, 48}),
                         [](const ::testing::TestParamInfo<StrictGoal>& param) {
                           return "Goal" + std::to_string(param.param.goal) + "Level" + std::to_string(param.param.level);
                         });

// The same seed plays the same level the same way: the run banks the same coins, combos, stars and
// reached level.
TEST_F(HallLevelsTest, ARunWithTheSameSeedEndsTheSameEveryTime) {
  for (std::uint64_t seed : {std::uint64_t{1}, std::uint64_t{5}}) {
    SCOPED_TRACE(seed);
    const Outcome first = play(5, seed, HallPlayer::kPlain);
    ASSERT_GT(first.served, 0) << "the run played the level";
    EXPECT_EQ(first, play(5, seed, HallPlayer::kPlain)) << first.describe();
  }
}

// Nobody served, every level is lost when its clock or its customers run out.
class IdlePlayerLevel : public HallLevelsTest, public ::testing::WithParamInterface<int> {};

TEST_P(IdlePlayerLevel, LosesTheLevel) {
  const int level = GetParam();
  for (std::uint64_t seed : {std::uint64_t{1}, std::uint64_t{2}}) {
    SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
    freshStart(seed);
    ASSERT_NE(startLevel(level), nullptr);
    ASSERT_TRUE(runUntil([&] { return hall->getChildByTag(TAG_MODAL_POPUP) != nullptr; }, kLevelSeconds));
    EXPECT_TRUE(hall->isLevelLost());
    EXPECT_EQ(hall->getTopPanel()->getServedCustomer(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, IdlePlayerLevel, ::testing::Values(5, 12, 30, 48),
                         [](const ::testing::TestParamInfo<int>& param) { return "Level" + std::to_string(param.param); });

}  // namespace
}  // namespace hall_test
