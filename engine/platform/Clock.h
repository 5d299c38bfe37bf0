#pragma once
#include <ctime>
#include <string>

namespace engine {

// The wall clock and local time. The real clock by default; tests set the time (and the time zone,
// an IANA name from tzdata such as "Europe/Berlin") so month ends, year ends and daylight-saving
// changes can be driven.
class Clock {
 public:
  static Clock& instance();

  // Seconds since the epoch: the real time, or the set time plus any advance.
  std::time_t now() const;
  void setNow(std::time_t t);
  void advance(double seconds);
  // Back to the real clock.
  void useRealTime();

  // "" is the machine's zone.
  void setTimeZone(const std::string& zone);
  std::tm localTime(std::time_t t) const;
  std::tm localNow() const { return localTime(now()); }
  // As C's mktime in the current zone: normalises out-of-range fields and fills in the weekday,
  // day of the year and daylight flag.
  std::time_t makeTime(std::tm& fields) const;
  static double diffTime(std::time_t end, std::time_t start) { return std::difftime(end, start); }

 private:
  Clock() = default;
  bool _fixed = false;
  double _fixedNow = 0;
  std::string _zone;
};

}  // namespace engine
