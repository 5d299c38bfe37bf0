/*
 * Drives the shared clock through fixed time, zone conversion and calendar normalisation,
 * comparing the results with times worked out by hand. Tests that read or build calendar fields
 * choose a zone first, so the machine's own zone cannot change the outcome. A time set with setNow
 * stands still until advance moves it, and localNow shows that fixed time in the chosen zone. Zone
 * and time belong to one Clock instance, so the fixture puts both back after each test.
 */
#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include "engine/platform/LogCapture.h"

using engine::Clock;

namespace {

// Each test sets its own zone and fixed time and leaves the clock as the process had it.
class ClockTest : public ::testing::Test {
 protected:
  // Runs even when an ASSERT has ended the test early, so neither the zone nor the fixed time
  // reaches the next user of the shared clock.
  void TearDown() override {
    clock.setTimeZone("");
    clock.useRealTime();
  }
  Clock& clock = Clock::instance();
};

// Takes years and months as people write them and shifts them to what std::tm holds: 2026 and 3
// become 126 and 2. Nothing is range-checked, because the normalising test passes values such as
// day 32 on purpose. The default isdst of -1 asks the conversion to work out whether summer time
// applies.
std::tm fields(int year, int month, int day, int hour, int minute, int second, int isdst = -1) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = isdst;
  return t;
}

}  // namespace

TEST_F(ClockTest, FixedTimeMovesOnlyByAdvance) {
  clock.setNow(1'000'000);
  EXPECT_TRUE(clock.isFixed());
  EXPECT_EQ(clock.now(), 1'000'000);
  clock.advance(0.6);
  EXPECT_EQ(clock.now(), 1'000'000);
  // 0.6 and 0.6 make 1.2, so one whole second shows and 0.2 is carried; rounding each step by
  // itself would give 0 or 2 seconds.
  clock.advance(0.6);
  EXPECT_EQ(clock.now(), 1'000'001) << "fractions of advances add up";
  clock.advance(-86400);
  EXPECT_EQ(clock.now(), 1'000'001 - 86400);
  clock.useRealTime();
  EXPECT_FALSE(clock.isFixed());
  // The two clocks are read one after the other and a second may turn over in between, hence the
  // tolerance.
  EXPECT_NEAR(static_cast<double>(clock.now()), static_cast<double>(std::time(nullptr)), 2.0);
}

TEST_F(ClockTest, LocalTimeAcrossBerlinSpringForward) {
  clock.setTimeZone("Europe/Berlin");
  // 2026-03-29 00:59:59 UTC is 01:59:59 CET; one second later it is 03:00:00 CEST.
  const std::time_t beforeChange = 1774745999;
  struct Case {
    const char* name;
    std::time_t t;
    int hour, minute, second, isdst;
  };
  const Case cases[] = {
      {"last second of winter time", beforeChange, 1, 59, 59, 0},
      {"first second of summer time", beforeChange + 1, 3, 0, 0, 1},
      {"an hour later", beforeChange + 1 + 3600, 4, 0, 0, 1},
  };
  for (const Case& c : cases) {
    const std::tm t = clock.localTime(c.t);
    EXPECT_EQ(t.tm_year + 1900, 2026) << c.name;
    EXPECT_EQ(t.tm_mon, 2) << c.name;
    EXPECT_EQ(t.tm_mday, 29) << c.name;
    EXPECT_EQ(t.tm_hour, c.hour) << c.name;
    EXPECT_EQ(t.tm_min, c.minute) << c.name;
    EXPECT_EQ(t.tm_sec, c.second) << c.name;
    EXPECT_EQ(t.tm_isdst, c.isdst) << c.name;
  }
  // Midnight to noon on the day of the change is only 11 hours.
  std::tm midnight = fields(2026, 3, 29, 0, 0, 0);
  // With isdst at -1, midnight resolves to winter time (23:00 UTC the day before) and noon to
  // summer time (10:00 UTC), which gives the 11 hours.
  std::tm noon = fields(2026, 3, 29, 12, 0, 0);
  EXPECT_EQ(Clock::diffTime(clock.makeTime(noon), clock.makeTime(midnight)), 11 * 3600.0);
}

TEST_F(ClockTest, LocalNowAcrossTheYearEnd) {
  clock.setTimeZone("America/New_York");
  // 2026-12-31 23:59:59 EST is 2027-01-01 04:59:59 UTC.
  clock.setNow(1798779599);
  std::tm t = clock.localNow();
  EXPECT_EQ(t.tm_year + 1900, 2026);
  EXPECT_EQ(t.tm_mon, 11);
  EXPECT_EQ(t.tm_mday, 31);
  // tm_yday counts from 0, so 364 is the last day of a 365-day year.
  EXPECT_EQ(t.tm_yday, 364);
  EXPECT_EQ(t.tm_hour, 23);
  // This one second has to carry through minute, hour, day, month and year, and set the day of the
  // year back to 0.
  clock.advance(1);
  t = clock.localNow();
  EXPECT_EQ(t.tm_year + 1900, 2027);
  EXPECT_EQ(t.tm_mon, 0);
  EXPECT_EQ(t.tm_mday, 1);
  EXPECT_EQ(t.tm_yday, 0);
  EXPECT_EQ(t.tm_hour, 0);
  EXPECT_EQ(t.tm_wday, 5) << "1 January 2027 is a Friday";
}

