/*
 * Keeps the goal data of levels in the key-value store, one key per level, index or popup box.
 * Each getter must build exactly the key its setter used, since a mismatch reads as 0 or an empty
 * text instead of failing.
 */
#include "rules/Goals.h"

#include "rules/GameGlobals.h"
#include "rules/SavedValues.h"
#include "services/TextFormat.h"
#include "engine/platform/Log.h"
#include "engine/storage/UserDefault.h"

void SetGoalInfo(int kind, int index) {
  // The leading apostrophe is part of the stored key, so `GetGoal` needs it too; removing it from
  // either side loses the goal table.
  engine::UserDefault::getInstance().setIntegerForKey(formatText("'LevelWiseGoal%d", index), kind);
}
int GetGoal(int index) { return savedInt(formatText("'LevelWiseGoal%d", index)); }

void setSingleGoal(int kind, int level) { saveInt(formatText("GoalSet_Level_%d", level), kind); }
int getSingleGoal(int level) { return savedInt(formatText("GoalSet_Level_%d", level)); }

void setGoalText(const std::string& text, int level) { saveString(formatText("GoalText_At_Level_%d", level), text); }
std::string getGoalText(int level) { return savedString(formatText("GoalText_At_Level_%d", level)); }

// The key follows `CurrentLevel` at the moment of the call, so that must be set first: at level 7
// this writes "GoalNoOfTimes_7".
void setTargetGoal(int target) { saveInt(formatText("GoalNoOfTimes_%d", CurrentLevel), target); }
int getTargetGoal() { return savedInt(formatText("GoalNoOfTimes_%d", CurrentLevel)); }

void setGoalFromStartPopup(int box, int kind) {
  engine::log("GOAL SET %d=%d", box, kind);
  saveInt(formatText("GoalFromStartPopup_%d", box), kind);
}
int getGoalFromStartPopup(int box) { return savedInt(formatText("GoalFromStartPopup_%d", box)); }
