/*
 * Answers the time from one of two sources, a fixed time or the system clock plus an offset, and
 * converts it through the C library's process-wide time zone. Changing the zone therefore affects
 * every later local-time call in the process.
 */
#include "engine/platform/Clock.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr const char* kLogTag = "Clock";
constexpr const char* kZoneInfoDir = "/usr/share/zoneinfo";

// The zone the process started with, so "" can restore it after tests changed it.
struct StartupZone {
  bool present = false;
  std::string value;
};

const StartupZone& startupZone() {
  // Copied into a string on first use, because setenv can invalidate the pointer getenv returned.
  static const StartupZone zone = [] {
    StartupZone z;
    if (const char* tz = std::getenv("TZ")) {
      z.present = true;
      z.value = tz;
    }
    return z;
  }();
  return zone;
}

bool zoneIsInstalled(const std::string& zone) {
  if (zone == "UTC" || zone == "GMT") return true;
  const char* dir = std::getenv("TZDIR");
  std::error_code error;
  // The error_code overload makes an unreadable or missing folder count as not installed instead
  // of throwing.
  return std::filesystem::is_regular_file(std::filesystem::path(dir ? dir : kZoneInfoDir) / zone, error);
}

}  // namespace

Clock& Clock::instance() {
  static Clock clock;
  // Records TZ before a caller can reach setTimeZone and change it.
  startupZone();
  return clock;
}

std::time_t Clock::now() const {
  // Three advances of 0.4 from 100 hold 101.2 and read 101.
  if (_fixed) return static_cast<std::time_t>(std::floor(_fixedNow));
  return std::time(nullptr) + static_cast<std::time_t>(std::floor(_realOffset));
}

void Clock::setNow(std::time_t t) {
  _fixed = true;
  _fixedNow = static_cast<double>(t);
}

void Clock::advance(double seconds) {
  if (_fixed) {
    _fixedNow += seconds;
  } else {
    _realOffset += seconds;
  }
}

void Clock::useRealTime() {
  _fixed = false;
  _fixedNow = 0;
  _realOffset = 0;
}

void Clock::setTimeZone(const std::string& zone) {
  _zone = zone;
  if (zone.empty()) {
    const StartupZone& original = startupZone();
    if (original.present) {
      setenv("TZ", original.value.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
  } else {
    if (!zoneIsInstalled(zone)) {
      logTagged(LogPriority::Warn, kLogTag, "unknown time zone \"%s\", local time is UTC", zone.c_str());
    }
    setenv("TZ", zone.c_str(), 1);
  }
  // localtime_r and mktime read the zone only when told to.
  tzset();
}

std::tm Clock::localTime(std::time_t t) const {
  std::tm fields{};
  if (!localtime_r(&t, &fields)) {
    logTagged(LogPriority::Warn, kLogTag, "time %lld is out of range", static_cast<long long>(t));
    // A failed conversion may leave some fields written, so they are reset.
    fields = {};
  }
  return fields;
}

// Writes the normalised date back into the argument: 32 January becomes 1 February.
std::time_t Clock::makeTime(std::tm& fields) const { return std::mktime(&fields); }

}  // namespace engine
