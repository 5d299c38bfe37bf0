/*
 * Runs the launch initialisation on an empty store and checks every default it writes, then runs
 * it again to see what a later launch keeps, resets or corrects. A table holds the expected
 * levels, prices and patience of each code, and queued random draws pin down the goal table. Later
 * launches are simulated by changing saved values or the clock between two calls of
 * InitializeDefaultConfig. The daily challenge reset is the part that depends on the date.
 */
#include "rules/ActivityCodes.h"
#include "rules/Currency.h"
#include "rules/DailyChallenge.h"
#include "rules/Goals.h"
#include "rules/ItemConfig.h"
#include "rules/Progress.h"
#include "RulesFixture.h"
#include "rules/SavedValues.h"
#include "services/TextFormat.h"

namespace {

using ConfigDefaults = RulesFixture;

// The configuration of one code after the first launch: item level, tier levels (0 = not written),
// patience (seconds) and whether the three tier prices are stored.
struct CodeDefaults {
  int code;
  int itemLevel;
  int tiers[3];
  float patience;
  bool priced;
};

// Rows with three tiers have prices and no patience; rows with patience have one tier and no
// prices. The level tests lean on these values: 999, 1001 and 1002 at levels 1, 2 and 4 are the
// three activities open at ticket hall level 5, and the 18 s of 999 make up the 36 s of level 1.
constexpr CodeDefaults kFirstLaunchCodes[] = {
    // Ticket hall.
    {999, 1, {1, 0, 0}, 18, false},
    {1000, -1, {10, 0, 0}, 18, false},
    {1001, -1, {2, 0, 0}, 23, false},
    {1002, -1, {4, 0, 0}, 23, false},
    {1003, -1, {20, 0, 0}, 20, false},
    {1004, -1, {11, 0, 0}, 20, false},
    {1005, -1, {13, 0, 0}, 18, false},
    {1006, -1, {18, 0, 0}, 23, false},
    {1007, -1, {6, 0, 0}, 18, false},
    {1008, -1, {15, 0, 0}, 20, false},
    {1010, 0, {11, 0, 0}, 18, false},
    {1011, 0, {7, 0, 0}, 0, false},
    {9999, -1, {1, 7, 15}, 0, true},
    {10000, 1, {1, 7, 15}, 0, true},
    {10001, -1, {11, 13, 16}, 0, true},
    {10002, -1, {4, 5, 9}, 0, true},
    {10003, -1, {16, 18, 20}, 0, true},
    {10004, -1, {18, 22, 25}, 0, true},
    // Food court.
    {55, -1, {4, 0, 0}, 15, false},
    {56, -1, {9, 0, 0}, 15, false},
    {57, -1, {1, 0, 0}, 10, false},
    {58, -1, {14, 0, 0}, 10, false},
    {59, -1, {11, 0, 0}, 10, false},
    {60, -1, {16, 0, 0}, 10, false},
    {61, -1, {3, 0, 0}, 10, false},
    {62, -1, {2, 0, 0}, 10, false},
    {63, -1, {5, 0, 0}, 10, false},
    {64, -1, {12, 0, 0}, 15, false},
    {65, -1, {20, 0, 0}, 15, false},
    {66, -1, {12, 0, 0}, 15, false},
    {67, 1, {1, 4, 8}, 0, true},
    {68, 5, {5, 8, 11}, 0, true},
    {69, -1, {20, 24, 28}, 0, true},
    {70, 1, {1, 3, 8}, 0, true},
    {71, -1, {0, 0, 0}, 0, false},
    {74, -1, {0, 0, 0}, 0, false},
    {77, -1, {0, 0, 0}, 0, false},
    // Screening hall.
    {3333, -1, {3, 0, 0}, 15, false},
    {3334, -1, {17, 0, 0}, 15, false},
    {3335, -1, {13, 0, 0}, 15, false},
    {3336, -1, {5, 0, 0}, 15, false},
    {3337, -1, {9, 0, 0}, 15, false},
    {3338, 1, {1, 0, 0}, 15, false},
    {3374, 0, {2, 0, 0}, 15, false},
    {7, 0, {1, 5, 15}, 0, true},
};

class FirstLaunchCode : public RulesFixture, public ::testing::WithParamInterface<CodeDefaults> {};

// Values that were not written read back as 0, so a 0 in a row checks that the launch left that
// key alone or stored zero; the two are not told apart.
TEST_P(FirstLaunchCode, HasItsLevelTiersPricesAndPatience) {
  const CodeDefaults& c = GetParam();
  InitializeDefaultConfig();
  EXPECT_EQ(getLevelOf(c.code), c.itemLevel);
  for (int tier = 0; tier < 3; ++tier) EXPECT_EQ(getShopUnlockLevel(c.code, tier), c.tiers[tier]) << "tier " << tier;
  EXPECT_FLOAT_EQ(getActivityPatience(c.code), c.patience);
  const int prices[3] = {100, 300, 500};
  for (int tier = 0; tier < 3; ++tier) {
    EXPECT_EQ(savedInt(formatText("Shop_%d_%d_UnlockUpdate_Price", c.code, tier)), c.priced ? prices[tier] : 0);
  }
  EXPECT_EQ(getActivityCoin(c.code), 0) << "coins are written by the first level start of the play area";
}

// The code becomes part of the test name, and googletest needs unique names, so a code may appear
// in the table only once.
INSTANTIATE_TEST_SUITE_P(Codes, FirstLaunchCode, ::testing::ValuesIn(kFirstLaunchCodes),
                         [](const ::testing::TestParamInfo<CodeDefaults>& row) { return "Code" + std::to_string(row.param.code); });

TEST_F(ConfigDefaults, FirstLaunchWritesCurrenciesProgressAndSlots) {
  InitializeDefaultConfig();
  EXPECT_EQ(getCoin(), 1000);
  EXPECT_EQ(getDiamond(), 50);
  EXPECT_EQ(getPower(), 100);
  EXPECT_EQ(getReachLevel(), 1);
  EXPECT_TRUE(savedBool("IsDiamondGet"));
  EXPECT_TRUE(savedBool("isInitData"));
  EXPECT_TRUE(savedBool("FirstInstall"));
  // Only the day of the month is stored; the fixture's clock stands at 14 March.
  EXPECT_EQ(savedInt("InstallDate"), 14);
  EXPECT_TRUE(savedBool("TimeOver_WatchVideoStore"));
  EXPECT_EQ(savedInt("DC_Coin"), 0);
  const int boosterLevels[] = {5, 10, 15, 20, 25, 30};
  for (int booster = 0; booster < 6; ++booster) EXPECT_EQ(getBoosterSelectUnlockLevel(booster), boosterLevels[booster]);
  for (int item = 0; item < 8; ++item) EXPECT_TRUE(engine::UserDefault::getInstance().hasKey(formatText("UpgradeStats%d", item)));
  const int slotLevels[] = {1, 1, 10, 15, 25};
  const bool slotsOpen[] = {true, true, false, false, false};
  // Slot keys count from 1, hence the shift by one into the arrays. The two slots with level 1 are
  // already open after the first launch.
  for (int slot = 1; slot <= 5; ++slot) {
    EXPECT_EQ(savedInt(formatText("Storage%d", slot)), slotLevels[slot - 1]) << slot;
    EXPECT_EQ(savedBool(formatText("StorageSpaceUnlocked%d", slot)), slotsOpen[slot - 1]) << slot;
  }
  EXPECT_EQ(LanguageID, 0);
  // English applies without being saved: the variable is 0, but the key stays absent until
  // something stores a choice.
  EXPECT_FALSE(engine::UserDefault::getInstance().hasKey("LanguageID"));
  EXPECT_EQ(CoinDest, engine::Vec2(282, 606));
  EXPECT_EQ(DiamondDest, engine::Vec2(517, 608));
  EXPECT_EQ(PowerDest, engine::Vec2(738, 608));
}

// Each of the first 20 indexes takes one draw modulo 2. Later ones use modulo 6 and draw again on
// 5004: 4 and 10 both give 5004 and are dropped, 5 gives 5005 for index 20, and 8 gives 5002 for
// index 21. Any new random draw earlier in the launch would shift the whole sequence.
TEST_F(ConfigDefaults, GoalTableDrawsTwoKindsForTheFirstTwentyIndexesAndNeverTheToolGoal) {
  // The first launch resets the daily challenges (one seed) before it draws the goal table.
  std::vector<std::uint32_t> draws = {77};
  for (int i = 0; i < 20; ++i) draws.push_back(static_cast<std::uint32_t>(i));  // even 5000, odd 5001
  draws.push_back(4);   // index 20: 5004, drawn again
  draws.push_back(10);  // 5004 again
  draws.push_back(5);   // 5005
  draws.push_back(8);   // index 21: 5002
  engine::Random::instance().queueDraws(draws);
  InitializeDefaultConfig();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(GetGoal(i), 5000 + i % 2) << "index " << i;
  EXPECT_EQ(GetGoal(20), GOAL_DONT_REMOVE_TOOL);
  EXPECT_EQ(GetGoal(21), GOAL_DONT_LOSE_CUSTOMER);
  // The table ends at index 149; the index after it reads as 0, which is not a goal kind.
  EXPECT_EQ(GetGoal(150), 0);
}

TEST_F(ConfigDefaults, GoalTableOfASeededLaunchHoldsOnlyTheFiveGivenKinds) {
  InitializeDefaultConfig();
  int seen[6] = {};
  for (int i = 0; i < 150; ++i) {
    const int kind = GetGoal(i);
    // Fatal checks, because kind - 5000 is used as an index into the six counters below.
    ASSERT_GE(kind, 5000);
    ASSERT_LE(kind, 5005);
    EXPECT_NE(kind, GOAL_USE_TOOL) << i;
    if (i < 20) {
      EXPECT_LE(kind, GOAL_EARN_COINS) << i;
    }
    ++seen[kind - 5000];
  }
  // Shows that leaving out 5004 does not cost any other kind; over 150 entries each of the five
  // has to turn up.
  for (int kind : {5000, 5001, 5002, 5003, 5005}) EXPECT_GT(seen[kind - 5000], 0) << kind;
}

// Comparing whole snapshots catches any key the second launch changes, not just the three edited
// here. The clock stays on the same day, since another day would reset the daily challenge values.
TEST_F(ConfigDefaults, LaterLaunchesKeepWhatThePlayerChanged) {
  InitializeDefaultConfig();
  INCCoin(-300);
  setLevelOf(P1_CARD, 1);
  setActivityPatience(P1_GLASS, 21);
  const auto before = engine::UserDefault::getInstance().snapshot();
  InitializeDefaultConfig();
  EXPECT_EQ(engine::UserDefault::getInstance().snapshot(), before);
  EXPECT_EQ(getCoin(), 700);
  EXPECT_EQ(getLevelOf(P1_CARD), 1);
}

struct LaunchDayCase {
  const char* name;
  int month;
  int day;
  bool resets;
};

class DailyChallengeDayCheck : public RulesFixture, public ::testing::WithParamInterface<LaunchDayCase> {};

// The stored day number is all that is compared, so 14 April after 14 March counts as the same day
// and keeps the counter.
TEST_P(DailyChallengeDayCheck, ResetsOnlyOnAnotherDayOfTheMonth) {
  const LaunchDayCase& c = GetParam();
  InitializeDefaultConfig();  // 14 March
  // A non-zero marker: if it reads 0 after the second launch, the reset has run.
  saveInt("DailyChallengeAddWatchAd", 2);
  engine::Clock::instance().setNow(localTime(2026, c.month, c.day, 9, 30, 0));
  InitializeDefaultConfig();
  EXPECT_EQ(savedInt("DailyChallengeAddWatchAd"), c.resets ? 0 : 2);
  EXPECT_EQ(savedInt("ResetDailyChallenge"), c.day);
}

INSTANTIATE_TEST_SUITE_P(Days, DailyChallengeDayCheck,
                         ::testing::Values(LaunchDayCase{"SameDay", 3, 14, false},
                                           LaunchDayCase{"SameDayNumberNextMonth", 4, 14, false},
                                           LaunchDayCase{"NextDay", 3, 15, true},
                                           LaunchDayCase{"EndOfMonth", 3, 31, true},
                                           LaunchDayCase{"FirstOfNextMonth", 4, 1, true}),
                         CaseName());

// The popup's reset must save the new day number as well. The marker is stored after that reset,
// so only a second reset by the morning launch could clear it.
TEST_F(ConfigDefaults, ADailyResetFromThePopupCountsForTheNextLaunchThatDay) {
  InitializeDefaultConfig();
  engine::Clock::instance().setNow(localTime(2026, 3, 15, 0, 0, 0));
  ResetDailyChallenge();  // the popup's countdown reached midnight
  saveInt("DailyChallengeAddWatchAd", 1);
  engine::Clock::instance().setNow(localTime(2026, 3, 15, 8, 0, 0));
  InitializeDefaultConfig();
  EXPECT_EQ(savedInt("DailyChallengeAddWatchAd"), 1) << "the morning launch must not reset again";
}

struct LanguageCase {
  const char* name;
  int stored;
  int language;
  bool logged;
};

class StoredLanguage : public RulesFixture, public ::testing::WithParamInterface<LanguageCase> {};

// Codes 0 to 7 are accepted; 8 and -1 fall back to 0 and leave a log line, while valid codes log
// nothing.
TEST_P(StoredLanguage, IsReadAtEveryLaunchAndOutOfRangeIsEnglish) {
  const LanguageCase& c = GetParam();
  InitializeDefaultConfig();
  saveInt("LanguageID", c.stored);
  // A value that no row expects, so a launch that failed to read the stored language would show up
  // as 5.
  LanguageID = 5;
  InitializeDefaultConfig();
  EXPECT_EQ(LanguageID, c.language);
  EXPECT_EQ(log.contains("LanguageID"), c.logged);
}

INSTANTIATE_TEST_SUITE_P(Languages, StoredLanguage,
                         ::testing::Values(LanguageCase{"English", 0, 0, false}, LanguageCase{"German", 2, 2, false},
                                           LanguageCase{"Korean", 7, 7, false}, LanguageCase{"Eight", 8, 0, true},
                                           LanguageCase{"Negative", -1, 0, true}),
                         CaseName());

// 40 - 55 leaves -15: the sum may go below zero, and only the reset brings it back to 0.
TEST_F(ConfigDefaults, PlayareaCoinsAddWithoutAFloorAndReset) {
  addPlayareaCoins(40);
  addPlayareaCoins(-55);
  EXPECT_EQ(getPlayareaCoins(), -15);
  resetPlayareaCoins();
  EXPECT_EQ(getPlayareaCoins(), 0);
}

}  // namespace
