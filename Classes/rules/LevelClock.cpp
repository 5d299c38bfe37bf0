#include "LevelClock.h"

#include "GameGlobals.h"
#include "Progress.h"

int levelClockStartSeconds() {
  return LevelTotalSeconds + (getSelectedBoosterValueFromStart(BOOSTER_MORE_TIME) ? kMoreTimeBonusSeconds : 0);
}
