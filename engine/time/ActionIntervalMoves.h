#pragma once
#include "engine/core/Vec2.h"
#include "engine/time/ActionInterval.h"

namespace engine {

// Moves apply each step's change to the node's position as it is at that step, so two moves running
// on one node add their deltas, and a position set while a move runs shifts the rest of the move
// (a walk may start its next move while the last one still runs).

// Moves by `delta` (design units) over `duration` seconds.
class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  bool initWithDuration(float duration, const Vec2& delta);

  MoveBy* clone() const override;
  MoveBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 _delta;
  Vec2 _startPosition;
  Vec2 _previousPosition;
};

// Moves to `position`: the delta is taken from the node's position when the move starts.
class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  bool initWithDuration(float duration, const Vec2& position);

  MoveTo* clone() const override;
  // No natural reverse: logs and gives null.
  MoveTo* reverse() const override;
  void startWithTarget(Node* target) override;

 private:
  Vec2 _endPosition;
};

// Jumps `jumps` times (parabolic arcs of `height` design units) while moving by `delta`.
class JumpBy : public ActionInterval {
 public:
  static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
  bool initWithDuration(float duration, const Vec2& delta, float height, int jumps);

  JumpBy* clone() const override;
  JumpBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 _delta;
  float _height = 0.0f;
  int _jumps = 0;
  Vec2 _startPosition;
  Vec2 _previousPosition;
};

// Jumps to `position` (the delta is taken when the jump starts).
class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
  bool initWithDuration(float duration, const Vec2& position, float height, int jumps);

  JumpTo* clone() const override;
  JumpTo* reverse() const override;
  void startWithTarget(Node* target) override;

 private:
  Vec2 _endPosition;
};

// A cubic Bézier curve's control points and end.
struct BezierConfig {
  Vec2 endPosition;
  Vec2 controlPoint_1;
  Vec2 controlPoint_2;
};

// Follows a cubic Bézier from the node's position; the points are relative to that position.
class BezierBy : public ActionInterval {
 public:
  static BezierBy* create(float duration, const BezierConfig& config);
  bool initWithDuration(float duration, const BezierConfig& config);

  BezierBy* clone() const override;
  BezierBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  BezierConfig _config;
  Vec2 _startPosition;
  Vec2 _previousPosition;
};

// Follows a cubic Bézier whose points are absolute (in the parent's space).
class BezierTo : public BezierBy {
 public:
  static BezierTo* create(float duration, const BezierConfig& config);
  bool initWithDuration(float duration, const BezierConfig& config);

  BezierTo* clone() const override;
  BezierTo* reverse() const override;
  void startWithTarget(Node* target) override;

 private:
  BezierConfig _absolute;
};

}  // namespace engine
