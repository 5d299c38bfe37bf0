/*
 * Checks the 300-second wait that is worked out from a saved stamp and the engine clock. Asking
 * for the time left is not a passive read: it can raise the saved time-over flag and write a new
 * stamp. The tests therefore set the clock first, ask once, and only then look at the saved
 * values.
 */
#include "RulesFixture.h"
#include "rules/SavedValues.h"
#include "rules/VideoCooldown.h"

namespace {

// At exactly 300 seconds the result is 0 and the flag is raised, but the old stamp stays; at 301
// the stamp is renewed too and the full 300 comes back.
struct CooldownCase {
  const char* name;
  double after;  // seconds after the stamp
  float left;
  bool timeOver;
  bool renewed;
};

class Cooldown : public RulesFixture, public ::testing::WithParamInterface<CooldownCase> {};

TEST_P(Cooldown, CountsDownFromThreeHundredSeconds) {
  const CooldownCase& c = GetParam();
  SetWatchVideoTime();
  // Cleared after stamping, so a raised flag can only come from the read below.
  saveBool("TimeOver_WatchVideoStore", false);
  engine::Clock::instance().advance(c.after);
  EXPECT_FLOAT_EQ(getWatchVideoTime(), c.left);
  EXPECT_EQ(savedBool("TimeOver_WatchVideoStore"), c.timeOver);
  const std::tm now = engine::Clock::instance().localNow();
  const int stampedSecond = savedInt("WatchVideoStore_TimerSavedSec");
  const int stampedMinute = savedInt("WatchVideoStore_TimerSavedMin");
  // With no time passed the first stamp still equals the clock, hence the second condition. After
  // 120 seconds the minutes differ by two, so a match would mean an unexpected new stamp.
  EXPECT_EQ(stampedSecond == now.tm_sec && stampedMinute == now.tm_min, c.renewed || c.after == 0);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, Cooldown,
                         ::testing::Values(CooldownCase{"JustStarted", 0, 300, false, false},
                                           CooldownCase{"TwoMinutesIn", 120, 180, false, false},
                                           CooldownCase{"OneSecondLeft", 299, 1, false, false},
                                           CooldownCase{"ExactlyOver", 300, 0, true, false},
                                           CooldownCase{"OneSecondPast", 301, 300, true, true},
                                           CooldownCase{"DaysLater", 3 * 86400, 300, true, true}),
                         CaseName());

// Three minutes pass, which within one year would leave 300 - 180 = 120 seconds; across New Year
// the full 300 returns. Months are saved counting from 0, so January is 0.
TEST_F(RulesFixture, ACooldownStampedLastYearLooksFutureAndIsRenewedWithoutTheFlag) {
  engine::Clock::instance().setNow(localTime(2026, 12, 31, 23, 58, 0));
  SetWatchVideoTime();
  saveBool("TimeOver_WatchVideoStore", false);
  engine::Clock::instance().setNow(localTime(2027, 1, 1, 0, 1, 0));
  EXPECT_FLOAT_EQ(getWatchVideoTime(), 300);
  EXPECT_FALSE(savedBool("TimeOver_WatchVideoStore"));
  EXPECT_EQ(savedInt("WatchVideoStore_TimerSavedMonth"), 0);
  EXPECT_EQ(savedInt("WatchVideoStore_TimerSavedMonthOfTheDay"), 1);
}

// With nothing saved, the read raises the flag and stamps the fixture's current time, where month
// 2 is March.
TEST_F(RulesFixture, ACooldownNeverStartedIsOverAndGetsStamped) {
  EXPECT_FLOAT_EQ(getWatchVideoTime(), 300);
  EXPECT_TRUE(savedBool("TimeOver_WatchVideoStore"));
  EXPECT_EQ(savedInt("WatchVideoStore_TimerSavedMonth"), 2);
  EXPECT_EQ(savedInt("WatchVideoStore_TimerSavedMonthOfTheDay"), 14);
  EXPECT_EQ(savedInt("WatchVideoStore_TimerSavedHour"), 12);
}

}  // namespace
