/*
 * Moves a node along straight, jumping or curved paths. Each update works out the offset from the
 * start for the given progress and passes it to applyOffset, which places the node and remembers
 * where it put it. The relative actions do all the stepping. The absolute ones derive from them,
 * keep their destination separately and turn it into relative values at each start, so a restart
 * or a clone aims at the same point from wherever the node then is.
 */
#include "engine/time/ActionIntervalMoves.h"

#include <cmath>

#include "engine/core/Create.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// The change since the last step applied on top of wherever the node is now, so concurrent moves
// and positions set meanwhile add up.
void applyOffset(Node* target, Vec2& start, Vec2& previous, const Vec2& offset) {
  // Any difference from the remembered position was made by someone else and shifts the whole
  // path. With start 0, previous 10 and the node now at 15, start becomes 5, so an offset of 20
  // leads to 25.
  const Vec2 current = target->getPosition();
  start += current - previous;
  const Vec2 next = start + offset;
  target->setPosition(next);
  // Must hold what was just set, or the next step would take this action's own movement for an
  // outside change and count it twice.
  previous = next;
}

// The weight of p0 is left out because p0 is zero. At t = 0.5 the others weigh 0.375, 0.375 and
// 0.125, and at t = 1 the result is exactly p3.
Vec2 cubicBezier(const Vec2& p1, const Vec2& p2, const Vec2& p3, float t) {
  const float u = 1.0f - t;
  // p0 is the origin.
  return p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

}  // namespace

// --- MoveBy / MoveTo ---

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createInitialised<MoveBy>(&MoveBy::initWithDuration, duration, delta); }

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
  ActionInterval::initWithDuration(duration);
  _delta = delta;
  return true;
}

MoveBy* MoveBy::clone() const { return MoveBy::create(getDuration(), _delta); }
MoveBy* MoveBy::reverse() const { return MoveBy::create(getDuration(), -_delta); }

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Both begin at the same point, so the first update finds no outside change unless the node was
  // moved in between.
  _startPosition = _previousPosition = target->getPosition();
}

void MoveBy::update(float t) {
  if (Node* target = getTarget()) applyOffset(target, _startPosition, _previousPosition, _delta * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) { return createInitialised<MoveTo>(&MoveTo::initWithDuration, duration, position); }

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
  // The zero delta is a placeholder until startWithTarget knows where the node stands.
  MoveBy::initWithDuration(duration, Vec2::ZERO);
  _endPosition = position;
  return true;
}

// Copies the destination rather than the delta, which belongs to one particular start.
MoveTo* MoveTo::clone() const { return MoveTo::create(getDuration(), _endPosition); }
MoveTo* MoveTo::reverse() const {
  Action::reverse();
  return nullptr;
}

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  _delta = _endPosition - target->getPosition();
}

// --- JumpBy / JumpTo ---

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
  return createInitialised<JumpBy>(&JumpBy::initWithDuration, duration, delta, height, jumps);
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, int jumps) {
  ActionInterval::initWithDuration(duration);
  _delta = delta;
  _height = height;
  // With no jumps the action is a plain straight move.
  _jumps = jumps < 0 ? 0 : jumps;
  return true;
}

JumpBy* JumpBy::clone() const { return JumpBy::create(getDuration(), _delta, _height, _jumps); }
// The height keeps its sign, so the way back arcs to the same side as the way out.
JumpBy* JumpBy::reverse() const { return JumpBy::create(getDuration(), -_delta, _height, _jumps); }

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _startPosition = _previousPosition = target->getPosition();
}

void JumpBy::update(float t) {
  Node* target = getTarget();
  if (!target) return;
  float arc = 0.0f;
  // Outside this range the arc is zero, so the jump ends on the straight path and overshooting
  // eases don't add further arcs.
  if (_jumps > 0 && t > 0.0f && t < 1.0f) {
    // The fraction of the current jump. With 2 jumps, t = 0.25 gives a phase of 0.5, where 4 * 0.5
    // * 0.5 = 1 puts the node at full height; t = 0.5 gives 0, a landing.
    const float phase = std::fmod(t * static_cast<float>(_jumps), 1.0f);
    arc = _height * 4.0f * phase * (1.0f - phase);
  }
  applyOffset(target, _startPosition, _previousPosition, Vec2(_delta.x * t, _delta.y * t + arc));
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
  return createInitialised<JumpTo>(&JumpTo::initWithDuration, duration, position, height, jumps);
}

bool JumpTo::initWithDuration(float duration, const Vec2& position, float height, int jumps) {
  JumpBy::initWithDuration(duration, Vec2::ZERO, height, jumps);
  _endPosition = position;
  return true;
}

JumpTo* JumpTo::clone() const { return JumpTo::create(getDuration(), _endPosition, _height, _jumps); }
JumpTo* JumpTo::reverse() const {
  Action::reverse();
  return nullptr;
}

void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  // Follows the base start, and replaces the zero or the delta left from an earlier run.
  _delta = _endPosition - target->getPosition();
}

// --- BezierBy / BezierTo ---

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
  return createInitialised<BezierBy>(&BezierBy::initWithDuration, duration, config);
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
  ActionInterval::initWithDuration(duration);
  _config = config;
  return true;
}

BezierBy* BezierBy::clone() const { return BezierBy::create(getDuration(), _config); }

BezierBy* BezierBy::reverse() const {
  // Back along the same curve: the end becomes the origin.
  BezierConfig back;
  // The control points swap places and are measured from the old end. With points (2, 5) and (8,
  // 5) and end (10, 0), the way back has (-2, 5), (-8, 5) and (-10, 0).
  back.controlPoint_1 = _config.controlPoint_2 - _config.endPosition;
  back.controlPoint_2 = _config.controlPoint_1 - _config.endPosition;
  back.endPosition = -_config.endPosition;
  return BezierBy::create(getDuration(), back);
}

void BezierBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _startPosition = _previousPosition = target->getPosition();
}

void BezierBy::update(float t) {
  if (Node* target = getTarget())
    applyOffset(target, _startPosition, _previousPosition,
                cubicBezier(_config.controlPoint_1, _config.controlPoint_2, _config.endPosition, t));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
  return createInitialised<BezierTo>(&BezierTo::initWithDuration, duration, config);
}

bool BezierTo::initWithDuration(float duration, const BezierConfig& config) {
  BezierBy::initWithDuration(duration, config);
  // Kept apart because each start overwrites _config with relative points; a restart or clone
  // needs the untouched originals.
  _absolute = config;
  return true;
}

BezierTo* BezierTo::clone() const { return BezierTo::create(getDuration(), _absolute); }
BezierTo* BezierTo::reverse() const {
  Action::reverse();
  return nullptr;
}

void BezierTo::startWithTarget(Node* target) {
  BezierBy::startWithTarget(target);
  const Vec2 origin = target->getPosition();
  // The inherited update expects points relative to the start, so the node's position is taken off
  // all three.
  _config.controlPoint_1 = _absolute.controlPoint_1 - origin;
  _config.controlPoint_2 = _absolute.controlPoint_2 - origin;
  _config.endPosition = _absolute.endPosition - origin;
}

}  // namespace engine