TEST_F(ClockTest, MakeTimeNormalisesAsC) {
  clock.setTimeZone("UTC");
  struct Case {
    const char* name;
    std::tm in;
    int year, month, day, hour, minute, second, wday, yday;
  };
  // The inputs use the 1-based months of fields(), so month -1 is two before January 2026, which
  // is November 2025. In the expected values wday counts from Sunday as 0 and yday from 1 January
  // as 0: 15 November follows 304 days of January to October and 14 of its own month, giving 318.
  const Case cases[] = {
      {"day 32 of January", fields(2026, 1, 32, 10, 0, 0), 2026, 2, 1, 10, 0, 0, 0, 31},
      {"month 12 is January next year", fields(2026, 13, 5, 0, 0, 0), 2027, 1, 5, 0, 0, 0, 2, 4},
      {"day 0 is the last of the month before", fields(2026, 3, 0, 0, 0, 0), 2026, 2, 28, 0, 0, 0, 6, 58},
      {"negative month", fields(2026, -1, 15, 0, 0, 0), 2025, 11, 15, 0, 0, 0, 6, 318},
      {"negative seconds borrow a minute", fields(2026, 1, 1, 0, 0, -1), 2025, 12, 31, 23, 59, 59, 3, 364},
      {"leap day", fields(2028, 2, 29, 12, 0, 0), 2028, 2, 29, 12, 0, 0, 2, 59},
      {"29 February of a common year", fields(2027, 2, 29, 0, 0, 0), 2027, 3, 1, 0, 0, 0, 1, 59},
  };
  for (const Case& c : cases) {
    // makeTime writes the normalised fields back into its argument, so it gets a copy of the const
    // case.
    std::tm t = c.in;
    // -1 is how C reports a time it cannot represent; no case here lands on the second before
    // 1970, which has the same value.
    ASSERT_NE(clock.makeTime(t), static_cast<std::time_t>(-1)) << c.name;
    EXPECT_EQ(t.tm_year + 1900, c.year) << c.name;
    EXPECT_EQ(t.tm_mon + 1, c.month) << c.name;
    EXPECT_EQ(t.tm_mday, c.day) << c.name;
    EXPECT_EQ(t.tm_hour, c.hour) << c.name;
    EXPECT_EQ(t.tm_min, c.minute) << c.name;
    EXPECT_EQ(t.tm_sec, c.second) << c.name;
    EXPECT_EQ(t.tm_wday, c.wday) << c.name;
    EXPECT_EQ(t.tm_yday, c.yday) << c.name;
  }
}

TEST_F(ClockTest, MakeTimeKeepsTheDaylightFlagItIsGiven) {
  clock.setTimeZone("Europe/Berlin");
  // The same wall time read as summer time is an hour earlier than read as winter time.
  std::tm summer = fields(2026, 7, 1, 12, 0, 0, 1);
  std::tm asWinter = fields(2026, 7, 1, 12, 0, 0, 0);
  // Noon as summer time is 10:00 UTC and noon as winter time is 11:00 UTC, so b comes 3600 seconds
  // after a. Berlin clocks show 13:00 at 11:00 UTC in July, which is what asWinter is rewritten
  // to.
  const std::time_t a = clock.makeTime(summer);
  const std::time_t b = clock.makeTime(asWinter);
  EXPECT_EQ(Clock::diffTime(b, a), 3600.0);
  EXPECT_EQ(asWinter.tm_hour, 13) << "normalised to the summer time in force";
  EXPECT_EQ(asWinter.tm_isdst, 1);
}

TEST_F(ClockTest, UnknownZoneLogsOnceAndReadsAsUtc) {
  engine::LogCapture capture;
  clock.setTimeZone("Nowhere/Atlantis");
  EXPECT_EQ(capture.count("Nowhere/Atlantis"), 1u);
  // Time 0 is 1970-01-01 00:00 UTC; hour 0 and year 70, counted from 1900, show that no offset was
  // applied.
  const std::tm t = clock.localTime(0);
  EXPECT_EQ(t.tm_hour, 0);
  EXPECT_EQ(t.tm_year, 70);
}

TEST_F(ClockTest, DiffTimeIsSignedSeconds) {
  // The result is the first time minus the second, as with C's difftime, so an earlier first
  // argument gives a negative number.
  EXPECT_EQ(Clock::diffTime(100, 400), -300.0);
  EXPECT_EQ(Clock::diffTime(400, 100), 300.0);
}
