/*
 * Prepares the current play area for a level start in two passes: the first opens codes whose
 * unlock level has been reached, the second sets coins. The first two areas have stations in the
 * first pass that the second leaves out. CurrentPhase and CurrentLevel must be set before the
 * call.
 */
#include "Unlocks.h"

#include <vector>

#include "ActivityCodes.h"
#include "GameGlobals.h"
#include "IntMath.h"
#include "ItemConfig.h"

namespace {

constexpr int kBaseActivityCoins = 11;
constexpr int kActivityCoinsOverLevel = 10;

// The codes a level start may open, in the order it tests them.
std::vector<int> unlockableCodes(int phase) {
  std::vector<int> codes;
  const auto addRange = [&codes](int first, int last) {
    for (int code = first; code <= last; ++code) codes.push_back(code);
  };
  switch (phase) {
    case PHASE_TICKET_AREA:
      addRange(kTicketHallFirstActivity, kTicketHallLastActivity);
      addRange(P1_WAITING_CHAIR, P1_TICKET_COUNTER_2);
      break;
    case PHASE_FOOD_AREA:
      addRange(kFoodCourtFirstActivity, kFoodCourtLastActivity);
      addRange(P2_SERVING_TABEL, P2_WASHBESIN);
      break;
    case PHASE_SCREEN_AREA: addRange(kScreeningHallFirstActivity, kScreeningHallLastActivity); break;
    default: break;
  }
  return codes;
}

}  // namespace

void PlayArea_AutoUnlock() {
  LevelTotalSeconds = 0;
  const std::vector<int> codes = unlockableCodes(CurrentPhase);
  if (codes.empty()) return;
  for (int code : codes) {
    // A level of 0 or more is never changed here, so upgrades survive repeated calls.
    if (getShopUnlockLevel(code, 0) <= CurrentLevel && getLevelOf(code) < 0) setLevelOf(code, 1);
  }
  const CodeRange activities = playAreaActivities(CurrentPhase);
  for (int code = activities.first; code <= activities.last; ++code) {
    const int itemLevel = getLevelOf(code);
    // Item levels 1 and below give 11, level 2 gives 12 and level 5 gives 15.
    setActivityCoin(code, itemLevel < 2 ? kBaseActivityCoins : saturatingAdd(itemLevel, kActivityCoinsOverLevel));
  }
}
