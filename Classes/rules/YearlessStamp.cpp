/*
 * Writes and reads a moment as five separate ints, using the current local time to supply what is
 * not stored.
 */
#include "rules/YearlessStamp.h"

#include <ctime>

#include "rules/SavedValues.h"
#include "engine/platform/Clock.h"
#include "engine/storage/UserDefault.h"

void saveYearlessStamp(const YearlessStampKeys& keys) {
  const std::tm now = engine::Clock::instance().localNow();
  engine::UserDefault& store = engine::UserDefault::getInstance();
  // Uses the store directly so that the five fields share one flush.
  store.setIntegerForKey(keys.month, now.tm_mon);
  store.setIntegerForKey(keys.day, now.tm_mday);
  store.setIntegerForKey(keys.hour, now.tm_hour);
  store.setIntegerForKey(keys.minute, now.tm_min);
  store.setIntegerForKey(keys.second, now.tm_sec);
  store.flush();
}

double secondsSinceYearlessStamp(const YearlessStampKeys& keys) {
  const engine::Clock& clock = engine::Clock::instance();
  const std::time_t now = clock.now();
  // Starting from the present fills in the year and the daylight-saving flag; the five stored
  // fields then replace their parts. A stamp of 4 May 23:59:30 read on 5 May at 00:02:30 gives 180
  // s.
  std::tm stamp = clock.localTime(now);
  stamp.tm_mon = savedInt(keys.month);
  stamp.tm_mday = savedInt(keys.day);
  stamp.tm_hour = savedInt(keys.hour);
  stamp.tm_min = savedInt(keys.minute);
  stamp.tm_sec = savedInt(keys.second);
  return engine::Clock::diffTime(now, clock.makeTime(stamp));
}
