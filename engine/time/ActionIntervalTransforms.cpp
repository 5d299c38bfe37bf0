/*
 * Animates a node's scale and rotation from the values read when the action starts. Scaling and
 * RotateTo compute each frame from those stored values, so changes made by other code during a run
 * are overwritten. RotateBy instead compares the node with what it last set and carries outside
 * changes along, so several turns can run together. In each class the start must come before the
 * first update, since it fills in the values that update works from.
 */
#include "engine/time/ActionIntervalTransforms.h"

#include "engine/scene/Node.h"
#include "engine/core/Create.h"

namespace engine {

// --- ScaleTo / ScaleBy ---

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  return createInitialised<ScaleTo>(&ScaleTo::initWithDuration, duration, scaleX, scaleY);
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
  ActionInterval::initWithDuration(duration);
  _endX = scaleX;
  _endY = scaleY;
  return true;
}

ScaleTo* ScaleTo::clone() const { return ScaleTo::create(getDuration(), _endX, _endY); }
ScaleTo* ScaleTo::reverse() const {
  Action::reverse();
  return nullptr;
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _startX = target->getScaleX();
  _startY = target->getScaleY();
  // _endX and _endY stay as given, so clones and restarts don't depend on where an earlier run
  // began.
  _deltaX = _endX - _startX;
  _deltaY = _endY - _startY;
}

void ScaleTo::update(float t) {
  Node* target = getTarget();
  if (!target) return;
  if (t == 1.0f) {
    target->setScale(_startX + _deltaX, _startY + _deltaY);
    return;
  }
  target->setScale(_startX + _deltaX * t, _startY + _deltaY * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
  return createInitialised<ScaleBy>(&ScaleBy::initWithDuration, duration, scaleX, scaleY);
}

// In this class the inherited _endX and _endY hold factors, not final scales.
ScaleBy* ScaleBy::clone() const { return ScaleBy::create(getDuration(), _endX, _endY); }

ScaleBy* ScaleBy::reverse() const {
  // A factor of 2 reverses to 0.5. Zero has no inverse, so 0 is used in place of a division by
  // zero, and that reverse scales to 0 as well.
  return ScaleBy::create(getDuration(), _endX != 0.0f ? 1.0f / _endX : 0.0f, _endY != 0.0f ? 1.0f / _endY : 0.0f);
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // Replaces the deltas the base just computed, which took the factors for final scales. From a
  // scale of 3 with factor 2 the base gives -1; here it becomes 3, so the run ends at 6.
  _deltaX = _startX * _endX - _startX;
  _deltaY = _startY * _endY - _startY;
}

// --- RotateTo / RotateBy ---

RotateTo* RotateTo::create(float duration, float degrees) {
  return createInitialised<RotateTo>(&RotateTo::initWithDuration, duration, degrees);
}

bool RotateTo::initWithDuration(float duration, float degrees) {
  ActionInterval::initWithDuration(duration);
  _end = degrees;
  return true;
}

RotateTo* RotateTo::clone() const { return RotateTo::create(getDuration(), _end); }
RotateTo* RotateTo::reverse() const {
  Action::reverse();
  return nullptr;
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _start = target->getRotation();
}

void RotateTo::update(float t) {
  // Uses _end itself at t = 1 so that rounding can't leave the node slightly off. The turn isn't
  // shortened: from 350 to 10 it goes back through 340 degrees.
  if (Node* target = getTarget()) target->setRotation(t == 1.0f ? _end : _start + (_end - _start) * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
  return createInitialised<RotateBy>(&RotateBy::initWithDuration, duration, degrees);
}

bool RotateBy::initWithDuration(float duration, float degrees) {
  ActionInterval::initWithDuration(duration);
  _delta = degrees;
  return true;
}

RotateBy* RotateBy::clone() const { return RotateBy::create(getDuration(), _delta); }
RotateBy* RotateBy::reverse() const { return RotateBy::create(getDuration(), -_delta); }

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _start = _previous = target->getRotation();
}

void RotateBy::update(float t) {
  Node* target = getTarget();
  if (!target) return;
  // Adds what others turned since the last step. If this action set 30 and the node is now at 40,
  // the start moves by 10 and the rest of the turn with it.
  _start += target->getRotation() - _previous;
  const float next = _start + _delta * t;
  target->setRotation(next);
  // Recorded after each step so that the action's own turn isn't counted as an outside one.
  _previous = next;
}

}  // namespace engine
