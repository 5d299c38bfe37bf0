/*
 * Default behaviour for actions: done at once, stepping has no effect, and there is no reverse.
 */
#include "engine/time/Action.h"

#include "engine/platform/Log.h"

namespace engine {

Action* Action::reverse() const {
  logTagged(LogPriority::Error, "action", "reverse: this action has no reverse");
  return nullptr;
}

bool Action::isDone() const { return true; }

void Action::startWithTarget(Node* target) {
  _target = target;
  _originalTarget = target;
}

void Action::stop() { _target = nullptr; }

void Action::step(float dt) {}

void Action::update(float t) {}

FiniteTimeAction* FiniteTimeAction::reverse() const {
  // Called for its log line only; null is returned here to match this narrower return type.
  Action::reverse();
  return nullptr;
}

}  // namespace engine
