/*
 * Keeps the three balances in the saved values, using saturating sums and a floor of 0. Diamonds
 * and power share one helper, while coins have their own path that repairs a negative balance and
 * feeds the daily coins challenge.
 */
#include "rules/Currency.h"

#include "rules/DailyChallenge.h"
#include "rules/IntMath.h"
#include "rules/SavedValues.h"

namespace {

const char* const kCoinKey = "GameCoin";
const char* const kDiamondKey = "GameDiamond";
const char* const kPowerKey = "GamePower";
const char* const kCoinsTodayKey = "DC_Coin";
const char* const kCoinCreditsTodayKey = "DailyChallengeAddGetCoins";
constexpr float kDailyCoinTarget = 1000.0f;

void addFloored(const char* key, int amount) {
  // Spending 50 from a balance of 30 sums to -20 and stores 0.
  const int sum = saturatingAdd(savedInt(key), amount);
  saveInt(key, sum < 1 ? 0 : sum);
}

}  // namespace

int getCoin() {
  const int coins = savedInt(kCoinKey);
  if (coins < 0) {
    saveInt(kCoinKey, 0);
    return 0;
  }
  return coins;
}

void INCCoin(int coins) {
  if (saturatingAdd(getCoin(), coins) < 1) {
    saveInt(kCoinKey, 0);
    return;
  }
  saveInt(kCoinKey, saturatingAdd(coins, getCoin()));
  // Spending stops here, so it never lowers the day's earned total.
  if (coins < 1) return;

  const int coinsToday = saturatingAdd(savedInt(kCoinsTodayKey), coins);
  saveInt(kCoinsTodayKey, coinsToday);
  saveInt(kCoinCreditsTodayKey, saturatingAdd(savedInt(kCoinCreditsTodayKey), 1));
  addDailyChallengeCompleteCount(DC_GET_COINS, coinsToday);
  // 250 coins earned today store 25 percent, and 1500 store 150.
  addDailyChallengeProgress(DC_GET_COINS, static_cast<float>(coinsToday) / kDailyCoinTarget * 100.0f);
}

int getDiamond() { return savedInt(kDiamondKey); }
void INCDiamond(int diamonds) { addFloored(kDiamondKey, diamonds); }

int getPower() { return savedInt(kPowerKey); }
void INCPower(int power) { addFloored(kPowerKey, power); }
