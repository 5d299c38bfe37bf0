/*
 * Builds larger actions out of smaller ones by passing start, progress and stop on to retained
 * parts. In Sequence, Spawn and Repeat, update(t) and advanceTo(seconds) both end in advance(time,
 * finished), which turns elapsed seconds into each part's own progress. RepeatForever and Speed
 * override step instead and hand seconds to the inner action. startWithTarget has to come first,
 * as it sets the target and resets the run state. A part may run code that stops the composite, so
 * the loops that drive parts look at the target again after calling into one and leave when it is
 * null.
 */
#include "engine/time/ActionComposites.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/core/Create.h"

namespace engine {

namespace {

// Slack in seconds for time comparisons, so that rounding does not leave a part just short of its
// end.
constexpr double kEpsilon = ActionInterval::kTimeEpsilon;
// Bounds the work of one step when a tiny action repeats (a zero-length action repeated for ever
// would otherwise never return).
constexpr std::uint64_t kMaxRunsPerStep = 100000;

// Drops nulls, so later loops can use the parts unchecked, and takes one reference per entry: an
// action listed twice is retained twice, and releaseAll gives back both.
std::vector<FiniteTimeAction*> retainAll(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<FiniteTimeAction*> kept;
  kept.reserve(actions.size());
  for (FiniteTimeAction* action : actions) {
    if (!action) continue;
    action->retain();
    kept.push_back(action);
  }
  return kept;
}

void releaseAll(std::vector<FiniteTimeAction*>& actions) {
  for (FiniteTimeAction* action : actions) action->release();
  actions.clear();
}

// The copies are autoreleased; the create call they are passed to retains them.
std::vector<FiniteTimeAction*> cloneAll(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<FiniteTimeAction*> copies;
  copies.reserve(actions.size());
  for (const FiniteTimeAction* action : actions) copies.push_back(action->clone());
  return copies;
}

}  // namespace

// --- DelayTime ---

DelayTime* DelayTime::create(float duration) {
  return createInitialised<DelayTime>(&DelayTime::initWithDuration, duration);
}
DelayTime* DelayTime::clone() const { return DelayTime::create(getDuration()); }
// A wait is the same in both directions, so its reverse is a plain copy.
DelayTime* DelayTime::reverse() const { return DelayTime::create(getDuration()); }

// --- Sequence ---

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return createInitialised<Sequence>(&Sequence::initWithActions, actions);
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
  releaseAll(_actions);
  _actions = retainAll(actions);
  _starts.clear();
  double total = 0.0;
  for (const FiniteTimeAction* action : _actions) {
    // A part starts at the sum of the lengths before it: parts of 1, 0 and 2 seconds start at 0, 1
    // and 1, and the total is 3.
    _starts.push_back(total);
    total += action->getDuration();
  }
  _started.assign(_actions.size(), false);
  ActionInterval::initWithDuration(static_cast<float>(total));
  return true;
}

Sequence::~Sequence() { releaseAll(_actions); }

Sequence* Sequence::clone() const { return Sequence::create(cloneAll(_actions)); }

Sequence* Sequence::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  // Walks from the back, so (a, b) becomes (b reversed, a reversed). One part without a reverse
  // makes the whole result null.
  for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
    FiniteTimeAction* back = (*it)->reverse();
    if (!back) return nullptr;  // the part logged
    reversed.push_back(back);
  }
  return Sequence::create(reversed);
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _current = 0;
  _started.assign(_actions.size(), false);
}

void Sequence::stop() {
  // advance does not stop the parts it completes, so they may still hold their target and are
  // stopped here. Parts that were not reached, or have already lost their target, are skipped.
  for (std::size_t i = 0; i < _actions.size(); ++i)
    if (_started[i] && _actions[i]->getTarget()) _actions[i]->stop();
  ActionInterval::stop();
}

// The end is passed as a separate flag because t * duration can round to just below it, and
// because a sequence of length 0 has no time to measure.
void Sequence::update(float t) { advance(static_cast<double>(t) * getDuration(), t >= 1.0f); }

void Sequence::advanceTo(double elapsedSeconds) {
  advance(elapsedSeconds, elapsedSeconds >= getDuration() - kEpsilon);
}

