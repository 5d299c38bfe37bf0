#pragma once
// A moment stored without its year in five int keys (month 0-11, day of the month, hour, minute,
// second): the energy refill and the store's video cooldown keep their clocks this way.

struct YearlessStampKeys {
  const char* month;
  const char* day;
  const char* hour;
  const char* minute;
  const char* second;
};

// Stores the local time now under `keys`, flushed.
void saveYearlessStamp(const YearlessStampKeys& keys);

// Seconds from the stored moment to now. The stamp is read in the current year with the current
// daylight-saving flag, so a December stamp read in January lies in the future (negative). A stamp never
// written reads as day 0 of January, which the C library takes as 31 December of the year before.
double secondsSinceYearlessStamp(const YearlessStampKeys& keys);
