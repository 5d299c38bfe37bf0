/*
 * Draws the day's set and turns play events into a count and a percentage per kind. An event
 * raises a raw counter, whose new value is then stored as the shown count and percentage. A reset
 * zeroes the raw counters and marks each kind fresh, and dailyChallengeToday hides the older
 * figures while that mark stands. The count has to be stored for a kind to lose its mark, since
 * storing a percentage alone leaves it hidden.
 */
#include "rules/DailyChallenge.h"

#include <numeric>
#include <vector>

#include "rules/IntMath.h"
#include "rules/SavedValues.h"
#include "services/TextFormat.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/storage/UserDefault.h"

namespace {

const char* const kWatchAdCounter = "DailyChallengeAddWatchAd";
const char* const kTreatCustomerCounter = "DailyChallengeAddTreatCustomer";
const char* const kUsePowerUpCounter = "DailyChallengeAddUsePowerUp";
// The counters a reset sets back to 0. One left out would carry its count into the next day; the
// last two are raised by INCCoin.
const char* const kCounterKeys[] = {kWatchAdCounter,
                                    kTreatCustomerCounter,
                                    kUsePowerUpCounter,
                                    "DailyChallengeAddCompleteLevel",
                                    "DailyChallengeAddPlayLevelWithoutLosingCustomer",
                                    "DC_Coin",
                                    "DailyChallengeAddGetCoins"};

// Set by a reset, cleared by the kind's first new count.
std::string freshKey(int kind) { return formatText("DailyChallengeFresh%d", kind); }

int raiseCounter(const char* key) {
  const int count = saturatingAdd(savedInt(key), 1);
  saveInt(key, count);
  return count;
}

}  // namespace

void ResetDailyChallenge() {
  // Shuffling the full list 0 to 5 and taking its first three entries keeps the slots from ever
  // repeating a kind.
  std::vector<int> kinds(kDailyChallengeKinds);
  std::iota(kinds.begin(), kinds.end(), 0);
  engine::Mt19937 twister(engine::Random::instance().randomDeviceSeed());
  engine::shuffle(kinds, twister);

  // Writes straight to the store and flushes once at the end, so the set, the counters, the marks
  // and the day are saved together.
  engine::UserDefault& store = engine::UserDefault::getInstance();
  for (int slot = 0; slot < kDailyChallengeSlots; ++slot) {
    store.setIntegerForKey(formatText("DailyChallenge%d", slot), kinds[static_cast<std::size_t>(slot)]);
    engine::log("Daily Challenge user default = %d", kinds[static_cast<std::size_t>(slot)]);
  }
  for (const char* key : kCounterKeys) store.setIntegerForKey(key, 0);
  for (int kind = 0; kind < kDailyChallengeKinds; ++kind) store.setBoolForKey(freshKey(kind), true);
  store.setIntegerForKey("ResetDailyChallenge", engine::Clock::instance().localNow().tm_mday);
  store.flush();
}

bool isDailyChallengeResetDue() {
  return savedInt("ResetDailyChallenge") != engine::Clock::instance().localNow().tm_mday;
}

DailyChallengeDay dailyChallengeToday(int kind) {
  // The empty result reads as 0 percent, count 0 and unclaimed.
  if (savedBool(freshKey(kind))) return {};
  return {getDailyChallengeProgress(kind), getDailyChallengeCompleteCount(kind),
          savedBool(formatText("FirstTimeComplet%d", kind))};
}

int GetWhichDailyChallengeSet(int slot) { return savedInt(formatText("DailyChallenge%d", slot)); }

void addDailyChallengeProgress(int kind, float percent) {
  saveFloat(formatText("addDailyChallengeProgress%d", kind), percent);
}
float getDailyChallengeProgress(int kind) { return savedFloat(formatText("addDailyChallengeProgress%d", kind)); }

void addDailyChallengeCompleteCount(int kind, int count) {
  if (savedBool(freshKey(kind))) {
    // The claim flag is cleared before the fresh mark. If the game stopped between the two writes,
    // the mark would still stand and the next count would clear the claim again; in the other
    // order an old claim could block today's reward.
    saveBool(formatText("FirstTimeComplet%d", kind), false);
    saveBool(freshKey(kind), false);
  }
  saveInt(formatText("addDailyChallengeCompleteCount%d", kind), count);
}
int getDailyChallengeCompleteCount(int kind) {
  return savedInt(formatText("addDailyChallengeCompleteCount%d", kind));
}

// Two videos give about 66.7 percent and the third gives 100.
void DailyChallengeAddWatchAd() {
  const int count = raiseCounter(kWatchAdCounter);
  addDailyChallengeCompleteCount(DC_WATCH_AD, count);
  addDailyChallengeProgress(DC_WATCH_AD, static_cast<float>(count) / 3.0f * 100.0f);
}

// Each collection adds 2 percentage points, so 25 of them store 50.
void DailyChallengeAddTreatCustomer() {
  const int count = raiseCounter(kTreatCustomerCounter);
  addDailyChallengeCompleteCount(DC_TREAT_CUSTOMER, count);
  addDailyChallengeProgress(DC_TREAT_CUSTOMER, static_cast<float>(count) / 50.0f * 100.0f);
}

void DailyChallengeAddUsePowerUp() {
  const int count = raiseCounter(kUsePowerUpCounter);
  // The first booster only raises the raw counter, so a fresh kind stays fresh. The second stores
  // 2 x 0.5 x 100 = 100 percent.
  if (count < 2) return;
  addDailyChallengeCompleteCount(DC_USE_POWER_UP, count);
  addDailyChallengeProgress(DC_USE_POWER_UP, static_cast<float>(count) * 0.5f * 100.0f);
}
