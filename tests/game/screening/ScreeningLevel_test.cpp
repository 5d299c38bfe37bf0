// The end of a screening-hall level: the verdict by goal, the immediate failure when a customer is lost
// under the no-loss goal, whole levels played by a reading player and by an idle one, a recorded run,
// and a screenshot of a level in play.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "ScreeningFixture.h"
#include "characters/ItemDetails.h"
#include "display/TopPanel.h"
#include "engine/scene/Label.h"
#include "engine/storage/UserDefault.h"
#include "rules/EntryInterval.h"
#include "rules/Goals.h"
#include "rules/ItemConfig.h"
#include "rules/Progress.h"
#include "support/PlaySceneLayout.h"
#include "support/Screenshot.h"

namespace screening_test {
namespace {

using engine::Vec2;

class ScreeningLevelTest : public ScreeningFixture {
 protected:
  int resultPopups() const {
    int n = 0;
    for (engine::Node* child : hall->getChildren()) n += child->getTag() == TAG_MODAL_POPUP;
    return n;
  }

  // Plays the running level with the hall's test player until its result opens.
  bool playLevel(double maxSeconds) { return player().playLevel(maxSeconds); }

  // What crosses the hall for a moment after a serve: the display's bonus text rising over the customer
  // ("Nice! +4", its only label drawn above the scene) and the coins flying from there to the coin box
  // (at z 100 in the display).
  bool serveEffectShowing() const {
    for (engine::Node* child : hall->getTopPanel()->getChildren()) {
      if (dynamic_cast<engine::Label*>(child) && child->getGlobalZOrder() > 0) return true;
      if (dynamic_cast<engine::Sprite*>(child) && child->getLocalZOrder() == 100 && child->isVisible()) return true;
    }
    return false;
  }