void Sequence::advance(double time, bool finished) {
  const std::size_t count = _actions.size();
  if (count == 0 || !getTarget()) return;
  // _current == count means this run has completed; another call at the end must not replay the
  // last part.
  if (_current >= count) {
    if (finished) return;
    _current = count - 1;  // an ease brought the time back from beyond the end
  }
  // An ease may move time backwards: undo the parts after the new time.
  while (_current > 0 && time < _starts[_current] - kEpsilon) {
    // The part's started flag stays set, so when time moves forward again it continues without a
    // second startWithTarget.
    if (_started[_current]) _actions[_current]->update(0.0f);
    if (!getTarget()) return;
    --_current;
  }
  while (_current < count) {
    FiniteTimeAction* part = _actions[_current];
    if (!_started[_current]) {
      // Set before the call: if the start leads to stop(), that loop then sees this part as
      // started and can stop it.
      _started[_current] = true;
      part->startWithTarget(getTarget());
      if (!getTarget()) return;
    }
    const double start = _starts[_current];
    const double length = part->getDuration();
    const bool last = _current + 1 == count;
    // The last part ends on the flag alone, so it completes together with the sequence. Earlier
    // parts end on their own time, and the loop goes on to the next with what is left.
    const bool partDone = last ? finished : time >= start + length - kEpsilon;
    if (partDone) {
      part->update(1.0f);
      if (!getTarget()) return;  // a callback stopped the sequence
      ++_current;
      continue;
    }
    // Parts of 1 and 2 seconds at time 1.5: the first has completed and the second gets (1.5 - 1)
    // / 2 = 0.25. A zero length would divide by zero, so it gets 1.
    part->update(length > 0.0 ? static_cast<float>((time - start) / length) : 1.0f);
    return;
  }
}

// --- Spawn ---

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  return createInitialised<Spawn>(&Spawn::initWithActions, actions);
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
  releaseAll(_actions);
  _actions = retainAll(actions);
  float longest = 0.0f;
  for (const FiniteTimeAction* action : _actions) longest = std::max(longest, action->getDuration());
  _finished.assign(_actions.size(), false);
  ActionInterval::initWithDuration(longest);
  return true;
}

Spawn::~Spawn() { releaseAll(_actions); }

Spawn* Spawn::clone() const { return Spawn::create(cloneAll(_actions)); }

Spawn* Spawn::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  for (const FiniteTimeAction* action : _actions) {
    FiniteTimeAction* back = action->reverse();
    // A spawn missing one part would not be the opposite action, so a single failure gives null.
    if (!back) return nullptr;
    reversed.push_back(back);
  }
  return Spawn::create(reversed);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _finished.assign(_actions.size(), false);
  for (FiniteTimeAction* action : _actions) {
    action->startWithTarget(target);
    // Starting a part may have stopped this spawn; the remaining parts must then stay unstarted.
    if (!getTarget()) return;
  }
}

void Spawn::stop() {
  for (FiniteTimeAction* action : _actions)
    if (action->getTarget()) action->stop();
  ActionInterval::stop();
}

void Spawn::update(float t) { advance(static_cast<double>(t) * getDuration(), t >= 1.0f); }

void Spawn::advanceTo(double elapsedSeconds) {
  advance(elapsedSeconds, elapsedSeconds >= getDuration() - kEpsilon);
}

void Spawn::advance(double time, bool finished) {
  const double longest = getDuration();
  for (std::size_t i = 0; i < _actions.size(); ++i) {
    if (!getTarget()) return;
    FiniteTimeAction* part = _actions[i];
    const double length = part->getDuration();
    // Parts as long as the spawn wait for the finished flag, so they end exactly when it does.
    // With parts of 1 and 3 seconds at time 1.5, the first completes and the second gets 0.5.
    const bool shorter = length < longest - kEpsilon;
    if (finished || (shorter && time >= length - kEpsilon)) {
      // Completion is sent once, so an instant part does not act again on each later frame.
      if (!_finished[i]) {
        _finished[i] = true;
        part->update(1.0f);
      }
      continue;
    }
    // An ease can bring time back into a completed part; clearing the flag lets it complete again.
    _finished[i] = false;
    part->update(static_cast<float>(time / length));
  }
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, std::uint32_t times) {
  // initWithAction reads the action's duration, so null has to be turned away before it.
  if (!action) {
    logTagged(LogPriority::Error, "action", "Repeat: null action");
    return nullptr;
  }
  return createInitialised<Repeat>(&Repeat::initWithAction, action, times);
}

bool Repeat::initWithAction(FiniteTimeAction* action, std::uint32_t times) {
  assignRetained(_inner, action);
  _times = times;
  _run = 0;
  ActionInterval::initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
  return true;
}

Repeat::~Repeat() {
  if (_inner) _inner->release();
}

Repeat* Repeat::clone() const { return Repeat::create(_inner->clone(), _times); }

Repeat* Repeat::reverse() const {
  FiniteTimeAction* back = _inner->reverse();
  return back ? Repeat::create(back, _times) : nullptr;
}

// Counts runs instead of time: advance can reach its per-step limit with runs still owed, and the
// action has to stay alive to do them.
bool Repeat::isDone() const { return _run >= _times; }

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _run = 0;
  // With a count of 0 the inner action is left alone, and isDone is true from the start.
  if (_times > 0) _inner->startWithTarget(target);
}

void Repeat::stop() {
  if (_inner->getTarget()) _inner->stop();
  ActionInterval::stop();
}

void Repeat::update(float t) { advance(static_cast<double>(t) * getDuration(), t >= 1.0f); }

