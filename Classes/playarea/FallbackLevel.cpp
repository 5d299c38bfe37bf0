/*
 * Fills the global Activity when it is empty; the retain gives that global its own reference to
 * the design.
 */
#include "playarea/FallbackLevel.h"

#include "engine/core/Create.h"
#include "rules/ActivityDesign.h"
#include "rules/GameGlobals.h"
#include "rules/Unlocks.h"

void prepareFallbackLevel(int level) {
  if (Activity) return;
  CurrentLevel = level;
  PlayArea_AutoUnlock();
  auto* design = engine::create<ActivityDesign>();
  if (!design) return;
  design->retain();
  Activity = design;
  design->setupLevel();
  design->PrepareGoal();
}
