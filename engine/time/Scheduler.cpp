/*
 * Calls back once a frame for per-frame updates, sorted by priority, and then for interval timers
 * in the order they were scheduled. Both kinds live in vectors that own them, with maps beside
 * them for lookup by target, or by target and key; the paused flag is kept per target and shared
 * by both. Callbacks may schedule and unschedule while update walks the vectors: removal takes the
 * entry out of its map at once and marks it, and compact frees it after the walk. The scheduler
 * retains a target only while one of its callbacks runs.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace engine {

struct Scheduler::Timer {
  Ref* target = nullptr;
  std::string key;
  Callback callback;
  Callback pendingCallback;  // set when rescheduled while its callback runs
  double interval = 0.0;
  double delay = 0.0;
  double elapsed = 0.0;
  // Differs from `elapsed`, which carries over time beyond the due moment; this one restarts at 0
  // with each call and supplies the dt of the next.
  double sinceLastCall = 0.0;
  unsigned repeat = 0;
  std::uint64_t calls = 0;
  std::uint64_t scheduledInFrame = 0;
  bool inDelay = false;
  bool removed = false;
  bool firing = false;
};

struct Scheduler::UpdateEntry {
  Ref* target = nullptr;
  Callback callback;
  Callback pendingCallback;
  int priority = 0;
  std::uint64_t sequence = 0;
  std::uint64_t scheduledInFrame = 0;
  bool removed = false;
  bool firing = false;
};

std::size_t Scheduler::KeyHash::operator()(const std::pair<const Ref*, std::string>& k) const {
  return std::hash<const void*>()(k.first) ^ (std::hash<std::string>()(k.second) * 31u);
}

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// The flag counts only for a target not yet known. An existing state is kept, and it outlives the
// target's last timer until unscheduleAllForTarget or unscheduleAll drops it.
Scheduler::TargetState& Scheduler::stateFor(const Ref* target, bool pausedIfNew) {
  auto [it, inserted] = _targets.try_emplace(target);
  if (inserted) it->second.paused = pausedIfNew;
  return it->second;
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key) {
  if (!callback) return;
  stateFor(target, paused);
  const double newInterval = std::max(0.0f, interval);
  auto found = _timerIndex.find({target, key});
  if (found != _timerIndex.end()) {
    Timer& timer = *found->second;
    // Overwriting a callback while it executes would destroy its captures under it, so fireTimer
    // swaps the new one in after the call.
    if (timer.firing)
      timer.pendingCallback = std::move(callback);
    else
      timer.callback = std::move(callback);
    timer.interval = newInterval;
    timer.repeat = repeat;
    // The repeat count starts afresh, but `elapsed` is kept, so time already waited still counts
    // towards the next call.
    timer.calls = 0;
    if (timer.inDelay) timer.delay = std::max(0.0f, delay);
    return;
  }
  auto timer = std::make_unique<Timer>();
  timer->target = target;
  timer->key = key;
  timer->callback = std::move(callback);
  timer->interval = newInterval;
  timer->delay = std::max(0.0f, delay);
  timer->inDelay = delay > 0.0f;
  timer->repeat = repeat;
  timer->scheduledInFrame = _frame;
  _timerIndex.emplace(std::make_pair(static_cast<const Ref*>(target), key), timer.get());
  _timers.push_back(std::move(timer));
}

// Dropping the map entry at once makes isScheduled false and lets the same key be scheduled anew,
// even inside the timer's own callback. Outside an update compact frees the timer, so the
// reference is dead on return.
void Scheduler::removeTimer(Timer& timer) {
  if (timer.removed) return;
  timer.removed = true;
  _timerIndex.erase({timer.target, timer.key});
  _needsCompaction = true;
  if (!_updating) compact();
}

void Scheduler::unschedule(const std::string& key, const Ref* target) {
  auto found = _timerIndex.find({target, key});
  if (found != _timerIndex.end()) removeTimer(*found->second);
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
  return _timerIndex.count({target, key}) > 0;
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback callback) {
  if (!callback) return;
  stateFor(target, paused);
  auto found = _updateIndex.find(target);
  if (found != _updateIndex.end()) {
    UpdateEntry& entry = *found->second;
    if (entry.firing)
      entry.pendingCallback = std::move(callback);
    else
      entry.callback = std::move(callback);
    if (entry.priority != priority) {
      entry.priority = priority;
      // During an update the sort is left to compact, as reordering the vector under the index
      // loop could skip an entry or call it twice.
      if (!_updating)
        std::stable_sort(_updates.begin(), _updates.end(), [](const auto& l, const auto& r) {
          return l->priority != r->priority ? l->priority < r->priority : l->sequence < r->sequence;
        });
      else
        _needsCompaction = true;
    }
    return;
  }
  auto entry = std::make_unique<UpdateEntry>();
  entry->target = target;
  entry->callback = std::move(callback);
  entry->priority = priority;
  entry->sequence = ++_sequence;
  entry->scheduledInFrame = _frame;
  _updateIndex[target] = entry.get();
  // Inserting keeps the order during an update too: a new entry is skipped this frame anyway.
  auto at = std::upper_bound(_updates.begin(), _updates.end(), priority,
                             [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
  // During an update the entry goes to the end and compact sorts it into place, because an insert
  // in the middle would shift entries under the running loop. Otherwise `at` lies behind the
  // entries of equal priority, which keeps them in scheduling order.
  if (_updating) {
    _updates.push_back(std::move(entry));
    _needsCompaction = true;
  } else {
    _updates.insert(at, std::move(entry));
  }
}

void Scheduler::unscheduleUpdate(const Ref* target) {
  auto found = _updateIndex.find(target);
  if (found == _updateIndex.end()) return;
  found->second->removed = true;
  _updateIndex.erase(found);
  _needsCompaction = true;
  if (!_updating) compact();
}

bool Scheduler::isUpdateScheduled(const Ref* target) const { return _updateIndex.count(target) > 0; }

void Scheduler::unscheduleAllForTarget(const Ref* target) {
  for (auto& timer : _timers)
    if (timer->target == target && !timer->removed) {
      // Marked here instead of through removeTimer, whose compact could erase from _timers while
      // this loop walks it.
      timer->removed = true;
      _timerIndex.erase({timer->target, timer->key});
      _needsCompaction = true;
    }
  unscheduleUpdate(target);
  _targets.erase(target);
  if (!_updating) compact();
}

void Scheduler::unscheduleAll() {
  for (auto& timer : _timers) timer->removed = true;
  for (auto& entry : _updates) entry->removed = true;
  _timerIndex.clear();
  _updateIndex.clear();
  _targets.clear();
  _needsCompaction = true;
  if (!_updating) compact();
}

// Creates the state if needed, so a target paused before it schedules anything starts out paused
// whatever flag schedule gets.
void Scheduler::pauseTarget(const Ref* target) { stateFor(target, true).paused = true; }

void Scheduler::resumeTarget(const Ref* target) {
  auto it = _targets.find(target);
  if (it != _targets.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
  auto it = _targets.find(target);
  return it != _targets.end() && it->second.paused;
}

std::size_t Scheduler::getTimerCount() const { return _timerIndex.size(); }
std::size_t Scheduler::getUpdateCount() const { return _updateIndex.size(); }

void Scheduler::compact() {
  if (!_needsCompaction) return;
  _needsCompaction = false;
  // An entry whose callback is still on the stack is kept even if removed, since the caller writes
  // to it after the call.
  std::erase_if(_timers, [](const std::unique_ptr<Timer>& t) { return t->removed && !t->firing; });
  std::erase_if(_updates, [](const std::unique_ptr<UpdateEntry>& e) { return e->removed && !e->firing; });
  std::stable_sort(_updates.begin(), _updates.end(), [](const auto& l, const auto& r) {
    return l->priority != r->priority ? l->priority < r->priority : l->sequence < r->sequence;
  });
}

void Scheduler::fireTimer(Timer& timer, float dt) {
  timer.firing = true;
  if (timer.target) timer.target->retain();
  timer.callback(dt);
  timer.firing = false;
  if (timer.pendingCallback) {
    timer.callback = std::move(timer.pendingCallback);
    timer.pendingCallback = nullptr;
  }
  if (timer.target) timer.target->release();
}

void Scheduler::update(float dt) {
  ++_frame;
  _updating = true;
  const double step = dt;

  // Per-frame updates: entries scheduled this frame start next frame.
  const std::size_t updateCount = _updates.size();
  for (std::size_t i = 0; i < updateCount && i < _updates.size(); ++i) {
    UpdateEntry& entry = *_updates[i];
    if (entry.removed || entry.scheduledInFrame == _frame || isTargetPaused(entry.target)) continue;
    entry.firing = true;
    if (entry.target) entry.target->retain();
    entry.callback(dt);
    entry.firing = false;
    if (entry.pendingCallback) {
      entry.callback = std::move(entry.pendingCallback);
      entry.pendingCallback = nullptr;
    }
    if (entry.target) entry.target->release();
  }

  // Timers, in the order first scheduled; the list may grow while it runs.
  for (std::size_t i = 0; i < _timers.size(); ++i) {
    Timer* timer = _timers[i].get();
    if (timer->removed || timer->scheduledInFrame == _frame || isTargetPaused(timer->target)) continue;
    // Interval 0.1 and dt 0.25 on a fresh timer: the first call gets 0.25 and leaves 0.15, the
    // second gets 0.1 and leaves 0.05 for the next frame. Timers of a paused target do not get
    // here, so they collect no time.
    timer->elapsed += step;
    timer->sinceLastCall += step;
    for (int callsNow = 0; !timer->removed;) {
      // A delay of 1 with an interval of 0.5 calls at 1, 1.5, 2 and so on: the delay replaces the
      // first interval and is not added to it.
      const double due = timer->inDelay ? timer->delay : timer->interval;
      if (timer->elapsed < due - kTimeEpsilon) break;
      if (callsNow >= kMaxCallsPerFrame) {
        timer->elapsed = 0.0;  // drop the backlog
        break;
      }
      // Zero intervals fire once a frame: keep no backlog.
      timer->elapsed = due > 0.0 ? std::max(0.0, timer->elapsed - due) : 0.0;
      timer->inDelay = false;
      const float sinceLast = static_cast<float>(callsNow == 0 ? timer->sinceLastCall : due);
      timer->sinceLastCall = 0.0;
      ++callsNow;
      ++timer->calls;
      // `repeat` counts the calls after the first: with repeat 2 the third call is the last, as 3
      // > 2.
      const bool last = timer->repeat != kRepeatForever && timer->calls > timer->repeat;
      fireTimer(*timer, sinceLast);
      // The callback may have rescheduled this timer (more calls allowed now) or removed it.
      if (last && timer->calls > timer->repeat && timer->repeat != kRepeatForever) removeTimer(*timer);
      if (due <= 0.0) break;
      // `timer` stays valid: removed timers are only freed by compact, after the loop.
    }
  }

  _updating = false;
  compact();
}

}  // namespace engine
