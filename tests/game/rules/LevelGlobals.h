#pragma once
// The level state as the program starts with it, for tests that must not inherit the level an earlier
// test left behind (a map's first opening on a clean store prepares whatever level `CurrentLevel` holds,
// drawing from the seeded random source).
#include <vector>

#include "rules/GameGlobals.h"

namespace rules_test {

inline void resetLevelGlobals() {
  CurrentLevel = 0;
  CurrentPhase = 0;
  LevelTotalCustomer = 1;
  LevelTotalSeconds = 0;
  LevelCoinTarget = 0;
  for (std::vector<int>& list : CarActivity) list.clear();
  isHintAvailable = false;
  UnlockActivity = -1;
  TotalCombo = 0;
}

}  // namespace rules_test
