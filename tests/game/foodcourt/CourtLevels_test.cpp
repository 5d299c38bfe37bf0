// Whole food-court levels, each from its own clean store: a player reading every wish wins them, an idle
// one loses them, and a recorded run ends the same every time.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>

#include "FoodCourtFixture.h"
#include "PlaySceneOrder.h"
#include "display/TopPanel.h"
#include "engine/platform/Random.h"
#include "engine/storage/UserDefault.h"
#include "rules/Goals.h"
#include "rules/ItemConfig.h"
#include "rules/Progress.h"
#include "rules/SavedValues.h"
#include "support/PlaySceneLayout.h"
#include "support/Screenshot.h"

namespace court_test {
namespace {

struct LevelRun {
  int level;
  std::uint64_t seed;
};

class CourtLevel : public FoodCourtFixture, public ::testing::WithParamInterface<LevelRun> {};

// The player solves the mini-games, orders ahead and follows the tutorial's spotlight; it wins whatever
// the draws.
TEST_P(CourtLevel, APlayerReadingEveryWishWins) {
  const LevelRun run = GetParam();
  engine::Random::instance().seed(run.seed);
  ASSERT_NE(startCourt(run.level, true), nullptr);
  ASSERT_TRUE(playLevel(1500.0, CourtPlayer::kCareful)) << "the level reached its result";
  TopPanel* panel = court->getTopPanel();
  std::printf("food court level %d, seed %llu (goal %d): coin bar %.1f %%, served %d of %d\n", run.level,
              static_cast<unsigned long long>(run.seed), getSingleGoal(run.level), panel->getProgressPercentage(),
              panel->getServedCustomer(), panel->getCustomerTarget());
  EXPECT_FALSE(court->isLevelLost());
}

INSTANTIATE_TEST_SUITE_P(Levels, CourtLevel,
                         ::testing::Values(LevelRun{1, 20240601}, LevelRun{1, 7}, LevelRun{12, 20240601}, LevelRun{12, 7},
                                           LevelRun{24, 20240601}, LevelRun{24, 7}),
                         [](const ::testing::TestParamInfo<LevelRun>& row) {
                           return "Level" + std::to_string(row.param.level) + "Seed" + std::to_string(row.param.seed);
                         });

class IdleCourt : public FoodCourtFixture, public ::testing::WithParamInterface<int> {};

// Whole levels and their tutorials, each test from its own clean store.
class WholeCourt : public FoodCourtFixture {};

// Nobody is served: the level ends lost.
TEST_P(IdleCourt, AnIdlePlayerLoses) {
  ASSERT_NE(startCourt(GetParam()), nullptr);
  ASSERT_TRUE(runUntil([this] { return court->getChildByTag(TAG_MODAL_POPUP) != nullptr; }, 1500.0));
  EXPECT_TRUE(court->isLevelLost());
  EXPECT_EQ(court->getTopPanel()->getServedCustomer(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, IdleCourt, ::testing::Values(12, 24, 48));

// On the first level the tutorial waits for the player: neither the clock nor the first customer's
// hearts drain, and no second customer comes.
TEST_F(WholeCourt, NothingDrainsWhileTheTutorialWaits) {
  ASSERT_NE(startCourt(1, true), nullptr);
  ASSERT_TRUE(isHintAvailable);
  ASSERT_NE(court->getHint(), nullptr);
  EXPECT_EQ(court->getHint()->getTag(), TAG_WALKTHROUGH_HINT);
  EXPECT_EQ(court->getHint()->getHintList().back(), P2_CASH_COUNTER) << "the list ends at the cash computer";
  Character* first = customer();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(arrive(first));
  advance(3.0);
  TopPanel* panel = court->getTopPanel();
  const float hearts = first->getHeartProgress();
  const int seconds = panel->getMinutesLeft() * 60 + panel->getSecondsLeft();
  advance(60.0);
  EXPECT_EQ(first->getHeartProgress(), hearts);
  EXPECT_EQ(panel->getMinutesLeft() * 60 + panel->getSecondsLeft(), seconds);
  EXPECT_EQ(court->enteredCustomers(), 1);
}

// The tutorial of a later level ends when its customer goes to pay: the overlay goes and is forgotten,
// customers come again, and a second end changes nothing.
TEST_F(WholeCourt, ALaterTutorialEndsOnceWhenItsCustomerPays) {
  int level = 2;
  for (; level <= kOpenLevel; ++level) {
    ASSERT_NE(startCourt(level, true), nullptr);
    if (isHintAvailable) break;
  }
  ASSERT_LE(level, kOpenLevel) << "some level after the first starts a tutorial";
  Character* first = customer();
  ASSERT_TRUE(arrive(first));
  while (first->getActivity() != -1) first->DoneActivity();
  first->isAllActivityDone();
  EXPECT_FALSE(isHintAvailable);
  EXPECT_EQ(court->getHint(), nullptr);
  EXPECT_EQ(court->enteredCustomers(), 2);
  court->CharacterEntryAfterHint();
  EXPECT_EQ(court->enteredCustomers(), 2) << "the tutorial ends once";
}

// Two runs of one level from the same clean store and seed end with the same outcome and store.
// The last level keeps its single servant busy nearly all the time: from in-area level 20 on a customer
// comes every 11 s and each takes the servant 11 to 12 s of walking and work. The careful player wins it
// under every goal the first-run defaults draw for it on seeds 1 to 8, each run from its own clean store,
// except "every customer served": there a burst of long orders (nachos above all: one at a time, both
// parts inside their window) leaves a customer on the waiting table past its patience, and what holds is
// that it falls only a few customers short.
TEST_F(WholeCourt, TheCarefulPlayerWinsTheLastLevelUnlessEveryCustomerMustBeServed) {
#if defined(__SANITIZE_ADDRESS__)
  constexpr std::uint64_t kSeeds = 3;  // the same paths in a fraction of the time
#else
  constexpr std::uint64_t kSeeds = 8;
#endif
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    engine::UserDefault::getInstance().open("");
    engine::Random::instance().seed(seed);
    InitializeDefaultConfig();
    ASSERT_NE(startCourt(kOpenLevel, true), nullptr);
    ASSERT_TRUE(playLevel(1500.0, CourtPlayer::kCareful)) << "seed " << seed << ": the level reached its result";
    TopPanel* panel = court->getTopPanel();
    const int goal = getSingleGoal(kOpenLevel);
    std::printf("food court level %d, seed %llu, goal %d: %s, served %d of %d\n", kOpenLevel,
                static_cast<unsigned long long>(seed), goal, court->isLevelLost() ? "lost" : "won",
                panel->getServedCustomer(), panel->getCustomerTarget());
    if (goal == GOAL_FINISH_IN_TIME)
      EXPECT_GE(panel->getServedCustomer() + 4, panel->getCustomerTarget()) << "seed " << seed;
    else
      EXPECT_FALSE(court->isLevelLost()) << "seed " << seed << ", goal " << goal;
  }
}

TEST_F(WholeCourt, ARecordedRunEndsTheSameEveryTime) {
  struct Outcome {
    int coins, served, combos, stars, reached, popcornTurn, drinkTurn;
    float percentage;
    bool operator==(const Outcome&) const = default;
  };
  auto runOnce = [this]() {
    engine::UserDefault::getInstance().open("");
    engine::Random::instance().seed(kRandomSeed);
    InitializeDefaultConfig();
    startCourt(12);
    playLevel(1500.0, {.solveMiniGames = true});
    TopPanel* panel = court->getTopPanel();
    return Outcome{getPlayareaCoins(), panel->getServedCustomer(), TotalCombo, getLevelStar(12 + 48), getReachLevel(),
                   savedInt(kPopcornGameKey), savedInt(kDrinkGameKey), panel->getProgressPercentage()};
  };
  const Outcome first = runOnce();
  ASSERT_GT(first.served, 0) << "the run played the level";
  const Outcome second = runOnce();
  EXPECT_EQ(first, second) << "coins " << first.coins << " / " << second.coins << ", served " << first.served << " / "
                           << second.served << ", combos " << first.combos << " / " << second.combos << ", stars "
                           << first.stars << " / " << second.stars << ", reached " << first.reached << " / "
                           << second.reached << ", rotations " << first.popcornTurn << first.drinkTurn << " / "
                           << second.popcornTurn << second.drinkTurn << ", bar " << first.percentage << " / "
                           << second.percentage;
}

}  // namespace
}  // namespace court_test

namespace court_test {
namespace {

// A level in play as a player sees it: customers at the stations, the servant at work, the stock, and
// the first tutorial's spotlight.
TEST_F(WholeCourt, Screenshots) {
  ASSERT_NE(startCourt(24), nullptr);
  playLevel(45.0, {.solveMiniGames = true, .queueAhead = true});
  while (play_test::openMiniGame(court)) advance(CourtPlayer::kTurn);
  EXPECT_TRUE(engine_test::saveScreenshot("foodcourt_level_in_play"));
  engine_test::expectLegible("foodcourt_level_in_play", currentScene(), engine_test::playSceneLayoutRules());
  ASSERT_NE(startCourt(1, true), nullptr);
  ASSERT_TRUE(arrive(customer()));
  advance(3.0);
  EXPECT_TRUE(engine_test::saveScreenshot("foodcourt_tutorial"));
  // The tutorial dims the court around its spotlight on purpose: the court is read as it stands under
  // the overlay, and the overlay's own words on their own.
  engine::Node* hint = court->getChildByTag(TAG_WALKTHROUGH_HINT);
  ASSERT_NE(hint, nullptr);
  hint->setVisible(false);
  engine_test::expectLegible("foodcourt_tutorial", currentScene(), engine_test::playSceneLayoutRules());
  hint->setVisible(true);
  engine_test::expectLegible("foodcourt_tutorial_overlay", hint);
}

}  // namespace
}  // namespace court_test

namespace court_test {
namespace {

// The first tutorial shows its steps in the order the player needs them: the customer, the dining
// table, the pizza, the table again to serve it, then the cash computer.
TEST_F(WholeCourt, TheFirstTutorialShowsItsStepsInOrder) {
  ASSERT_NE(startCourt(1, true), nullptr);
  ASSERT_EQ(CarActivity[0], (std::vector<int>{P2_SERVING_TABEL, P2_PIZZA}));
  std::vector<int> shown;
  WalkThroughHint* hint = court->getHint();
  for (double t = 0; t < 120 && isHintAvailable; t += CourtPlayer::kTurn) {
    if (hint->isVisible() && (shown.empty() || shown.back() != hint->getCurrentCode()))
      shown.push_back(hint->getCurrentCode());
    playLevel(CourtPlayer::kTurn, {.solveMiniGames = true, .followTutorial = true});
  }
  EXPECT_FALSE(isHintAvailable) << "the tutorial ended";
  EXPECT_EQ(shown, (std::vector<int>{0, P2_SERVING_TABEL, P2_PIZZA, P2_SERVING_TABEL, P2_CASH_COUNTER}));
}

}  // namespace
}  // namespace court_test
