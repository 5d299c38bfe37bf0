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

  // Seconds since the epoch: the real time, or the set time plus any advance (whole seconds; the
  // fractions of advances add up).
  std::time_t now() const;
  // Fixes the clock at `t`; it moves only by `advance`.
  void setNow(std::time_t t);
  // Moves the clock forward (or back, when negative); on the real clock it adds an offset.
  void advance(double seconds);
  // Back to the real clock, with no offset.
  void useRealTime();
  bool isFixed() const { return _fixed; }

  // An IANA zone name from tzdata ("Europe/Berlin", "America/New_York", "UTC"); "" is the zone the
  // process started with. An unknown name logs one line and gives UTC. Sets the process's TZ, so call
  // it from the main thread only.
  void setTimeZone(const std::string& zone);
  const std::string& timeZone() const { return _zone; }
  // As localtime: the fields of `t` in the current zone (all zero, with one log line, when `t` is out
  // of range).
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
  double _realOffset = 0;
  std::string _zone;
};

}  // namespace engine
