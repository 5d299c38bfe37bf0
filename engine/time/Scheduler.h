#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

// Per-frame updates and timers, advanced once a frame by the director (after the actions).
//
// Order within a frame: every per-frame update, by priority (lower first; equal priorities in the
// order they were scheduled), then every timer in the order it was first scheduled.
//
// Timers (elapsed time in double precision, compared with kTimeEpsilon):
// - interval i > 0 and no delay: first call i seconds after scheduling, then every i;
// - a delay d > 0: first call after d, then every i;
// - interval 0: once a frame;
// - repeat r: r + 1 calls in all (kRepeatForever: for ever), then the timer is removed;
// - nothing scheduled during frame N is called in frame N (its time starts with frame N + 1), so a
//   wait of d seconds started in frame N ends in frame N + round(d / step);
// - when a frame's time covers several intervals, the timer is called once per whole interval, at
//   most kMaxCallsPerFrame times (the rest of the time is dropped);
// - the callback receives the seconds since its previous call (for a catch-up call, the interval);
// - scheduling a key its target already has keeps that one timer, its place in the order and its
//   elapsed time, and takes the new callback, interval, repeat count and delay (a pending delay
//   counts from the first scheduling);
// - unscheduling (any timer, itself included) inside a callback is safe: a removed timer is never
//   called again, not even later in the same frame.
// Paused targets keep their elapsed time and are not advanced. A target is held (retained) while one
// of its callbacks runs. Targets are not retained otherwise: a Node unschedules itself when destroyed.
class Scheduler {
 public:
  static constexpr unsigned kRepeatForever = 0xFFFFFFFFu;
  static constexpr double kTimeEpsilon = 1e-5;
  static constexpr int kMaxCallsPerFrame = 16;

  using Callback = std::function<void(float)>;

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // A timer of `target` named `key` (see the rules above). `paused` starts it paused unless the
  // target already has a pause state, which wins.
  void schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay, bool paused,
                const std::string& key);
  void schedule(Callback callback, Ref* target, float interval, bool paused, const std::string& key) {
    schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, paused, key);
  }
  void unschedule(const std::string& key, const Ref* target);
  bool isScheduled(const std::string& key, const Ref* target) const;

  // The target's per-frame update, called every frame with dt. Scheduling it again changes only the
  // priority (and callback).
  void scheduleUpdate(Ref* target, int priority, bool paused, Callback callback);
  void unscheduleUpdate(const Ref* target);
  bool isUpdateScheduled(const Ref* target) const;

  // Every timer and the per-frame update of the target.
  void unscheduleAllForTarget(const Ref* target);
  void unscheduleAll();

  void pauseTarget(const Ref* target);
  void resumeTarget(const Ref* target);
  bool isTargetPaused(const Ref* target) const;

  // Advances by `dt` seconds (the director calls it once a frame).
  void update(float dt);

  // Timers and updates currently held (removed ones excluded).
  std::size_t getTimerCount() const;
  std::size_t getUpdateCount() const;

 private:
  struct Timer;
  struct UpdateEntry;
  struct TargetState {
    bool paused = false;
  };
  struct KeyHash {
    std::size_t operator()(const std::pair<const Ref*, std::string>& k) const;
  };

  void fireTimer(Timer& timer, float dt);
  void removeTimer(Timer& timer);
  void compact();
  TargetState& stateFor(const Ref* target, bool pausedIfNew);

  std::vector<std::unique_ptr<Timer>> _timers;  // in the order first scheduled
  std::unordered_map<std::pair<const Ref*, std::string>, Timer*, KeyHash> _timerIndex;
  std::vector<std::unique_ptr<UpdateEntry>> _updates;  // sorted: priority, then order scheduled
  std::unordered_map<const Ref*, UpdateEntry*> _updateIndex;
  std::unordered_map<const Ref*, TargetState> _targets;
  std::uint64_t _frame = 0;        // frames begun
  std::uint64_t _sequence = 0;     // order of scheduling
  bool _updating = false;
  bool _needsCompaction = false;
};

}  // namespace engine