void Repeat::advanceTo(double elapsedSeconds) {
  advance(elapsedSeconds, elapsedSeconds >= getDuration() - kEpsilon);
}

void Repeat::advance(double time, bool finished) {
  if (_run >= _times || !getTarget()) return;
  const double length = _inner->getDuration();
  // At the end, or with a zero-length inner action, all the runs are due; otherwise only those
  // that fit into the elapsed time.
  std::uint64_t wanted = _times;
  if (!finished && length > 0.0) {
    // Inner length 0.5, 5 times, time 1.2: floor(2.4) = 2 runs are due, and the third is then
    // shown at (1.2 - 1.0) / 0.5 = 0.4.
    const double whole = std::floor((time + kEpsilon) / length);
    wanted = std::min<std::uint64_t>(_times, whole > 0.0 ? static_cast<std::uint64_t>(whole) : 0);
  }
  for (std::uint64_t runsNow = 0; _run < wanted && runsNow < kMaxRunsPerStep; ++runsNow) {
    _inner->update(1.0f);
    if (!getTarget()) return;
    // Counted before the restart below, so the test against _times leaves the inner action stopped
    // after the last run. Stopping and starting between runs makes each one read the node's state
    // afresh.
    ++_run;
    _inner->stop();
    if (_run < _times) {
      _inner->startWithTarget(getTarget());
      if (!getTarget()) return;
    }
  }
  // No partial run to show: all are complete, the per-step limit left some for a later step, or
  // there is no length to divide by.
  if (_run >= _times || _run < wanted || length <= 0.0) return;
  _inner->update(static_cast<float>((time - static_cast<double>(_run) * length) / length));
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(ActionInterval* action) {
  if (!action) {
    logTagged(LogPriority::Error, "action", "RepeatForever: null action");
    return nullptr;
  }
  return createInitialised<RepeatForever>(&RepeatForever::initWithAction, action);
}

bool RepeatForever::initWithAction(ActionInterval* action) {
  assignRetained(_inner, action);
  ActionInterval::initWithDuration(action->getDuration());
  return true;
}

RepeatForever::~RepeatForever() {
  if (_inner) _inner->release();
}

RepeatForever* RepeatForever::clone() const { return RepeatForever::create(_inner->clone()); }

RepeatForever* RepeatForever::reverse() const {
  ActionInterval* back = _inner->reverse();
  return back ? RepeatForever::create(back) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _inner->startWithTarget(target);
}

void RepeatForever::stop() {
  if (_inner->getTarget()) _inner->stop();
  ActionInterval::stop();
}

void RepeatForever::step(float dt) {
  double remaining = dt;
  for (std::uint64_t runs = 0; getTarget(); ++runs) {
    // With 0.25 seconds left in a 1-second run and a step of 0.6, this run gets 0.25 and the next
    // gets 0.35.
    const double left = static_cast<double>(_inner->getDuration()) - _inner->getElapsed();
    // At the run limit the inner action takes all the remaining time in one step, which ends the
    // loop.
    if (remaining < left - kEpsilon || runs >= kMaxRunsPerStep) {
      _inner->step(static_cast<float>(remaining));
      return;
    }
    // This run ends within the step; the rest of the time goes to the next run.
    _inner->step(static_cast<float>(std::max(0.0, left)));
    if (!getTarget()) return;
    // A run already past its end has a negative `left`; the inner clamp keeps that from adding
    // time to the step.
    remaining = std::max(0.0, remaining - std::max(0.0, left));
    _inner->stop();
    _inner->startWithTarget(getTarget());
    // A zero-length action runs once per step.
    if (_inner->getDuration() <= 0.0f) return;
  }
}

// --- Speed ---

Speed* Speed::create(ActionInterval* action, float speed) {
  if (!action) {
    logTagged(LogPriority::Error, "action", "Speed: null action");
    return nullptr;
  }
  return createInitialised<Speed>(&Speed::initWithAction, action, speed);
}

bool Speed::initWithAction(ActionInterval* action, float speed) {
  assignRetained(_inner, action);
  _speed = speed;
  return true;
}

Speed::~Speed() {
  if (_inner) _inner->release();
}

Speed* Speed::clone() const { return Speed::create(_inner->clone(), _speed); }

Speed* Speed::reverse() const {
  ActionInterval* back = _inner->reverse();
  return back ? Speed::create(back, _speed) : nullptr;
}

// Speed is a plain Action without a duration, so only the inner action knows when it ends.
bool Speed::isDone() const { return _inner->isDone(); }

void Speed::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  _inner->startWithTarget(target);
}

void Speed::stop() {
  if (_inner->getTarget()) _inner->stop();
  Action::stop();
}

void Speed::step(float dt) {
  // At speed 2 a step of 0.1 advances the inner action by 0.2, so 1 second of action takes half a
  // second. A new speed applies from the next step and leaves past progress alone.
  if (getTarget()) _inner->step(dt * _speed);
}

}  // namespace engine
