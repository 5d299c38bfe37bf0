#pragma once

class ActivityDesign;

// Prepares `CurrentLevel` of `CurrentPhase` the way every level start does: a new generator stored in
// `Activity` (releasing the one before), `PlayArea_AutoUnlock`, `setupLevel`, `PrepareGoal`, and
// `LevelTotalCustomer` set to the level's customer count. Returns the generator (owned by `Activity`),
// or null when it could not be made, in which case nothing else changes.
ActivityDesign* PrepareCurrentLevel();
