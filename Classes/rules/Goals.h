#pragma once
#include <string>

// Goal kinds of a level.
inline constexpr int GOAL_SERVE_CUSTOMERS = 5000;
inline constexpr int GOAL_EARN_COINS = 5001;
inline constexpr int GOAL_DONT_LOSE_CUSTOMER = 5002;
inline constexpr int GOAL_FINISH_IN_TIME = 5003;
// Exists as a code; never given to a level.
inline constexpr int GOAL_USE_TOOL = 5004;
inline constexpr int GOAL_DONT_REMOVE_TOOL = 5005;

// The goal kinds drawn at the first launch, per level index 0 to 149. The level number n of every play
// area shares the kind of index n. `SetGoalInfo` does not flush: the first launch flushes the whole
// table at once.
void SetGoalInfo(int kind, int index);
int GetGoal(int index);

// The goal kind of a level number, stored when the level is prepared; 0 when never stored.
void setSingleGoal(int kind, int level);
int getSingleGoal(int level);

// The goal sentence the start popup shows.
void setGoalText(const std::string& text, int level);
std::string getGoalText(int level);

// The goal's target (customers to serve or coins to earn) of `CurrentLevel`; 0 when never stored.
void setTargetGoal(int target);
int getTargetGoal();

// The goal kind shown in goal box 0, 1 or 2 of the start popup.
void setGoalFromStartPopup(int box, int kind);
int getGoalFromStartPopup(int box);
