/*
 * Drives the daily challenges through a reset, counted events and the claim flag, with the clock
 * and random source under the tests' control. Events raise counters from which a percentage and a
 * completed count are stored. A reset zeroes the counters and records the day but leaves those
 * stored results, so several tests check what is visible between the reset and a kind's first new
 * event.
 */
#include <set>

#include "rules/Currency.h"
#include "rules/DailyChallenge.h"
#include "rules/Progress.h"
#include "RulesFixture.h"
#include "rules/SavedValues.h"
#include "services/TextFormat.h"

namespace {

using DailyChallenges = RulesFixture;

// A repeated kind would show up for some draws only, so 40 seeds are tried; the set keeps distinct
// values, and a size of 3 proves that no slot repeats another.
TEST_F(DailyChallenges, AResetSetsThreeDifferentKinds) {
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    engine::Random::instance().seed(seed);
    ResetDailyChallenge();
    std::set<int> kinds;
    for (int slot = 0; slot < 3; ++slot) {
      const int kind = GetWhichDailyChallengeSet(slot);
      EXPECT_GE(kind, 0);
      EXPECT_LE(kind, 5);
      kinds.insert(kind);
    }
    EXPECT_EQ(kinds.size(), 3u) << "seed " << seed;
  }
  // One log line per slot: 40 resets times 3 slots. An extra line for a rejected draw would break
  // this count.
  EXPECT_EQ(log.count("Daily Challenge user default = "), 120u);
}

// The counters start at a nonzero 9, since on the clean store a counter that the reset forgot
// would read 0 anyway. The clock stands at the last second of 31 May, so the recorded day is 31.
TEST_F(DailyChallenges, AResetZeroesTheCountersAndRecordsTheDay) {
  const char* counters[] = {"DailyChallengeAddWatchAd", "DailyChallengeAddTreatCustomer",
                            "DailyChallengeAddUsePowerUp", "DailyChallengeAddCompleteLevel",
                            "DailyChallengeAddPlayLevelWithoutLosingCustomer", "DC_Coin", "DailyChallengeAddGetCoins"};
  for (const char* key : counters) saveInt(key, 9);
  engine::Clock::instance().setNow(localTime(2026, 5, 31, 23, 59, 59));
  ResetDailyChallenge();
  for (const char* key : counters) EXPECT_EQ(savedInt(key), 0) << key;
  EXPECT_EQ(savedInt("ResetDailyChallenge"), 31);
}

// The reset touches the counter and not the stored percentage or count. Three ads give 100; after
// the reset both old figures remain, and the next ad recomputes them from a counter of 1, giving
// one third and a count of 1.
TEST_F(DailyChallenges, OldPercentagesStayUntilTheKindsFirstNewEvent) {
  for (int i = 0; i < 3; ++i) DailyChallengeAddWatchAd();
  EXPECT_FLOAT_EQ(getDailyChallengeProgress(DC_WATCH_AD), 100);
  ResetDailyChallenge();
  EXPECT_FLOAT_EQ(getDailyChallengeProgress(DC_WATCH_AD), 100);
  EXPECT_EQ(getDailyChallengeCompleteCount(DC_WATCH_AD), 3);
  DailyChallengeAddWatchAd();
  EXPECT_NEAR(getDailyChallengeProgress(DC_WATCH_AD), 33.3f, 0.05f);
  EXPECT_EQ(getDailyChallengeCompleteCount(DC_WATCH_AD), 1);
}

// The claim flag is cleared by the kind's first event after a reset, not by the reset itself.
// Clearing it earlier would let the old 100 per cent be claimed twice; clearing it on later events
// would allow a second claim on the same day.
TEST_F(DailyChallenges, AClaimedKindCanBeClaimedAgainOnceItCountsOnANewDay) {
  for (int i = 0; i < 3; ++i) DailyChallengeAddWatchAd();
  saveBool("FirstTimeComplet0", true);  // the popup recorded the claim
  ResetDailyChallenge();
  EXPECT_TRUE(savedBool("FirstTimeComplet0")) << "yesterday's 100 per cent still shows: no second claim";
  DailyChallengeAddWatchAd();
  EXPECT_FALSE(savedBool("FirstTimeComplet0"));
  saveBool("FirstTimeComplet0", true);  // claimed today
  DailyChallengeAddWatchAd();
  EXPECT_TRUE(savedBool("FirstTimeComplet0")) << "cleared once a day only";
}

