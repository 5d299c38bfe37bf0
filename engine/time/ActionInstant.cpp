/*
 * Guards perform with a flag, cleared on start, so that repeated updates act once.
 */
#include "engine/time/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  _performed = false;
}

void ActionInstant::step(float dt) { update(1.0f); }

void ActionInstant::update(float t) {
  if (_performed || !getTarget()) return;
  // Set first, so an update made from within perform does nothing.
  _performed = true;
  perform();
}

ActionInstant* ActionInstant::reverse() const {
  Action::reverse();
  return nullptr;
}

}  // namespace engine
