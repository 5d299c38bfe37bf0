#pragma once
#include "engine/core/Ref.h"

namespace engine {

class Node;

// Something a node runs over time (see ActionManager for when steps happen).
//
// The life of an action run by a node: the manager calls `startWithTarget(node)` just before the
// first step (in the frame after `runAction`, so the action reads the node's state as it is when it
// begins), then `step(dt)` once per frame, and `stop()` when it is done or removed. Composite actions
// (sequences, repeats, eases) drive their parts through `startWithTarget`, `update(t)` and `stop`.
// After `stop` the target is null and the action does nothing more.
class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  // A fresh copy with the same settings and no target (autoreleased).
  virtual Action* clone() const = 0;
  // The opposite action (autoreleased), or null with one log line when there is none.
  virtual Action* reverse() const;

  virtual bool isDone() const;
  virtual void startWithTarget(Node* target);
  virtual void stop();
  // Advances by `dt` seconds.
  virtual void step(float dt);
  // Applies progress `t`: 0 at the start, 1 at the end (eases may pass values outside 0..1).
  virtual void update(float t);

  Node* getTarget() const { return _target; }
  // The node the action was run on (kept after stop).
  Node* getOriginalTarget() const { return _originalTarget; }
  void setTarget(Node* target) { _target = target; }
  void setOriginalTarget(Node* target) { _originalTarget = target; }
  int getTag() const { return _tag; }
  void setTag(int tag) { _tag = tag; }

 protected:
  Action() = default;

 private:
  Node* _target = nullptr;
  Node* _originalTarget = nullptr;
  int _tag = kInvalidTag;
};

// An action of known length.
class FiniteTimeAction : public Action {
 public:
  // Seconds.
  float getDuration() const { return _duration; }
  void setDuration(float seconds) { _duration = seconds; }

  FiniteTimeAction* clone() const override = 0;
  FiniteTimeAction* reverse() const override;

 protected:
  FiniteTimeAction() = default;

 private:
  float _duration = 0.0f;
};

}  // namespace engine
