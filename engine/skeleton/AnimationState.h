#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TrackEntry.h"

namespace engine {

class Skeleton;

// Plays a skeleton's animations on numbered tracks (0 to kMaxTracks - 1); higher tracks are applied
// over lower ones. No mixing: a new animation takes over in one step.
//
// Timing: update(dt) advances every current entry by dt times the state's and the entry's time scale
// (track time kept in double precision). A queued entry starts in the update in which the previous
// entry's track time reaches the queued entry's delay (with a 1e-6 s tolerance, so 60 steps of 1/60 s
// reach 1 s exactly), and takes the time left over in that update. Starting, completing and ending
// are reported in this order for a hand-over: complete (previous), end (previous), start (next).
//
// A non-looping entry that played to its end stays current, holding its last pose, until it is
// replaced, cleared or followed by a queued entry. Listeners may call back into the state: what they
// cause is reported after the report being delivered.
class AnimationState {
 public:
  static constexpr int kMaxTracks = 16;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data);
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;
  ~AnimationState();

  // Plays `name` on `track` at once, ending the current entry and dropping whatever was queued.
  // An unknown name or track logs one line, leaves the track as it was and gives null.
  TrackEntry* setAnimation(int track, std::string_view name, bool loop);
  // Queues `name` after the last entry of `track` (or plays it at once on an empty track, after
  // `delay` seconds). `delay` > 0: seconds of the previous entry's track time, from its start; <= 0:
  // the moment the previous entry completes (its end, or for a looping one the end of the loop it is
  // in). An unknown name or track logs one line, leaves the track as it was and gives null.
  TrackEntry* addAnimation(int track, std::string_view name, bool loop, float delay);
  // Ends the current entry of every track (or one track) and drops the queues. Slots the ended
  // animations keyed go back to their setup attachment and colour at the next apply; other slots keep
  // whatever they show.
  void clearTracks();
  void clearTrack(int track);
  // The current entry of `track`, or null.
  TrackEntry* getCurrent(int track) const;

  // Advances the tracks by `dt` seconds (negative or not-a-number counts as 0) and reports.
  void update(float dt);
  // Poses `skeleton` for the current entries: bones and draw order start from the setup pose, slots
  // keyed by entries that ended since the last apply go back to their setup values, then each track's
  // animation is applied in track order. Slots no animation keys are never touched.
  void apply(Skeleton& skeleton);

  // Multiplies every update's dt; 1 by default; negative values count as 0.
  float getTimeScale() const { return _timeScale; }
  void setTimeScale(float scale) { _timeScale = scale > 0.0f ? scale : 0.0f; }

  const SkeletonData& getData() const { return *_data; }

  // State-wide listeners, called after the entry's own (see TrackEntry).
  void setStartListener(TrackEntry::Listener listener) { _onStart = std::move(listener); }
  void setCompleteListener(TrackEntry::Listener listener) { _onComplete = std::move(listener); }
  void setEndListener(TrackEntry::Listener listener) { _onEnd = std::move(listener); }
  void setEventListener(TrackEntry::EventListener listener) { _onEvent = std::move(listener); }

 private:
  enum class Report { Start, Complete, End, Event };
  struct PendingReport {
    Report kind;
    std::shared_ptr<TrackEntry> entry;
    SkeletonEvent event;
  };

  const SkeletonAnimationData* findForPlay(int track, std::string_view name, const char* call) const;
  void setCurrent(int track, std::shared_ptr<TrackEntry> entry);
  void endEntry(const std::shared_ptr<TrackEntry>& entry);
  void advance(int track, double delta);
  void reportUntil(const std::shared_ptr<TrackEntry>& entry, double to);
  void reportEvents(const std::shared_ptr<TrackEntry>& entry, double after, double upTo);
  void queueReport(Report kind, const std::shared_ptr<TrackEntry>& entry, SkeletonEvent event = {});
  void deliverReports();

  std::shared_ptr<const SkeletonData> _data;
  std::vector<std::shared_ptr<TrackEntry>> _tracks;
  std::vector<const SkeletonAnimationData*> _pendingResets;
  std::vector<PendingReport> _reports;
  bool _delivering = false;
  float _timeScale = 1.0f;
  TrackEntry::Listener _onStart, _onComplete, _onEnd;
  TrackEntry::EventListener _onEvent;
};

}  // namespace engine
