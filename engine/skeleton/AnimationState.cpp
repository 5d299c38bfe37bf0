/*
 * Keeps a current entry per track with a chain of queued ones behind it, moves their clocks
 * forward and poses a skeleton from them. Changes to the tracks only queue reports; deliverReports
 * calls the listeners afterwards, when the track being changed is consistent again. An entry that
 * ends leaves its animation in _pendingResets, and the next apply uses that list to restore slots
 * before posing. A frame therefore calls update first and apply second.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonTime.h"

namespace engine {

namespace {
constexpr const char* kLogTag = "skeleton";
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
  // Null becomes empty data, so the rest of the class can use _data without a check.
  if (!_data) _data = std::make_shared<SkeletonData>();
}

AnimationState::~AnimationState() = default;

// Both play calls pass through here before they touch a track, so setCurrent can rely on a track
// number in range and a failed call changes nothing.
const SkeletonAnimationData* AnimationState::findForPlay(int track, std::string_view name, const char* call) const {
  if (track < 0 || track >= kMaxTracks) {
    logTagged(LogPriority::Warn, kLogTag, "%s: track %d is not 0..%d; nothing plays", call, track, kMaxTracks - 1);
    return nullptr;
  }
  const SkeletonAnimationData* animation = _data->findAnimation(name);
  if (!animation) {
    // A string_view need not end in a zero byte, so its length is passed with the pointer.
    logTagged(LogPriority::Warn, kLogTag, "%s: no animation \"%.*s\"; track %d left as it was", call,
              static_cast<int>(name.size()), name.data(), track);
  }
  return animation;
}

TrackEntry* AnimationState::setAnimation(int track, std::string_view name, bool loop) {
  const SkeletonAnimationData* animation = findForPlay(track, name, "setAnimation");
  if (!animation) return nullptr;
  auto entry = std::make_shared<TrackEntry>(*animation, track, loop);
  setCurrent(track, entry);
  deliverReports();
  return entry.get();
}

TrackEntry* AnimationState::addAnimation(int track, std::string_view name, bool loop, float delay) {
  const SkeletonAnimationData* animation = findForPlay(track, name, "addAnimation");
  if (!animation) return nullptr;
  auto entry = std::make_shared<TrackEntry>(*animation, track, loop);
  TrackEntry* last = getCurrent(track);
  if (!last) {
    // On an empty track _delay is a wait that advance counts down, not a point on a previous
    // entry's clock. Negative and NaN values become 0.
    entry->_delay = delay > 0.0f ? delay : 0.0;
    setCurrent(track, entry);
    deliverReports();
    return entry.get();
  }
  while (last->_next) last = last->_next.get();
  double start = delay;
  // Written as a negation so that NaN also takes this branch.
  if (!(delay > 0.0f)) {
    const double duration = last->getDuration();
    if (duration <= 0.0) {
      start = last->_trackTime;
    } else if (last->_loop) {
      // Finds the end of the loop in progress: with duration 2 and track time 5, floor(2.5) is 2
      // and the start is 2 * 3 = 6. At exactly 4 a new loop has begun, so the result is again 6.
      start = duration * (1.0 + std::floor((last->_trackTime + kSkeletonTimeEpsilon) / duration));
    } else {
      // An entry that is already holding its last pose hands over at its present time: duration 1
      // and track time 3 give 3, not 1.
      start = std::max(duration, last->_trackTime);
    }
  }
  entry->_delay = start;
  last->_next = entry;
  return entry.get();
}

void AnimationState::clearTracks() {
  // The size is read on every pass because clearTrack runs listeners, which may add tracks.
  for (int track = 0; track < static_cast<int>(_tracks.size()); ++track) clearTrack(track);
}

void AnimationState::clearTrack(int track) {
  if (track < 0 || track >= static_cast<int>(_tracks.size()) || !_tracks[static_cast<std::size_t>(track)]) return;
  // Emptying the slot first lets an End listener find the track free and start something new on
  // it.
  std::shared_ptr<TrackEntry> current = std::move(_tracks[static_cast<std::size_t>(track)]);
  current->_next.reset();
  endEntry(current);
  deliverReports();
}

TrackEntry* AnimationState::getCurrent(int track) const {
  if (track < 0 || track >= static_cast<int>(_tracks.size())) return nullptr;
  return _tracks[static_cast<std::size_t>(track)].get();
}

void AnimationState::setCurrent(int track, std::shared_ptr<TrackEntry> entry) {
  if (_tracks.size() <= static_cast<std::size_t>(track)) _tracks.resize(static_cast<std::size_t>(track) + 1);
  std::shared_ptr<TrackEntry>& slot = _tracks[static_cast<std::size_t>(track)];
  if (slot) {
    std::shared_ptr<TrackEntry> previous = std::move(slot);
    // Queued entries are dropped without reports, as they never started.
    previous->_next.reset();
    endEntry(previous);
  }
  slot = entry;
  queueReport(Report::Start, entry);
}

void AnimationState::endEntry(const std::shared_ptr<TrackEntry>& entry) {
  const SkeletonAnimationData* animation = &entry->getAnimation();
  // An animation is listed once however many of its entries end between two applies.
  if (std::find(_pendingResets.begin(), _pendingResets.end(), animation) == _pendingResets.end()) {
    _pendingResets.push_back(animation);
  }
  queueReport(Report::End, entry);
}

void AnimationState::update(float dt) {
  const double delta = dt > 0.0f ? static_cast<double>(dt) * _timeScale : 0.0;
  for (int track = 0; track < static_cast<int>(_tracks.size()); ++track) {
    if (_tracks[static_cast<std::size_t>(track)]) advance(track, delta);
  }
  deliverReports();
}

void AnimationState::advance(int track, double delta) {
  // This copy keeps the entry alive when its slot is overwritten below.
  std::shared_ptr<TrackEntry> entry = _tracks[static_cast<std::size_t>(track)];
  if (entry->_delay > 0.0) {
    entry->_delay -= delta;
    if (entry->_delay > kSkeletonTimeEpsilon) return;
    // Time beyond the wait goes into playing: a delay of 0.5 and a delta of 0.7 leave 0.2.
    delta = std::max(0.0, -entry->_delay);
    entry->_delay = 0.0;
  }
  double to = entry->_trackTime + delta * entry->_timeScale;
  // Hand over to every queued entry whose start this update reaches; a short one may pass on again.
  while (entry->_next && to + kSkeletonTimeEpsilon >= entry->_next->_delay) {
    std::shared_ptr<TrackEntry> next = entry->_next;
    const double switchAt = next->_delay;
    // Reporting up to the switch first puts a Complete ahead of the End and Start queued below.
    // The max stops the clock from running backwards when the start time has already passed.
    reportUntil(entry, std::max(entry->_trackTime, switchAt));
    // Converts the excess track time back to unscaled time for the next entry. At time scale 2,
    // reaching 1.3 with a switch at 1.0 leaves 0.3 / 2 = 0.15. A scale of 0 leaves nothing and
    // avoids the division.
    const double leftover = entry->_timeScale > 0.0f ? std::max(0.0, to - switchAt) / entry->_timeScale : 0.0;
    entry->_next.reset();
    _tracks[static_cast<std::size_t>(track)] = next;
    endEntry(entry);
    // While queued, this was a start time on the previous entry's clock; left in place, it would
    // now be taken for a wait.
    next->_delay = 0.0;
    queueReport(Report::Start, next);
    entry = next;
    to = leftover * entry->_timeScale;
  }
  reportUntil(entry, to);
}

void AnimationState::reportUntil(const std::shared_ptr<TrackEntry>& entry, double to) {
  const double from = entry->_firedUntil;
  entry->_trackTime = std::max(entry->_trackTime, to);
  // A negative _firedUntil means nothing has been reported yet. Otherwise a time already covered
  // is skipped, so no event fires twice.
  if (from >= 0.0 && to <= from) return;
  entry->_firedUntil = to;
  const double duration = entry->getDuration();
  if (!entry->_loop || duration <= 0.0) {
    reportEvents(entry, from < 0.0 ? -1.0 : std::min(from, duration), std::min(to, duration));
    if (!entry->_completed && to + kSkeletonTimeEpsilon >= duration) {
      entry->_completed = true;
      queueReport(Report::Complete, entry);
    }
    return;
  }
  // With duration 1, going from 0.8 to 2.3 gives cycles 0 and 2 and times 0.8 and 0.3: events
  // after 0.8 up to 1, one Complete, then events from 0 to 0.3. The tolerance counts a time just
  // short of a boundary as past it, and the max keeps the remainder from going negative.
  const double fromCycle = from < 0.0 ? 0.0 : std::floor((from + kSkeletonTimeEpsilon) / duration);
  const double fromTime = from < 0.0 ? -1.0 : std::max(0.0, from - fromCycle * duration);
  const double toCycle = std::floor((to + kSkeletonTimeEpsilon) / duration);
  const double toTime = std::max(0.0, to - toCycle * duration);
  if (toCycle <= fromCycle) {
    reportEvents(entry, fromTime, toTime);
    return;
  }
  // A loop ended: the rest of this loop, the completion, then the start of the loop now playing.
  // Loops skipped whole by a long update are not reported one by one.
  reportEvents(entry, fromTime, duration);
  entry->_completed = true;
  queueReport(Report::Complete, entry);
  reportEvents(entry, -1.0, toTime);
}

void AnimationState::reportEvents(const std::shared_ptr<TrackEntry>& entry, double after, double upTo) {
  for (const SkeletonAnimationData::EventKey& key : entry->getAnimation().events) {
    // The range excludes after and includes upTo, so adjoining ranges never share a key. Passing
    // -1 as after lets a key at time 0 fire.
    if (key.time <= after || key.time > upTo) continue;
    if (key.event < 0 || static_cast<std::size_t>(key.event) >= _data->events.size()) continue;
    SkeletonEvent event;
    event.data = &_data->events[static_cast<std::size_t>(key.event)];
    event.time = key.time;
    event.intValue = key.intValue;
    event.floatValue = key.floatValue;
    event.stringValue = key.stringValue;
    queueReport(Report::Event, entry, std::move(event));
  }
}

void AnimationState::queueReport(Report kind, const std::shared_ptr<TrackEntry>& entry, SkeletonEvent event) {
  _reports.push_back({kind, entry, std::move(event)});
}

void AnimationState::deliverReports() {
  if (_delivering) return;  // the outer delivery reaches what a listener caused
  _delivering = true;
  // Indexed, with the size read on each pass, so reports queued by listeners are delivered in this
  // same loop.
  for (std::size_t i = 0; i < _reports.size(); ++i) {
    PendingReport report = _reports[i];  // a listener may queue more and move the list
    TrackEntry& entry = *report.entry;
    switch (report.kind) {
      case Report::Start:
        if (entry._onStart) entry._onStart(entry);
        if (_onStart) _onStart(entry);
        break;
      case Report::Complete:
        if (entry._onComplete) entry._onComplete(entry);
        if (_onComplete) _onComplete(entry);
        break;
      case Report::End:
        if (entry._onEnd) entry._onEnd(entry);
        if (_onEnd) _onEnd(entry);
        break;
      case Report::Event:
        if (entry._onEvent) entry._onEvent(entry, report.event);
        if (_onEvent) _onEvent(entry, report.event);
        break;
    }
  }
  _reports.clear();
  _delivering = false;
}

void AnimationState::apply(Skeleton& skeleton) {
  skeleton.setBonesToSetupPose();
  skeleton.setDrawOrderToSetupPose();
  // Resets come before the tracks are applied, so a slot that a running animation still keys gets
  // its value back below.
  for (const SkeletonAnimationData* animation : _pendingResets) animation->resetKeyedSlots(skeleton);
  _pendingResets.clear();
  for (const auto& entry : _tracks) {
    // An entry still waiting out its delay does not pose the skeleton.
    if (!entry || entry->_delay > 0.0) continue;
    entry->getAnimation().apply(skeleton, entry->getAnimationTime());
  }
}

}  // namespace engine
