/*
 * Turns the elapsed seconds gathered by step into a progress from 0 to 1 and hands it to update.
 */
#include "engine/time/ActionInterval.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float seconds) {
  setDuration(std::max(0.0f, seconds));
  _elapsed = 0.0;
  return true;
}

bool ActionInterval::isDone() const { return _elapsed >= static_cast<double>(getDuration()) - kTimeEpsilon; }

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  _elapsed = 0.0;
}

void ActionInterval::step(float dt) {
  if (!getTarget()) return;
  _elapsed += static_cast<double>(dt);
  advanceTo(_elapsed);
}

void ActionInterval::advanceTo(double elapsedSeconds) {
  const double duration = getDuration();
  // A zero duration also ends here, since 0 >= -0.00001, so the division below never sees 0. A
  // duration of 2 ends from 1.99999 on.
  if (elapsedSeconds >= duration - kTimeEpsilon) {
    update(1.0f);
    return;
  }
  update(static_cast<float>(std::max(0.0, elapsedSeconds / duration)));
}

ActionInterval* ActionInterval::reverse() const {
  Action::reverse();
  return nullptr;
}

}  // namespace engine
