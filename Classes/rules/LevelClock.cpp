/*
 * Computes the start on each call: a 120 s limit gives 150 with the booster.
 */
#include "rules/LevelClock.h"

#include "rules/GameGlobals.h"
#include "rules/Progress.h"

int levelClockStartSeconds() {
  return LevelTotalSeconds + (getSelectedBoosterValueFromStart(BOOSTER_MORE_TIME) ? kMoreTimeBonusSeconds : 0);
}
