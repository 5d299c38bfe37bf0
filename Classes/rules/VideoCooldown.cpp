#include "rules/VideoCooldown.h"

#include <ctime>

#include "rules/SavedValues.h"
#include "engine/platform/Clock.h"
#include "engine/storage/UserDefault.h"

namespace {

const char* const kMonthKey = "WatchVideoStore_TimerSavedMonth";
const char* const kDayKey = "WatchVideoStore_TimerSavedMonthOfTheDay";
const char* const kHourKey = "WatchVideoStore_TimerSavedHour";
const char* const kMinuteKey = "WatchVideoStore_TimerSavedMin";
const char* const kSecondKey = "WatchVideoStore_TimerSavedSec";
const char* const kTimeOverKey = "TimeOver_WatchVideoStore";

}  // namespace

void SetWatchVideoTime() {
  const std::tm now = engine::Clock::instance().localNow();
  engine::UserDefault& store = engine::UserDefault::getInstance();
  store.setIntegerForKey(kMonthKey, now.tm_mon);
  store.setIntegerForKey(kDayKey, now.tm_mday);
  store.setIntegerForKey(kHourKey, now.tm_hour);
  store.setIntegerForKey(kMinuteKey, now.tm_min);
  store.setIntegerForKey(kSecondKey, now.tm_sec);
  store.flush();
}

float getWatchVideoTime() {
  const engine::Clock& clock = engine::Clock::instance();
  const std::time_t now = clock.now();
  // The stamp has no year: it is read in the current year with the current daylight-saving flag.
  std::tm stamp = clock.localTime(now);
  stamp.tm_mon = savedInt(kMonthKey);
  stamp.tm_mday = savedInt(kDayKey);
  stamp.tm_hour = savedInt(kHourKey);
  stamp.tm_min = savedInt(kMinuteKey);
  stamp.tm_sec = savedInt(kSecondKey);
  const double elapsed = engine::Clock::diffTime(now, clock.makeTime(stamp));

  if (elapsed >= kWatchVideoCooldownSeconds) saveBool(kTimeOverKey, true);
  const float left = static_cast<float>(kWatchVideoCooldownSeconds - elapsed);
  if (left < 0.0f || left > kWatchVideoCooldownSeconds) {
    SetWatchVideoTime();
    return kWatchVideoCooldownSeconds;
  }
  return left;
}
