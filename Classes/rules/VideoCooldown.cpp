/*
 * Runs the reward-video countdown from a stored stamp. Nothing ticks here: each call works out the
 * time left from the clock, and a call can also set the time-over flag or restart the countdown.
 */
#include "rules/VideoCooldown.h"

#include "rules/SavedValues.h"
#include "rules/YearlessStamp.h"

namespace {

constexpr YearlessStampKeys kStampKeys{"WatchVideoStore_TimerSavedMonth", "WatchVideoStore_TimerSavedMonthOfTheDay",
                                       "WatchVideoStore_TimerSavedHour", "WatchVideoStore_TimerSavedMin",
                                       "WatchVideoStore_TimerSavedSec"};
const char* const kTimeOverKey = "TimeOver_WatchVideoStore";

}  // namespace

void SetWatchVideoTime() { saveYearlessStamp(kStampKeys); }

float getWatchVideoTime() {
  const double elapsed = secondsSinceYearlessStamp(kStampKeys);

  if (elapsed >= kWatchVideoCooldownSeconds) saveBool(kTimeOverKey, true);
  const float left = static_cast<float>(kWatchVideoCooldownSeconds - elapsed);
  // At exactly 300 s the flag is set and 0 is returned without a restart; at 301 s `left` is -1
  // and the stamp is renewed. A stamp 60 s ahead gives 360, which the upper limit catches.
  if (left < 0.0f || left > kWatchVideoCooldownSeconds) {
    SetWatchVideoTime();
    return kWatchVideoCooldownSeconds;
  }
  return left;
}
