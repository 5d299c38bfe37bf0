/*
 * Stores the player's progress under one key per level, booster or item. The reached level and the
 * stars are compared with the stored value first, and only a rise is written. A rise in stars also
 * feeds two daily challenges through `countImprovedLevel`, so replaying a level without a better
 * result does not count.
 */
#include "rules/Progress.h"

#include "rules/DailyChallenge.h"
#include "rules/IntMath.h"
#include "rules/SavedValues.h"
#include "services/TextFormat.h"

namespace {

const char* const kReachLevelKey = "ReachLevel";
const char* const kIsUnlockLevelKey = "IsUnlockLevel";
const char* const kLevelsWithoutLosingKey = "DailyChallengeAddPlayLevelWithoutLosingCustomer";
const char* const kCompletedLevelsKey = "DailyChallengeAddCompleteLevel";
constexpr float kLevelsWithoutLosingTarget = 3.0f;
constexpr float kCompletedLevelsTarget = 5.0f;

// Raises a stored counter by one and hands both the new count and its percentage to the daily
// challenge. With a target of 5, the second improved level passes 2 / 5 * 100 = 40. The percentage
// is not capped here: a count of 4 against a target of 3 passes about 133.
void countImprovedLevel(const char* counterKey, int kind, float target) {
  const int count = saturatingAdd(savedInt(counterKey), 1);
  saveInt(counterKey, count);
  addDailyChallengeCompleteCount(kind, count);
  addDailyChallengeProgress(kind, static_cast<float>(count) / target * 100.0f);
}

}  // namespace

void setReachLevel(int level) {
  // Equal levels return too, so "IsDiamondGet" is set once per newly reached level and not again
  // on a replay.
  if (savedInt(kReachLevelKey) >= level) return;
  saveBool("IsDiamondGet", true);
  saveInt(kReachLevelKey, level);
}
int getReachLevel() { return savedInt(kReachLevelKey); }

void setLevelStar(int level, int stars) {
  // This check must stay ahead of the counters. Going from 1 star to 3 counts as one improved
  // level, not two, and a level can count again later if its stars rise again.
  if (getLevelStar(level) >= stars) return;
  countImprovedLevel(kLevelsWithoutLosingKey, DC_PLAY_WITHOUT_LOSING, kLevelsWithoutLosingTarget);
  countImprovedLevel(kCompletedLevelsKey, DC_COMPLETE_LEVEL, kCompletedLevelsTarget);
  setIsUnlockLevel(true);
  saveInt(formatText("LevelStar%d", level), stars);
}
int getLevelStar(int level) { return savedInt(formatText("LevelStar%d", level)); }

void setIsUnlockLevel(bool improved) { saveBool(kIsUnlockLevelKey, improved); }
bool getIsUnlockLevel() { return savedBool(kIsUnlockLevelKey); }

void SetBoosterValue(int booster, int n) {
  const std::string key = formatText("BoosterPurchase_%d", booster);
  // Adding and using share this path: with 2 owned, n = -3 gives -1, which is stored as 0.
  const int count = saturatingAdd(savedInt(key), n);
  saveInt(key, count < 0 ? 0 : count);
}
int GetBoosterValue(int booster) { return savedInt(formatText("BoosterPurchase_%d", booster)); }

// Only the choice is stored; the number owned changes through `SetBoosterValue` alone.
void setSelectedBoosterValueFromStart(int booster, bool chosen) {
  saveBool(formatText("SelectedBoosterValueFromStart_%d", booster), chosen);
}
bool getSelectedBoosterValueFromStart(int booster) {
  return savedBool(formatText("SelectedBoosterValueFromStart_%d", booster));
}

void setBoosterSelectUnlockLevel(int booster, int level) {
  saveInt(formatText("setBoosterSelectUnlockLevel_BoosterNo_%d", booster), level);
}
int getBoosterSelectUnlockLevel(int booster) {
  return savedInt(formatText("setBoosterSelectUnlockLevel_BoosterNo_%d", booster));
}

void setCurLevel_VideoStatus(int level, bool watched) {
  saveBool(formatText("CurLevel_VideoStatus%d", level), watched);
}
bool getCurLevel_VideoStatus(int level) { return savedBool(formatText("CurLevel_VideoStatus%d", level)); }

void setUpgradeStats(int item, int level) { saveInt(formatText("UpgradeStats%d", item), level); }
int getUpgradeStats(int item) { return savedInt(formatText("UpgradeStats%d", item)); }
