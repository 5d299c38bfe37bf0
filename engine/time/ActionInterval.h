#pragma once
#include "engine/time/Action.h"

namespace engine {

// An action that runs for a duration, stepping its progress t = elapsed / duration.
//
// Timing: elapsed time is kept in double precision. The action is done once elapsed reaches the
// duration less kTimeEpsilon, so a duration d started in frame N ends in frame N + round(d / step);
// its last update is exactly t = 1. A zero duration is done in its first step (t = 1).
//
// Writing one: override `update(float t)` (and `startWithTarget` to read the node's starting state;
// call the base first), `clone` and, if natural, `reverse`.
class ActionInterval : public FiniteTimeAction {
 public:
  // Seconds of slack when comparing elapsed time with a duration.
  static constexpr double kTimeEpsilon = 1e-5;

  bool isDone() const override;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  ActionInterval* clone() const override = 0;
  ActionInterval* reverse() const override;

  // Seconds since the start (double precision).
  double getElapsed() const { return _elapsed; }

 protected:
  ActionInterval() = default;
  // Sets the duration; negative values become 0.
  bool initWithDuration(float seconds);
  // Moves to `elapsedSeconds` since the start. The default calls `update` with the progress (1 once
  // done); composites override it to work in seconds so long runs keep their precision.
  virtual void advanceTo(double elapsedSeconds);

 private:
  double _elapsed = 0.0;
};

}  // namespace engine
