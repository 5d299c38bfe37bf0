#include "rules/EnergyTimer.h"

#include <ctime>

#include "rules/Currency.h"
#include "rules/SavedValues.h"
#include "engine/platform/Clock.h"
#include "engine/storage/UserDefault.h"

namespace {

const char* const kMonthKey = "GlobalTimerSavedMonth";
const char* const kDayKey = "GlobalTimerSavedDay";
const char* const kHourKey = "GlobalTimerSavedHour";
const char* const kMinuteKey = "GlobalTimerSavedMin";
const char* const kSecondKey = "GlobalTimerSavedSec";
const char* const kPowerKey = "GamePower";

}  // namespace

void saveEnergyStamp() {
  const std::tm now = engine::Clock::instance().localNow();
  engine::UserDefault& store = engine::UserDefault::getInstance();
  store.setIntegerForKey(kMonthKey, now.tm_mon);
  store.setIntegerForKey(kDayKey, now.tm_mday);
  store.setIntegerForKey(kHourKey, now.tm_hour);
  store.setIntegerForKey(kMinuteKey, now.tm_min);
  store.setIntegerForKey(kSecondKey, now.tm_sec);
  store.flush();
}

float InitEnergyTimer() {
  if (getPower() >= kEnergyCap) return 0.0f;
  const engine::Clock& clock = engine::Clock::instance();
  const std::time_t now = clock.now();
  // Read in the current year with the current daylight-saving flag. A stamp never written reads as
  // day 0 of January, which mktime takes as 31 December of the year before: the first drop refills.
  std::tm stamp = clock.localTime(now);
  stamp.tm_mon = savedInt(kMonthKey);
  stamp.tm_mday = savedInt(kDayKey);
  stamp.tm_hour = savedInt(kHourKey);
  stamp.tm_min = savedInt(kMinuteKey);
  stamp.tm_sec = savedInt(kSecondKey);
  const double elapsed = engine::Clock::diffTime(now, clock.makeTime(stamp));

  const auto periods = static_cast<long long>(elapsed / kEnergyRefillPeriod);
  if (periods >= 1) {
    const long long gain = periods * kEnergyRefillGain;
    INCPower(gain > kEnergyCap ? kEnergyCap : static_cast<int>(gain));
    if (getPower() > kEnergyCap) saveInt(kPowerKey, kEnergyCap);
    saveEnergyStamp();
  }
  if (elapsed < 0.0 || elapsed > kEnergyRefillPeriod) {
    saveEnergyStamp();
    return static_cast<float>(kEnergyRefillPeriod);
  }
  return static_cast<float>(kEnergyRefillPeriod - elapsed);
}
