#pragma once
#include "engine/time/ActionInterval.h"

namespace engine {

class ProgressTimer;

// Moves a progress timer's percentage linearly from `from` to `to` (0..100; the timer clamps).
// Run on a node that is not a ProgressTimer it waits out its duration and changes nothing (one log line).
class ProgressFromTo : public ActionInterval {
 public:
  static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
  [[nodiscard]] bool initWithDuration(float duration, float fromPercentage, float toPercentage);

  ProgressFromTo* clone() const override;
  // From `to` back to `from`.
  ProgressFromTo* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float _from = 0.0f;
  float _to = 100.0f;
  ProgressTimer* _timer = nullptr;  // the target when it is a timer (not retained: it runs us)
};

// From the timer's percentage when the action starts to `to`.
class ProgressTo : public ProgressFromTo {
 public:
  static ProgressTo* create(float duration, float toPercentage);
  [[nodiscard]] bool initWithDuration(float duration, float toPercentage);

  ProgressTo* clone() const override;
  // No reverse: the start is only known when it runs (logs and gives null).
  ProgressTo* reverse() const override;
  void startWithTarget(Node* target) override;
};

}  // namespace engine
