/*
 * Fires the achievement operations and reads back two things: the saved counter and the percentage
 * stored for each achievement that counter feeds. The operations fall into two groups, each driven
 * by a table: events that add one to a counter, and stores that replace a counter with the value
 * passed in. The remaining cases cover counters that share an achievement, percentages worked out
 * from the reached level, and operations that feed nothing. Progress lives in shared saved values,
 * so the order of calls inside a test decides the result.
 */
#include "rules/Achievements.h"
#include "RulesFixture.h"
#include "rules/SavedValues.h"

namespace {

using AchievementCounters = RulesFixture;

// One use is worth 4 per cent of achievement 0 and 2 per cent of achievement 1, so 30 uses give
// 120 and 60. Progress is not capped at 100, and a reader of it has to expect larger values.
TEST_F(AchievementCounters, BoosterUsesFeedTheirTwoAchievementsPastOneHundred) {
  for (int i = 0; i < 25; ++i) addPowerUsed();
  EXPECT_FLOAT_EQ(getAchivementProgress(0), 100);
  EXPECT_FLOAT_EQ(getAchivementProgress(1), 50);
  for (int i = 0; i < 5; ++i) addPowerUsed();
  EXPECT_FLOAT_EQ(getAchivementProgress(0), 120);
  EXPECT_FLOAT_EQ(getAchivementProgress(1), 60);
  EXPECT_EQ(savedInt("AC_PowerUsed"), 30);
}

struct CountCase {
  const char* name;
  // A plain function pointer, so a row can name a free function but not a lambda with captures.
  void (*event)();
  const char* counter;
  std::vector<std::pair<int, float>> feeds;  // achievement, per cent after one event
};

class CountingOperation : public RulesFixture, public ::testing::WithParamInterface<CountCase> {};

// Two events tell adding apart from storing a constant: the counter must reach 2 and each
// percentage must double, for example 0.4 to 0.8.
TEST_P(CountingOperation, RaisesItsCounterAndRewritesItsAchievements) {
  const CountCase& c = GetParam();
  c.event();
  c.event();
  EXPECT_EQ(savedInt(c.counter), 2);
  for (const auto& [achievement, percent] : c.feeds) {
    EXPECT_FLOAT_EQ(getAchivementProgress(achievement), 2 * percent) << "achievement " << achievement;
  }
}

// The counter strings are the saved keys themselves, so they must match letter for letter; the
// screening hall one has no AC_ prefix. Achievement 11 appears in two rows because two counters
// write it.
INSTANTIATE_TEST_SUITE_P(
    Counters, CountingOperation,
    ::testing::Values(CountCase{"CashOutCombo", addCashOutCombo, "AC_CashOutCombo", {{2, 2}, {3, 1}, {4, 0.4f}}},
                      CountCase{"ServedCustomer", addServedCustomer, "AC_ServedCustomer",
                                {{5, 2}, {6, 0.4f}, {7, 0.2f}, {8, 0.1f}}},
                      CountCase{"ScreeningHallOrder", addServed250OrderP3, "addServed250OrderP3", {{14, 0.4f}}},
                      CountCase{"Ticket", addTicketToCustomer, "AC_TicketToCustomer", {{9, 0.4f}, {12, 0.4f}}},
                      CountCase{"NewspaperTicketHall", addReadNewspaperPhase1, "AC_ReadNewspaperPhase1", {{10, 0.4f}}},
                      CountCase{"NewspaperFoodCourt", addReadNewspaperPhase2, "AC_ReadNewspaperPhase2", {{11, 0.4f}}},
                      CountCase{"FoodCourtFood", addServedFoodPhase2, "AC_ServedFoodPhase2", {{11, 0.4f}, {13, 0.4f}}},
                      CountCase{"HandBand", addHandBand, "AC_HandBand", {{22, 0.4f}}}),
    CaseName());

struct StoreCase {
  const char* name;
  void (*store)(int);
  const char* counter;
  int achievement;
  int first, second;
  float percent;  // after the second value
};

class StoringOperation : public RulesFixture, public ::testing::WithParamInterface<StoreCase> {};

// The percentage comes from the second value alone. With a full count of 3, storing 3 and then 1
// leaves 33.3 per cent, so progress can go down.
TEST_P(StoringOperation, TakesTheLastValueEvenWhenLower) {
  const StoreCase& c = GetParam();
  c.store(c.first);
  c.store(c.second);
  EXPECT_EQ(savedInt(c.counter), c.second);
  EXPECT_FLOAT_EQ(getAchivementProgress(c.achievement), c.percent);
}

// Each percentage implies the full count: 6 items giving 75 means 8 complete the ticket hall, and
// 1 chair giving 50 means 2 are needed.
INSTANTIATE_TEST_SUITE_P(
    Counters, StoringOperation,
    ::testing::Values(
        StoreCase{"UpgradeRises", addFullyUpgradeTicketCounter, "AC_FullyUpgradeTicketCounter", 18, 1, 3, 100},
        StoreCase{"UpgradeFalls", addFullyUpgradeTicketMachine, "AC_FullyUpgradeTicketMachine", 19, 3, 1, 100.0f / 3},
        StoreCase{"WaitingChair", addFullyUpgradeWaitingChair, "AC_FullyUpgradeWaitingChair", 17, 3, 2, 200.0f / 3},
        StoreCase{"ReadingChair", addFullyUpgradeReadingChair, "AC_FullyUpgradeReadingChair", 20, 0, 3, 100},
        StoreCase{"RelaxingChairUpgrade", addFullyUpgradeRelaxingChair, "AC_FullyUpgradeRelaxingChair", 21, 3, 2,
                  200.0f / 3},
        StoreCase{"RelaxingChairs", addUnlockAllRelaxingChair, "AC_UnlockAllRelaxingChair", 16, 2, 1, 50},
        StoreCase{"Storage", addUnlockAllStorage, "AC_UnlockAllStorage", 23, 2, 5, 100},
        StoreCase{"TicketHallItems", addUnlockAllItemPhase1, "AC_UnlockAllItemPhase1", 25, 8, 6, 75},
        StoreCase{"FoodCourtItems", addUnlockAllItemPhase2, "AC_UnlockAllItemPhase2", 26, 1, 11, 100}),
    CaseName());

// The two counters are not summed. Ten foods give 4 per cent, one newspaper then overwrites that
// with its own 0.4, and the eleventh food writes 11 x 0.4 = 4.4.
TEST_F(AchievementCounters, AchievementElevenFollowsWhicheverFoodCourtCounterMovedLast) {
  for (int i = 0; i < 10; ++i) addServedFoodPhase2();
  addReadNewspaperPhase2();
  EXPECT_FLOAT_EQ(getAchivementProgress(11), 0.4f);
  addServedFoodPhase2();
  EXPECT_FLOAT_EQ(getAchivementProgress(11), 4.4f);
}

TEST_F(AchievementCounters, ReachedLevelAchievementsDivideFirstAndNeverCompleteTheLast) {
  saveInt("ReachLevel", 144);
  EXPECT_EQ(getReachedLevel10(), 1440);
  EXPECT_EQ(getReachedLevel50(), 288);
  EXPECT_EQ(getReachedLevel100(), 144);
  EXPECT_EQ(getReachedLevel150(), 96);
  EXPECT_FLOAT_EQ(getAchivementProgress(31), 96);
  saveInt("ReachLevel", 7);
  // 7 / 150 x 100 is 4.67: the returned int is cut to 4 while the stored progress keeps the
  // fraction. An integer division first would give 0.
  EXPECT_EQ(getReachedLevel150(), 4);
  EXPECT_FLOAT_EQ(getAchivementProgress(31), 7.0f / 150.0f * 100.0f);
}

TEST_F(AchievementCounters, UnfedAchievementsStayAtZero) {
  addUnlockAllWaitingChair(3);
  addComplete15LevelLooseAnyCustomer(15);
  addUnlockAllItemPhase3(6);
  for (int id = 0; id < kAchievementCount; ++id) EXPECT_EQ(getAchivementProgress(id), 0.0f) << id;
}

}  // namespace
