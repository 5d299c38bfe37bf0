#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/skeleton/SkeletonAnimationData.h"
#include "engine/skeleton/SkeletonEvent.h"

namespace engine {

// One animation playing, or queued to play, on a track of an AnimationState.
//
// A pointer to an entry stays valid while the entry is current or queued on its track; once it has
// ended (replaced, cleared, or followed by the entry queued after it) the state lets it go after the
// listeners have heard its end.
class TrackEntry {
 public:
  using Listener = std::function<void(TrackEntry&)>;
  using EventListener = std::function<void(TrackEntry&, const SkeletonEvent&)>;

  TrackEntry(const SkeletonAnimationData& animation, int track, bool loop) : _animation(&animation), _track(track), _loop(loop) {}
  TrackEntry(const TrackEntry&) = delete;
  TrackEntry& operator=(const TrackEntry&) = delete;

  const SkeletonAnimationData& getAnimation() const { return *_animation; }
  const std::string& getAnimationName() const { return _animation->name; }
  int getTrackIndex() const { return _track; }
  bool getLoop() const { return _loop; }
  void setLoop(bool loop) { _loop = loop; }
  // The animation's length in seconds.
  float getDuration() const { return _animation->duration; }

  // Seconds played since the entry started, its time scale applied (0 while queued or delayed).
  double getTrackTime() const { return _trackTime; }
  // Where in the animation it is: the track time wrapped into one loop, or held at the end once played.
  float getAnimationTime() const;
  // Queued: the previous entry's track time at which this one starts. Current: seconds still to wait.
  double getDelay() const { return _delay; }
  // Multiplies the time this entry advances; 1 by default; negative values count as 0.
  float getTimeScale() const { return _timeScale; }
  void setTimeScale(float scale) { _timeScale = scale > 0.0f ? scale : 0.0f; }
  // True once a non-looping entry has played to its end (it then holds its last pose) or a looping
  // one has completed a loop.
  bool isComplete() const { return _completed; }
  // The entry queued to follow this one, or null.
  TrackEntry* getNext() const { return _next.get(); }

  // Per-entry listeners, called before the state's own. Start: the entry became current. Complete: it
  // played to its end (each loop, at most once an update). End: it stopped being current.
  void setStartListener(Listener listener) { _onStart = std::move(listener); }
  void setCompleteListener(Listener listener) { _onComplete = std::move(listener); }
  void setEndListener(Listener listener) { _onEnd = std::move(listener); }
  void setEventListener(EventListener listener) { _onEvent = std::move(listener); }

 private:
  friend class AnimationState;

  const SkeletonAnimationData* _animation;
  int _track;
  bool _loop;
  bool _completed = false;
  float _timeScale = 1.0f;
  double _trackTime = 0.0;
  double _firedUntil = -1.0;  // track time up to which keys and completion were reported; -1: none yet
  double _delay = 0.0;
  std::shared_ptr<TrackEntry> _next;
  Listener _onStart, _onComplete, _onEnd;
  EventListener _onEvent;
};

}  // namespace engine
