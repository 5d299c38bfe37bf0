// The level's verdict by its goal, for the play areas that judge by goal.
#include "display/TopPanel.h"
#include "playarea/PlayArea.h"
#include "rules/GameGlobals.h"
#include "rules/Goals.h"
#include "rules/ItemConfig.h"

namespace {
constexpr float kPassingBar = 50.0f;
}

// Nothing happens until readyForVerdict() holds; after that exactly one of the two closing calls
// runs.
void PlayArea::judgeByGoal() {
  if (!readyForVerdict()) return;
  bool won = false;
  switch (getSingleGoal(CurrentLevel)) {
    case GOAL_EARN_COINS: won = getPlayareaCoins() >= getTargetGoal(); break;
    case GOAL_SERVE_CUSTOMERS: won = topPanel->getServedCustomer() >= getTargetGoal(); break;
    // The timed goal is measured against the panel's customer target, not getTargetGoal().
    case GOAL_FINISH_IN_TIME: won = topPanel->getServedCustomer() >= topPanel->getCustomerTarget(); break;
    // Goals without a case of their own pass at exactly 50 too.
    default: won = topPanel->getProgressPercentage() >= kPassingBar; break;
  }
  if (won)
    CallLevelCompleted();
  else
    CallLevelFailed();
}
