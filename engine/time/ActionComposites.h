#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/time/ActionInterval.h"

namespace engine {

// Waits `duration` seconds (0: done in its first step).
class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  DelayTime* clone() const override;
  DelayTime* reverse() const override;
  void update(float t) override {}
};

// Runs actions one after another. Time left over when one ends carries into the next, so the
// sequence's length is the sum of its parts; zero-length parts at its head (and any run of them) all
// complete in the step that reaches them; each instant part (CallFunc ...) acts exactly once per run,
// in order. Each part starts (reads the node's state) when it is reached.
class Sequence : public ActionInterval {
 public:
  // `Sequence::create(a, b, c)`; null arguments are skipped, so a trailing `nullptr` is accepted.
  template <class... Actions>
  static Sequence* create(Actions... actions) {
    static_assert((std::is_convertible_v<Actions, FiniteTimeAction*> && ...), "sequence parts are actions");
    return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
  }
  // Null entries are skipped; an empty list gives an empty sequence of length 0.
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions) { return create(actions); }
  bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
  ~Sequence() override;

  Sequence* clone() const override;
  Sequence* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

  const std::vector<FiniteTimeAction*>& getActions() const { return _actions; }

 protected:
  void advanceTo(double elapsedSeconds) override;

 private:
  void advance(double time, bool finished);

  std::vector<FiniteTimeAction*> _actions;  // retained
  std::vector<double> _starts;              // each part's start, seconds
  std::vector<bool> _started;
  std::size_t _current = 0;                 // the part being run (== size: finished)
};

// Runs actions together; its length is the longest part's.
class Spawn : public ActionInterval {
 public:
  template <class... Actions>
  static Spawn* create(Actions... actions) {
    static_assert((std::is_convertible_v<Actions, FiniteTimeAction*> && ...), "spawn parts are actions");
    return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
  }
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions) { return create(actions); }
  bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
  ~Spawn() override;

  Spawn* clone() const override;
  Spawn* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 protected:
  void advanceTo(double elapsedSeconds) override;

 private:
  void advance(double time, bool finished);

  std::vector<FiniteTimeAction*> _actions;  // retained
  std::vector<bool> _finished;
};

// Runs `action` `times` times in a row (an unsigned 32-bit count: 0xFFFFFFFF is in effect for ever).
// Each run restarts the action from the node's state at that moment; left-over time carries.
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, std::uint32_t times);
  bool initWithAction(FiniteTimeAction* action, std::uint32_t times);
  ~Repeat() override;

  Repeat* clone() const override;
  Repeat* reverse() const override;
  bool isDone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

  FiniteTimeAction* getInnerAction() const { return _inner; }
  std::uint32_t getTimes() const { return _times; }

 protected:
  void advanceTo(double elapsedSeconds) override;

 private:
  void advance(double time, bool finished);

  FiniteTimeAction* _inner = nullptr;  // retained
  std::uint32_t _times = 0;
  std::uint64_t _run = 0;  // runs completed
};

// Runs `action` again and again, never done; left-over time carries into the next run. A
// zero-length action runs once per step.
class RepeatForever : public ActionInterval {
 public:
  static RepeatForever* create(ActionInterval* action);
  bool initWithAction(ActionInterval* action);
  ~RepeatForever() override;

  RepeatForever* clone() const override;
  RepeatForever* reverse() const override;
  bool isDone() const override { return false; }
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;

  ActionInterval* getInnerAction() const { return _inner; }

 private:
  ActionInterval* _inner = nullptr;  // retained
  double _runElapsed = 0.0;
};

// Runs `action` at `speed` times its pace (1 normal, 2 twice as fast, 0 stopped).
class Speed : public Action {
 public:
  static Speed* create(ActionInterval* action, float speed);
  bool initWithAction(ActionInterval* action, float speed);
  ~Speed() override;

  Speed* clone() const override;
  Speed* reverse() const override;
  bool isDone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;

  float getSpeed() const { return _speed; }
  void setSpeed(float speed) { _speed = speed; }
  ActionInterval* getInnerAction() const { return _inner; }

 private:
  ActionInterval* _inner = nullptr;  // retained
  float _speed = 1.0f;
};

}  // namespace engine
