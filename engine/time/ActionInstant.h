#pragma once
#include "engine/time/Action.h"

namespace engine {

// A zero-length action: it acts once, in the step (or update) that reaches it, then is done.
// Writing one: override `perform()` (the target is set), `clone` and, if natural, `reverse`.
class ActionInstant : public FiniteTimeAction {
 public:
  bool isDone() const override { return _performed; }
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  // Performs once per start, whatever `t` (a composite may pass several updates).
  void update(float t) override;
  ActionInstant* clone() const override = 0;
  ActionInstant* reverse() const override;

 protected:
  ActionInstant() = default;
  virtual void perform() = 0;

 private:
  bool _performed = false;
};

}  // namespace engine
