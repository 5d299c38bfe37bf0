/*
 * Checks how starting a level changes the item levels and activity coins of a play area. Each test
 * initializes the default configuration, sets the phase and level globals and runs the unlock
 * through one helper, then reads back item levels, coins, the level time or the saved values. The
 * configuration has to be in place before the first start, because the starts build on what is
 * stored.
 */
#include "rules/ActivityCodes.h"
#include "rules/ItemConfig.h"
#include "RulesFixture.h"
#include "rules/Unlocks.h"

namespace {

class Unlocks : public RulesFixture {
 protected:
  void startLevel(int phase, int level) {
    CurrentPhase = phase;
    CurrentLevel = level;
    PlayArea_AutoUnlock();
  }
};

// After the last start, codes in open must stand at exactly level 1, while those in closed may
// have any level below 1, so 0 and -1 both pass.
struct UnlockCase {
  const char* name;
  int phase;
  int level;
  std::vector<int> open;
  std::vector<int> closed;
};

class LevelStartUnlock : public Unlocks, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(LevelStartUnlock, OpensWhatTheLevelReached) {
  const UnlockCase& c = GetParam();
  InitializeDefaultConfig();
  // Runs the starts in order from level 1, so the outcome is what all of them together opened:
  // TicketHall48 makes 48 starts.
  for (int level = 1; level <= c.level; ++level) startLevel(c.phase, level);
  for (int code : c.open) EXPECT_EQ(getLevelOf(code), 1) << code;
  for (int code : c.closed) EXPECT_LT(getLevelOf(code), 1) << code;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelStartUnlock,
    ::testing::Values(
        UnlockCase{"TicketHall6", PHASE_TICKET_AREA, 6, {999, 1001, 1002, 1007, 9999, 10000, 10002}, {1000, 10001, 1010, 1011}},
        UnlockCase{"TicketHall48", PHASE_TICKET_AREA, 48, {999, 1000, 1008, 10001, 10003, 10004}, {1010, 1011}},
        UnlockCase{"FoodCourt1", PHASE_FOOD_AREA, 1, {57, 67, 70}, {55, 62, 69, 66}},
        UnlockCase{"FoodCourt20", PHASE_FOOD_AREA, 20, {55, 65, 69}, {66, 71, 77}},
        UnlockCase{"ScreeningHall9", PHASE_SCREEN_AREA, 9, {3333, 3336, 3337, 3338}, {3334, 3335, 3374, 7}}),
    CaseName());

TEST_F(Unlocks, ActivitiesPayElevenBelowItemLevelTwoAndLevelPlusTenAbove) {
  InitializeDefaultConfig();
  // Raised before the start, since the coins are worked out during it: level 3 gives 3 + 10 = 13.
  setLevelOf(P2_BURGER, 3);
  startLevel(PHASE_FOOD_AREA, 1);
  EXPECT_EQ(getActivityCoin(P2_PIZZA), 11);
  EXPECT_EQ(getActivityCoin(P2_RED_SAUCE), 11) << "a locked activity gets 11 too";
  EXPECT_EQ(getActivityCoin(P2_BURGER), 13);
  EXPECT_EQ(getLevelOf(P2_WAITING_CHAIR_1), 5);
  EXPECT_EQ(getActivityCoin(P2_WAITING_CHAIR_1), 0) << "stations get no coins";
  EXPECT_EQ(getActivityCoin(P1_GLASS), 0) << "other play areas are left alone";
}

TEST_F(Unlocks, TitleScreenLevelOpensNothingButRewritesTheCoins) {
  InitializeDefaultConfig();
  startLevel(PHASE_TICKET_AREA, 3);
  // A marker value that differs from the expected 11, so reading 11 later proves the coins were
  // written again.
  setActivityCoin(P1_GLASS, 99);
  LevelTotalSeconds = 120;
  startLevel(PHASE_TICKET_AREA, -1);
  EXPECT_EQ(LevelTotalSeconds, 0);
  EXPECT_EQ(getActivityCoin(P1_GLASS), 11);
  EXPECT_EQ(getLevelOf(P1_CARD), -1);
}

TEST_F(Unlocks, AnotherPhaseOnlyResetsTheTime) {
  InitializeDefaultConfig();
  LevelTotalSeconds = 50;
  // Taken just before the start, so equal snapshots mean nothing was saved while the time still
  // fell from 50 to 0.
  const auto before = engine::UserDefault::getInstance().snapshot();
  startLevel(0, 30);
  EXPECT_EQ(LevelTotalSeconds, 0);
  EXPECT_EQ(engine::UserDefault::getInstance().snapshot(), before);
}

}  // namespace
