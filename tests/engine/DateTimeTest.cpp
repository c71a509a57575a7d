/*
 * Tests a calendar time kept as a count of 100 ns ticks from the start of year 1, with a marker
 * for local time or UTC. The tests go from components to ticks and back, try the limits of the
 * calendar, and do arithmetic in seconds. The marker is carried along but takes no part in
 * differences or equality. Values outside years 1 to 9999 throw instead of wrapping round.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "engine/core/DateTime.h"

namespace engine {
namespace {

TEST(DateTimeTest, ComponentsReadBackAsBuilt) {
  struct Case {
    int year, month, day, hour, minute, second, millisecond;
  };
  // Covers the first and last moments of the calendar and a leap day in 2000, a century year that
  // has one because it divides by 400.
  const Case cases[] = {
      {1, 1, 1, 0, 0, 0, 0},           {1970, 1, 1, 0, 0, 0, 0},  {2000, 2, 29, 23, 59, 59, 999},
      {2020, 12, 31, 12, 30, 45, 500}, {1900, 2, 28, 1, 2, 3, 4}, {9999, 12, 31, 23, 59, 59, 999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    const DateTime t(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond, DateTimeKind::Utc);
    EXPECT_EQ(t.Year(), c.year);
    EXPECT_EQ(t.Month(), c.month);
    EXPECT_EQ(t.Day(), c.day);
    EXPECT_EQ(t.Hour(), c.hour);
    EXPECT_EQ(t.Minute(), c.minute);
    EXPECT_EQ(t.Second(), c.second);
    EXPECT_EQ(t.Millisecond(), c.millisecond);
    EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
  }
}

// A day has 864,000,000,000 ticks. From year 1 to 1970 there are 719,162 days, which multiply to
// the value expected below.
TEST(DateTimeTest, TicksCountFromYearOne) {
  EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
  // The Unix epoch as the platform's 100 ns ticks.
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
  // A millisecond is 10,000 ticks, so the last whole millisecond of the calendar lies 9,999 ticks
  // before the largest valid count.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks(), DateTime::kMaxTicks - 9'999);
}

TEST(DateTimeTest, OutOfRangeComponentsThrow) {
  struct Case {
    int year, month, day, hour, minute, second, millisecond;
  };
  // Each row has one component out of range. The day limit depends on month and year: 29 February
  // fails in 2019, and also in 1900, which divides by 100 but not by 400.
  const Case cases[] = {
      {0, 1, 1, 0, 0, 0, 0},       {10000, 1, 1, 0, 0, 0, 0}, {2020, 0, 1, 0, 0, 0, 0},
      {2020, 13, 1, 0, 0, 0, 0},   {2020, 1, 0, 0, 0, 0, 0},  {2020, 1, 32, 0, 0, 0, 0},
      {2019, 2, 29, 0, 0, 0, 0},   {1900, 2, 29, 0, 0, 0, 0}, {2020, 4, 31, 0, 0, 0, 0},
      {2020, 1, 1, 24, 0, 0, 0},   {2020, 1, 1, -1, 0, 0, 0}, {2020, 1, 1, 0, 60, 0, 0},
      {2020, 1, 1, 0, 0, 60, 0},   {2020, 1, 1, 0, 0, -1, 0}, {2020, 1, 1, 0, 0, 0, 1000},
      {2020, 1, 1000, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":"
                                    << c.minute << ":" << c.second << "." << c.millisecond);
    EXPECT_THROW(DateTime(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond),
                 std::out_of_range);
  }
}

// The difference is in seconds and keeps its sign, so one day is 86,400 either way round. The two
// values carry different markers, and no time zone shift may enter the result.
TEST(DateTimeTest, SubtractionIgnoresKindMarkers) {
  const DateTime local(2000, 1, 2, 0, 0, 0, DateTimeKind::Local);
  const DateTime utc(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc);
  EXPECT_DOUBLE_EQ(local - utc, 86400.0);
  EXPECT_DOUBLE_EQ(utc - local, -86400.0);
  // Equality compares the moment as written and ignores the marker.
  EXPECT_EQ(DateTime(2000, 1, 1, 0, 0, 0, DateTimeKind::Local), utc);
}

TEST(DateTimeTest, AddSecondsCarriesAcrossCalendarAndKeepsKind) {
  const DateTime start(2019, 12, 31, 23, 59, 59, DateTimeKind::Local);
  // From 23:59:59, 1.5 s lead to 00:00:00.500, which carries through minute, hour, day, month and
  // year at once.
  const DateTime next = start.AddSeconds(1.5);
  EXPECT_EQ(next.Year(), 2020);
  EXPECT_EQ(next.Month(), 1);
  EXPECT_EQ(next.Day(), 1);
  EXPECT_EQ(next.Second(), 0);
  EXPECT_EQ(next.Millisecond(), 500);
  EXPECT_EQ(next.Kind(), DateTimeKind::Local);
  // One day back from 1 March lands on the 29th because 2020 is a leap year.
  EXPECT_EQ(DateTime(2020, 3, 1).AddSeconds(-86400.0), DateTime(2020, 2, 29));
  // 1e-7 s is exactly one tick, the smallest step there is, and must not be rounded away.
  EXPECT_EQ(DateTime(2000, 1, 1).AddSeconds(1e-7).Ticks() - DateTime(2000, 1, 1).Ticks(), 1);
}

TEST(DateTimeTest, AddingPastTheCalendarThrows) {
  EXPECT_THROW(DateTime(1, 1, 1).AddSeconds(-1.0), std::out_of_range);
  // One second later would be the first moment of year 10000, a single tick past the limit.
  EXPECT_THROW(DateTime(9999, 12, 31, 23, 59, 59).AddSeconds(1.0), std::out_of_range);
  EXPECT_THROW(DateTime(2000, 1, 1).AddSeconds(1e300), std::out_of_range);
  // NaN compares false with both limits, so a simple check for too small or too large would let it
  // through.
  EXPECT_THROW(DateTime(2000, 1, 1).AddSeconds(std::nan("")), std::out_of_range);
  // The sum would overflow a signed 64-bit integer, so the range has to be checked without first
  // adding.
  EXPECT_THROW(DateTime(2000, 1, 1).AddTicks(INT64_MAX), std::out_of_range);
  EXPECT_THROW(DateTime::FromTicks(-1), std::out_of_range);
  // The largest count itself is valid; one more is not.
  EXPECT_THROW(DateTime::FromTicks(DateTime::kMaxTicks + 1), std::out_of_range);
}

TEST(DateTimeTest, NowIsLocalAndUtcNowMatchesTheSystemClock) {
  // Taken before the calls under test. The 5 s of tolerance below leave room for a slow machine
  // between the readings.
  const auto before = std::chrono::system_clock::now();
  const DateTime utc = DateTime::UtcNow();
  const DateTime local = DateTime::Now();
  EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  const double unixSeconds = std::chrono::duration<double>(before.time_since_epoch()).count();
  EXPECT_NEAR(utc - DateTime(1970, 1, 1), unixSeconds, 5.0);
  // Time zones lie within 14 hours of UTC.
  EXPECT_LE(std::abs(local - utc), 14 * 3600.0 + 5.0);
}

}  // namespace
}  // namespace engine