// What the day's screens read: a kind not counted since the reset is nothing yet (0 %, count 0,
// unclaimed) whatever yesterday left stored; from its first count it reads the stored figures and claim.
TEST_F(DailyChallenges, TodaysViewOfAKindStartsFromItsFirstCount) {
  for (int i = 0; i < 3; ++i) DailyChallengeAddWatchAd();
  saveBool("FirstTimeComplet0", true);
  const DailyChallengeDay yesterday = dailyChallengeToday(DC_WATCH_AD);
  EXPECT_FLOAT_EQ(yesterday.progress, 100.0f);
  EXPECT_TRUE(yesterday.claimed);
  // Full progress alone is not enough: a kind that is already claimed cannot be claimed again.
  EXPECT_FALSE(yesterday.claimable());
  // The stored 100 per cent and the claim flag survive this call, so the zeros below come from
  // dailyChallengeToday hiding them, not from the store.
  ResetDailyChallenge();
  const DailyChallengeDay fresh = dailyChallengeToday(DC_WATCH_AD);
  EXPECT_FLOAT_EQ(fresh.progress, 0.0f);
  EXPECT_EQ(fresh.count, 0);
  EXPECT_FALSE(fresh.claimed);
  // The first of these ads clears the old claim and the third brings progress back to 100, which
  // together make the kind claimable.
  for (int i = 0; i < 3; ++i) DailyChallengeAddWatchAd();
  EXPECT_TRUE(dailyChallengeToday(DC_WATCH_AD).claimable());
}

// The reset compares the stored day of the month with the clock's: 31 against 1 is due one second
// after midnight, 30 against 30 is not.
TEST_F(DailyChallenges, TheResetIsDueWhenTheRecordedDayIsNotToday) {
  engine::Clock::instance().setNow(localTime(2026, 5, 31, 23, 59, 59));
  ResetDailyChallenge();
  EXPECT_FALSE(isDailyChallengeResetDue());
  engine::Clock::instance().setNow(localTime(2026, 6, 1, 0, 0, 0));
  EXPECT_TRUE(isDailyChallengeResetDue());
  engine::Clock::instance().setNow(localTime(2026, 6, 30, 12, 0, 0));
  saveInt("ResetDailyChallenge", 30);
  EXPECT_FALSE(isDailyChallengeResetDue()) << "day numbers only: the 30th of another month is the same day";
}

// One booster leaves both figures at 0. The second makes the count 2, not 1, and reaches 100 at
// once.
TEST_F(DailyChallenges, BoostersCountOnlyFromTheSecondAtOneLevelStart) {
  DailyChallengeAddUsePowerUp();
  EXPECT_EQ(getDailyChallengeCompleteCount(DC_USE_POWER_UP), 0);
  EXPECT_FLOAT_EQ(getDailyChallengeProgress(DC_USE_POWER_UP), 0);
  DailyChallengeAddUsePowerUp();
  EXPECT_EQ(getDailyChallengeCompleteCount(DC_USE_POWER_UP), 2);
  EXPECT_FLOAT_EQ(getDailyChallengeProgress(DC_USE_POWER_UP), 100);
}

// Each collection is worth 2 per cent, and counting goes on past the target: the 51st gives 102.
TEST_F(DailyChallenges, CoinCollectionsReachTheTargetAtFifty) {
  for (int i = 0; i < 50; ++i) DailyChallengeAddTreatCustomer();
  EXPECT_FLOAT_EQ(getDailyChallengeProgress(DC_TREAT_CUSTOMER), 100);
  DailyChallengeAddTreatCustomer();
  EXPECT_FLOAT_EQ(getDailyChallengeProgress(DC_TREAT_CUSTOMER), 102);
  EXPECT_EQ(getDailyChallengeCompleteCount(DC_TREAT_CUSTOMER), 51);
}

// No challenge function is called directly here. INCCoin gives 2500 of 1000 coins, and each star
// that raises a level's record counts for two kinds at once: two levels of five make 40 per cent.
TEST_F(DailyChallenges, KindsThreeFourAndFiveComeFromStarsAndCoins) {
  INCCoin(2500);
  EXPECT_FLOAT_EQ(getDailyChallengeProgress(DC_GET_COINS), 250);
  setLevelStar(3, 1);
  setLevelStar(4, 2);
  EXPECT_EQ(getDailyChallengeCompleteCount(DC_COMPLETE_LEVEL), 2);
  EXPECT_FLOAT_EQ(getDailyChallengeProgress(DC_COMPLETE_LEVEL), 40);
  EXPECT_EQ(getDailyChallengeCompleteCount(DC_PLAY_WITHOUT_LOSING), 2);
}

}  // namespace