  void report(int level) const {
    TopPanel* panel = hall->getTopPanel();
    std::printf("screening hall level %d (goal %d): coin bar %.1f %%, served %d of %d, %s\n", level,
                getSingleGoal(level), panel->getProgressPercentage(), panel->getServedCustomer(),
                panel->getCustomerTarget(), hall->isLevelLost() ? "lost" : "won");
  }
};

TEST_F(ScreeningLevelTest, TheVerdictFollowsTheGoal) {
  struct Row {
    const char* name;
    int goal;
    int target;
    int coins;   // -1: half the coin target
    int served;  // of a customer target of 1
    bool won;
  };
  const Row rows[] = {
      {"coins, exactly the target", GOAL_EARN_COINS, 30, 30, 0, true},
      {"coins, one short", GOAL_EARN_COINS, 30, 29, 0, false},
      {"customers served", GOAL_SERVE_CUSTOMERS, 1, 0, 1, true},
      {"customers, one short", GOAL_SERVE_CUSTOMERS, 2, 0, 1, false},
      {"in time, all served", GOAL_FINISH_IN_TIME, 0, 0, 1, true},
      {"in time, none served", GOAL_FINISH_IN_TIME, 0, 0, 0, false},
      {"keep the stock, half the bar", GOAL_DONT_REMOVE_TOOL, 0, -1, 0, true},
      {"keep the stock, empty bar", GOAL_DONT_REMOVE_TOOL, 0, 0, 0, false},
      {"lose nobody, half the bar", GOAL_DONT_LOSE_CUSTOMER, 0, -1, 0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    freshStore();
    ASSERT_NE(startWithOrders({P3_WATER}), nullptr);
    setSingleGoal(row.goal, CurrentLevel);
    setTargetGoal(row.target);
    // The only customer has entered; taken out of the hall, the level may be judged.
    first()->removeFromParent();
    const int coins = row.coins < 0 ? (LevelCoinTarget + 1) / 2 : row.coins;
    if (coins > 0) hall->getTopPanel()->CoinCollect(Vec2(568, 300), coins);
    advance(3.0);  // the coins land and the bar follows
    ASSERT_EQ(getPlayareaCoins(), coins);
    for (int k = 0; k < row.served; ++k) hall->getTopPanel()->servedCustomer();
    hall->VerifyLevelCompleteOrNot();
    ASSERT_NE(hall->getChildByTag(TAG_MODAL_POPUP), nullptr);
    EXPECT_EQ(hall->isLevelLost(), !row.won);
    hall->VerifyLevelCompleteOrNot();
    EXPECT_EQ(resultPopups(), 1) << "one result";
  }
}

TEST_F(ScreeningLevelTest, NothingIsJudgedWhileACustomerIsStillInTheHall) {
  ASSERT_NE(startWithOrders({P3_WATER}), nullptr);
  hall->VerifyLevelCompleteOrNot();
  EXPECT_EQ(hall->getChildByTag(TAG_MODAL_POPUP), nullptr) << "the customer is still in the hall";
  Character* c = waitAtEntry(CUSTOMER_TAG_BASE);
  ASSERT_NE(c, nullptr);
  hall->PowerAction(POWER_AUTO_SERVE);
  EXPECT_EQ(hall->getChildByTag(TAG_MODAL_POPUP), nullptr) << "it is walking out";
  ASSERT_TRUE(runUntil([&] { return hall->getChildByTag(TAG_MODAL_POPUP) != nullptr; }, 60.0))
      << "judged when it reaches the exit";
}

// Under the no-loss goal, the first customer to leave unserved fails the level at once and every schedule
// of the hall stops; the second one reaching the exit changes nothing.
TEST_F(ScreeningLevelTest, ALostCustomerFailsTheNoLossGoalOnce) {
  ASSERT_NE(startWithOrders({P3_BURGER}, 3), nullptr);
  setSingleGoal(GOAL_DONT_LOSE_CUSTOMER, CurrentLevel);
  hall->CharacterEntry();
  ASSERT_NE(waitAtEntry(CUSTOMER_TAG_BASE + 1), nullptr);
  ASSERT_NE(waitAtEntry(CUSTOMER_TAG_BASE), nullptr);
  hall->TimeOverExit(hall->customerWithTag(CUSTOMER_TAG_BASE));
  hall->TimeOverExit(hall->customerWithTag(CUSTOMER_TAG_BASE + 1));
  ASSERT_TRUE(runUntil([&] { return hall->getChildByTag(TAG_MODAL_POPUP) != nullptr; }, 60.0));
  EXPECT_TRUE(hall->isLevelLost());
  ASSERT_TRUE(hall->anyCustomerInHall()) << "the other one is still walking";
  ASSERT_TRUE(runUntil([&] { return !hall->anyCustomerInHall(); }, 60.0)) << "and finishes its walk";
  EXPECT_EQ(resultPopups(), 1);
  advance(2 * getCustomerEntryInterval());
  EXPECT_EQ(hall->enteredCustomers(), 2) << "no one enters after the failure";
}

// Whole levels, one test case a level so they run side by side; each run starts from its own clean store.
class ScreeningWholeLevel : public ScreeningLevelTest, public testing::WithParamInterface<int> {};

TEST_P(ScreeningWholeLevel, APlayerWhoSeatsStocksRefillsAndServesWinsTheLevel) {
  const int level = GetParam();
  for (std::uint64_t seed : {0u, 1u}) {
    SCOPED_TRACE(testing::Message() << "level " << level << ", seed " << seed);
    ASSERT_NE(startFresh(level, seed), nullptr);
    ASSERT_TRUE(playLevel(1200.0)) << "the level reached its result";
    report(level);
    EXPECT_FALSE(hall->isLevelLost());
  }
}

TEST_P(ScreeningWholeLevel, AnIdlePlayerLosesTheLevel) {
  const int level = GetParam();
  ASSERT_NE(startFresh(level), nullptr);
  ASSERT_TRUE(runUntil([&] { return hall->getChildByTag(TAG_MODAL_POPUP) != nullptr; }, 1200.0));
  report(level);
  EXPECT_TRUE(hall->isLevelLost());
  EXPECT_EQ(hall->getTopPanel()->getServedCustomer(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, ScreeningWholeLevel, testing::Values(1, 12, 30, 48),
                         [](const testing::TestParamInfo<int>& param) { return "Level" + std::to_string(param.param); });

TEST_F(ScreeningLevelTest, ARecordedRunEndsTheSameEveryTime) {
  struct Outcome {
    int coins, served, stars, reached;
    std::map<std::string, std::string> store;
    bool operator==(const Outcome&) const = default;
  };
  auto run = [&]() {
    startFresh(12, 7);
    playLevel(1200.0);
    advance(5.0);  // the result banks its coins
    return Outcome{getPlayareaCoins(), hall->getTopPanel()->getServedCustomer(), getLevelStar(96 + 12), getReachLevel(),
                   engine::UserDefault::getInstance().snapshot()};
  };
  const Outcome a = run();
  ASSERT_GT(a.served, 0) << "the run played the level";
  const Outcome b = run();
  EXPECT_EQ(a.coins, b.coins);
  EXPECT_EQ(a.served, b.served);
  EXPECT_EQ(a.stars, b.stars);
  EXPECT_EQ(a.reached, b.reached);
  for (const auto& [key, value] : a.store) {
    auto it = b.store.find(key);
    EXPECT_TRUE(it != b.store.end() && it->second == value)
        << key << ": " << value << " / " << (it == b.store.end() ? "absent" : it->second);
  }
  EXPECT_EQ(a.store.size(), b.store.size());
  std::printf("recorded run of level 12: coins %d, served %d, stars %d, reached %d\n", a.coins, a.served, a.stars,
              a.reached);
}

TEST_F(ScreeningLevelTest, ALevelInPlayWithLightsAndSeatedCustomers) {
  // A larger level opens with customers seated; a few more are led in and one is being served.
  // The chairs at their last upgrade show both overlays and the second pair of lights.
  for (std::uint64_t seed = 0; seed < 8; ++seed) {
    freshStore(seed);
    setUpgradeStats(P3_CHAIRS, 3);
    ASSERT_NE(startLevel(30), nullptr);
    if (hall->getPreSeatedCount() == 2) break;
  }
  ASSERT_EQ(hall->getPreSeatedCount(), 2);
  ScreeningPlayer playing = player();
  // The pictures are of the hall's layout, taken between the effects that cross it after a serve.
  auto playBetweenServeEffects = [&](double seconds) {
    playing.playLevel(seconds);
    for (int turn = 0; turn < 80 && serveEffectShowing(); ++turn) playing.playLevel(ScreeningPlayer::kTurn);
    ASSERT_FALSE(serveEffectShowing());
  };
  playBetweenServeEffects(40.0);
  ASSERT_TRUE(engine_test::saveScreenshot("screening_hall_in_play"));
  engine_test::expectLegible("screening_hall_in_play", currentScene(), engine_test::playSceneLayoutRules());
  playBetweenServeEffects(25.0);
  ASSERT_TRUE(engine_test::saveScreenshot("screening_hall_later"));
  engine_test::expectLegible("screening_hall_later", currentScene(), engine_test::playSceneLayoutRules());
}

}  // namespace
}  // namespace screening_test
