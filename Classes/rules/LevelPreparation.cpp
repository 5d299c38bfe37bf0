/*
 * Runs the steps of a level start in their fixed order.
 */
#include "rules/LevelPreparation.h"

#include "rules/ActivityDesign.h"
#include "rules/GameGlobals.h"
#include "rules/Unlocks.h"
#include "engine/core/Create.h"

ActivityDesign* PrepareCurrentLevel() {
  ActivityDesign* design = engine::create<ActivityDesign>();
  if (!design) return nullptr;
  engine::assignRetained(Activity, design);
  // Comes before `setupLevel` because it zeroes `LevelTotalSeconds`, which would wipe a limit set
  // earlier.
  PlayArea_AutoUnlock();
  design->setupLevel();
  design->PrepareGoal();
  LevelTotalCustomer = design->getLevelTotalCustomer();
  return design;
}
