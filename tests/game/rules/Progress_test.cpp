/*
 * Checks the saved progress of a player: the highest level reached, stars per level, booster
 * counts and a few flags. The first two only ever rise, and a rise has side effects that a
 * repeated or lower result must not have. Each row stores the old value under its raw key, calls
 * the setter once, and compares the getter and the side effects.
 */
#include "rules/DailyChallenge.h"
#include "rules/Progress.h"
#include "RulesFixture.h"
#include "rules/SavedValues.h"

namespace {

struct ReachCase {
  const char* name;
  int stored;
  int level;
  int after;
  bool diamondFlag;
};

class ReachLevel : public RulesFixture, public ::testing::WithParamInterface<ReachCase> {};

// The diamond flag is set only when the stored level really rises: 7 to 8 sets it, while 7 again
// or 5 changes nothing. A first launch counts as a rise from 0 to 1.
TEST_P(ReachLevel, OnlyRises) {
  const ReachCase& c = GetParam();
  saveInt("ReachLevel", c.stored);
  setReachLevel(c.level);
  EXPECT_EQ(getReachLevel(), c.after);
  EXPECT_EQ(savedBool("IsDiamondGet"), c.diamondFlag);
}

INSTANTIATE_TEST_SUITE_P(Levels, ReachLevel,
                         ::testing::Values(ReachCase{"Lower", 7, 5, 7, false}, ReachCase{"Same", 7, 7, 7, false},
                                           ReachCase{"Higher", 7, 8, 8, true}, ReachCase{"FirstLaunch", 0, 1, 1, true}),
                         CaseName());

struct StarCase {
  const char* name;
  int stored;
  int stars;
  int withoutLosingBefore;  // daily counter of kind 5
  int after;
  int withoutLosingAfter;
  float withoutLosingProgress;
  int completedAfter;  // daily counter of kind 3, 0 before
  float completedProgress;
};

class LevelStars : public RulesFixture, public ::testing::WithParamInterface<StarCase> {};

// The stored stars and the daily counter are written directly, so the single setLevelStar call is
// the only source of the changes checked below.
TEST_P(LevelStars, RiseAndCountTowardTwoDailyChallenges) {
  const StarCase& c = GetParam();
  saveInt("LevelStar12", c.stored);
  saveInt("DailyChallengeAddPlayLevelWithoutLosingCustomer", c.withoutLosingBefore);
  setLevelStar(12, c.stars);
  EXPECT_EQ(getLevelStar(12), c.after);
  // This flag tells whether the call raised the stars, so it must be false for an equal or lower
  // result.
  EXPECT_EQ(getIsUnlockLevel(), c.after != c.stored);
  EXPECT_EQ(savedInt("DailyChallengeAddPlayLevelWithoutLosingCustomer"), c.withoutLosingAfter);
  EXPECT_FLOAT_EQ(getDailyChallengeProgress(DC_PLAY_WITHOUT_LOSING), c.withoutLosingProgress);
  EXPECT_EQ(savedInt("DailyChallengeAddCompleteLevel"), c.completedAfter);
  EXPECT_FLOAT_EQ(getDailyChallengeProgress(DC_COMPLETE_LEVEL), c.completedProgress);
}

// A rise adds one to both counters, whatever the number of stars. Kind 5 needs three, so a counter
// of 2 becomes 3 and gives 100, while a first one gives a third. Kind 3 needs five, so one gives
// 20. Fewer or equal stars leave both at 0.
INSTANTIATE_TEST_SUITE_P(Stars, LevelStars,
                         ::testing::Values(StarCase{"Fewer", 3, 2, 0, 3, 0, 0, 0, 0},
                                           StarCase{"Equal", 2, 2, 0, 2, 0, 0, 0, 0},
                                           StarCase{"MoreCompletesKindFive", 2, 3, 2, 3, 3, 100, 1, 20},
                                           StarCase{"FirstStar", 0, 1, 0, 1, 1, 100.0f / 3.0f, 1, 20}),
                         CaseName());

struct BoosterCase {
  const char* name;
  int owned;
  int n;
  int after;
};

// SetBoosterValue adds its argument to the stored count instead of replacing it: 1 owned and 5
// bought gives 6. Using one with none owned stays at 0, so a count can never turn into a debt.
class Boosters : public RulesFixture, public ::testing::WithParamInterface<BoosterCase> {};

TEST_P(Boosters, NeverGoBelowZero) {
  const BoosterCase& c = GetParam();
  saveInt("BoosterPurchase_3", c.owned);
  SetBoosterValue(BOOSTER_EXTRA_TIPS, c.n);
  EXPECT_EQ(GetBoosterValue(BOOSTER_EXTRA_TIPS), c.after);
}

INSTANTIATE_TEST_SUITE_P(Counts, Boosters,
                         ::testing::Values(BoosterCase{"UseWithNone", 0, -1, 0}, BoosterCase{"Buy", 1, 5, 6},
                                           BoosterCase{"UseLast", 1, -1, 0}),
                         CaseName());

// The store is empty at the start, so the first reads show the default. The last two checks read
// the raw keys, which end in the level or upgrade number; changing that form would lose values
// already saved.
TEST_F(RulesFixture, ProgressFlagsReadFalseUntilWritten) {
  EXPECT_FALSE(getSelectedBoosterValueFromStart(BOOSTER_SPEED_UP));
  setSelectedBoosterValueFromStart(BOOSTER_SPEED_UP, true);
  EXPECT_TRUE(getSelectedBoosterValueFromStart(BOOSTER_SPEED_UP));
  EXPECT_FALSE(getCurLevel_VideoStatus(60));
  setCurLevel_VideoStatus(60, true);
  EXPECT_TRUE(savedBool("CurLevel_VideoStatus60"));
  setUpgradeStats(4, 2);
  EXPECT_EQ(savedInt("UpgradeStats4"), 2);
}

}  // namespace
