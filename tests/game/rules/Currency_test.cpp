/*
 * Checks the coin, diamond and power balances by writing raw stored values, calling the change
 * functions, and reading the result back through the store or the getters. Each parameter row
 * becomes one test on the clean store that RulesFixture opens. Coins are the special case: a
 * credit also feeds the day's coin total and a daily challenge, while diamonds and power must
 * leave that total alone.
 */
#include "rules/Currency.h"
#include "rules/DailyChallenge.h"
#include "RulesFixture.h"
#include "rules/SavedValues.h"

namespace {

struct CoinCase {
  const char* name;
  int coins;       // stored before
  int coinsToday;  // "DC_Coin" before
  int amount;
  int coinsAfter;
  int coinsTodayAfter;
  int creditsAfter;       // "DailyChallengeAddGetCoins", 0 before
  float progressAfter;    // daily challenge kind 4, 0 before
};

// Carries no state of its own; it joins the clean fixture to the row type so that TEST_P can run
// once per CoinCase.
class IncCoin : public RulesFixture, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(IncCoin, FloorsAtZeroAndCountsOnlyCredits) {
  const CoinCase& c = GetParam();
  saveInt("GameCoin", c.coins);
  saveInt("DC_Coin", c.coinsToday);
  INCCoin(c.amount);
  EXPECT_EQ(savedInt("GameCoin"), c.coinsAfter);
  EXPECT_EQ(savedInt("DC_Coin"), c.coinsTodayAfter);
  EXPECT_EQ(savedInt("DailyChallengeAddGetCoins"), c.creditsAfter);
  EXPECT_FLOAT_EQ(getDailyChallengeProgress(DC_GET_COINS), c.progressAfter);
  // For a row that credits coins, the completed count is the day's coin total and not the number
  // of credits: 2000 plus 500 gives 2500, while the credit counter reads 1.
  if (c.creditsAfter) {
    EXPECT_EQ(getDailyChallengeCompleteCount(DC_GET_COINS), c.coinsTodayAfter);
  }
}

// Progress is the day's total against 1000 coins, so 750 + 250 gives 100 and 2500 gives 250, with
// no cap. A stored -40 counts as 0 before 30 is added. At the int limit the balance stops at
// 2147483647, yet the day's total still takes the full 1000.
INSTANTIATE_TEST_SUITE_P(
    Amounts, IncCoin,
    ::testing::Values(CoinCase{"SpendMoreThanOwned", 300, 0, -500, 0, 0, 0, 0},
                      CoinCase{"SpendAll", 300, 40, -300, 0, 40, 0, 0},
                      CoinCase{"SpendPart", 300, 40, -299, 1, 40, 0, 0},
                      CoinCase{"EarnReachesTheDailyTarget", 1000, 750, 250, 1250, 1000, 1, 100},
                      CoinCase{"EarnPastTheDailyTarget", 10, 2000, 500, 510, 2500, 1, 250},
                      CoinCase{"NothingAtZero", 0, 0, 0, 0, 0, 0, 0},
                      CoinCase{"NegativeStoreRepairedFirst", -40, 0, 30, 30, 30, 1, 3},
                      CoinCase{"NoOverflowPastTheIntRange", 2147483000, 0, 1000, 2147483647, 1000, 1, 100}),
    CaseName());

// Reading repairs the store as well: the second check bypasses getCoin to prove that the 0 was
// written back.
TEST_F(RulesFixture, GetCoinRewritesANegativeBalance) {
  saveInt("GameCoin", -7);
  EXPECT_EQ(getCoin(), 0);
  EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("GameCoin"), 0);
}

struct FlooredCase {
  const char* name;
  bool diamonds;  // else energy
  int stored;
  int amount;
  int after;
};

class DiamondsAndPower : public RulesFixture, public ::testing::WithParamInterface<FlooredCase> {};

// The balance is read through its getter, so a stored -4 with nothing added must come out as 0.
TEST_P(DiamondsAndPower, FloorAtZeroWithoutCounting) {
  const FlooredCase& c = GetParam();
  saveInt(c.diamonds ? "GameDiamond" : "GamePower", c.stored);
  if (c.diamonds) {
    INCDiamond(c.amount);
  } else {
    INCPower(c.amount);
  }
  EXPECT_EQ(c.diamonds ? getDiamond() : getPower(), c.after);
  EXPECT_EQ(savedInt("DC_Coin"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, DiamondsAndPower,
    ::testing::Values(FlooredCase{"DiamondsOverspent", true, 3, -5, 0}, FlooredCase{"DiamondsEarned", true, 3, 5, 8},
                      FlooredCase{"DiamondsNegativeStoredStays", true, -4, 0, 0},
                      FlooredCase{"PowerSpentExactly", false, 10, -10, 0}, FlooredCase{"PowerEarned", false, 0, 5, 5},
                      FlooredCase{"PowerHasNoCap", false, 100, 150, 250}),
    CaseName());

}  // namespace
