/*
 * Turns interval progress into the percentage of a ProgressTimer by linear interpolation.
 * startWithTarget finds the timer once through a cast, and update writes to it on each step.
 * ProgressTo reuses this and replaces the start value with the timer's own percentage when it
 * starts.
 */
#include "engine/time/ActionProgress.h"

#include "engine/platform/Log.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/core/Create.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
  return createInitialised<ProgressFromTo>(
      static_cast<bool (ProgressFromTo::*)(float, float, float)>(&ProgressFromTo::initWithDuration), duration,
      fromPercentage, toPercentage);
}

bool ProgressFromTo::initWithDuration(float duration, float fromPercentage, float toPercentage) {
  ActionInterval::initWithDuration(duration);
  _from = fromPercentage;
  _to = toPercentage;
  return true;
}

ProgressFromTo* ProgressFromTo::clone() const { return ProgressFromTo::create(getDuration(), _from, _to); }

ProgressFromTo* ProgressFromTo::reverse() const { return ProgressFromTo::create(getDuration(), _to, _from); }

void ProgressFromTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _timer = dynamic_cast<ProgressTimer*>(target);
  if (!_timer) logTagged(LogPriority::Warn, "progress", "a progress action runs on a node that is not a progress timer");
}

void ProgressFromTo::update(float t) {
  // From 20 to 80 at t = 0.25 gives 20 + 60 * 0.25 = 35.
  if (_timer && getTarget()) _timer->setPercentage(_from + (_to - _from) * t);
}

ProgressTo* ProgressTo::create(float duration, float toPercentage) {
  return createInitialised<ProgressTo>(static_cast<bool (ProgressTo::*)(float, float)>(&ProgressTo::initWithDuration),
                                       duration, toPercentage);
}

bool ProgressTo::initWithDuration(float duration, float toPercentage) {
  // The 0 only fills _from until startWithTarget reads the real start.
  return ProgressFromTo::initWithDuration(duration, 0.0f, toPercentage);
}

ProgressTo* ProgressTo::clone() const { return ProgressTo::create(getDuration(), _to); }

ProgressTo* ProgressTo::reverse() const {
  Action::reverse();
  return nullptr;
}

void ProgressTo::startWithTarget(Node* target) {
  ProgressFromTo::startWithTarget(target);
  // Needs the base call first, since that sets _timer. Reading on each start lets a repeated run
  // continue from wherever the timer stands.
  if (_timer) _from = _timer->getPercentage();
}

}  // namespace engine
