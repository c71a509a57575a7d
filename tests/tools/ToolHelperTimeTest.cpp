/*
 * Pins ToolHelper's time functions: clock texts, splitting seconds into parts, conversion to and
 * from stamps, countdowns to a time of day and the check for a new day. Most tests walk a table
 * and pass the current time in as an argument, which makes the results independent of when they
 * run. The few that read the device clock allow for time passing between two readings. Bad input
 * is covered as well, and the functions differ in whether they throw or still give a text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "src/tools/ToolHelper.h"

using engine::DateTime;
using engine::DateTimeKind;

namespace {

struct TextCase {
  double sec;
  bool ignoreHour00;
  const char* expected;
};

TEST(ToolHelperTimeTest, GetTextTimeRoundsToMillisecondsAndDropsDays) {
  // The value is rounded to milliseconds and then cut to whole seconds: 59.9996 becomes 60.000 and
  // shows 01:00, while 59.9994 becomes 59.999 and shows 00:59. Whole days are dropped, so 86405
  // shows 00:05. Negatives show as zero, and ignoreHour00 leaves out the hours only when they are
  // zero.
  const TextCase cases[] = {
      {0, true, "00:00"},       {5, true, "00:05"},        {65, true, "01:05"},
      {600, true, "10:00"},     {3605, true, "01:00:05"},  {36000, true, "10:00:00"},
      {86405, true, "00:05"},   {-3, true, "00:00"},       {-3700, true, "00:00"},
      {59.9996, true, "01:00"}, {59.4, true, "00:59"},     {59.9994, true, "00:59"},
      {5, false, "00:00:05"},   {65, false, "00:01:05"},   {3605, false, "01:00:05"},
      {0, false, "00:00:00"},   {86399, true, "23:59:59"}, {90061, false, "01:01:01"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sec << " ignoreHour00=" << c.ignoreHour00);
    EXPECT_EQ(ToolHelper::GetTextTime(c.sec, c.ignoreHour00), c.expected);
  }
}

TEST(ToolHelperTimeTest, GetTextTimeRejectsValuesNoTimeSpanHolds) {
  EXPECT_THROW(ToolHelper::GetTextTime(std::nan(""), true), std::invalid_argument);
  EXPECT_THROW(ToolHelper::GetTextTime(std::numeric_limits<double>::infinity(), true), std::overflow_error);
  // An ordinary negative shows as zero, but one this large still throws, so the range has to be
  // checked before the sign is dealt with.
  EXPECT_THROW(ToolHelper::GetTextTime(-1e30, false), std::overflow_error);
}

TEST(ToolHelperTimeTest, GetTextTimeLargeKeepsHoursAndTruncates) {
  // Hours run on past a day (90000 / 3600 = 25) and nothing is rounded, so 59.9996 stays at 00:59
  // where GetTextTime gives 01:00.
  const TextCase cases[] = {
      {5, true, "00:05"},       {90000, true, "25:00:00"},  {360000, true, "100:00:00"},
      {59.9996, true, "00:59"}, {3725.9, true, "01:02:05"}, {65, false, "00:01:05"},
      {0, false, "00:00:00"},   {-5, true, "00:00"},        {86405, true, "24:00:05"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sec << " ignoreHour00=" << c.ignoreHour00);
    EXPECT_EQ(ToolHelper::GetTextTimeLarge(c.sec, c.ignoreHour00), c.expected);
  }
  // A value past any clock still gives a text rather than undefined behaviour.
  EXPECT_FALSE(ToolHelper::GetTextTimeLarge(1e30, true).empty());
  // NaN gives the zero text here, whereas GetTextTime throws for it.
  EXPECT_EQ(ToolHelper::GetTextTimeLarge(std::nan(""), true), "00:00");
}

TEST(ToolHelperTimeTest, HourMinuteAndSecondParts) {
  struct Case {
    float totalSeconds;
    int hours, minutes, seconds;
  };
  // Minutes and seconds are what remains after the larger unit, cut toward zero: 3725 = 3600 + 120
  // + 5. For a negative total each part carries the sign, and hours do not wrap at 24.
  const Case cases[] = {
      {7200, 2, 0, 0}, {3725, 1, 2, 5}, {59.9f, 0, 0, 59}, {90000, 25, 0, 0}, {-3725, -1, -2, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.totalSeconds);
    EXPECT_EQ(ToolHelper::GetHours(c.totalSeconds), c.hours);
    EXPECT_EQ(ToolHelper::GetMinutes(c.totalSeconds), c.minutes);
    EXPECT_EQ(ToolHelper::GetSeconds(c.totalSeconds), c.seconds);
  }
}

TEST(ToolHelperTimeTest, EpochConversions) {
  // Stamps count seconds from 1 January 2000, not from 1970 as the function's name might suggest.
  EXPECT_DOUBLE_EQ(ToolHelper::ConvertToUnixTime(DateTime(2000, 1, 1)), 0.0);
  EXPECT_DOUBLE_EQ(ToolHelper::ConvertToUnixTime(DateTime(2000, 1, 2)), 86400.0);
  // Half a second before the epoch gives -0.5 although the value is marked Local: the wall-clock
  // reading is used as it stands, with no time zone shift.
  EXPECT_DOUBLE_EQ(
      ToolHelper::ConvertToUnixTime(DateTime(1999, 12, 31, 23, 59, 59, 500, DateTimeKind::Local)), -0.5);
  const DateTime local(2023, 6, 15, 13, 45, 30, 250, DateTimeKind::Local);
  EXPECT_DOUBLE_EQ(ToolHelper::ConvertToUnixTimeNow(local), ToolHelper::ConvertToUnixTime(local));

  // Back from a stamp: the same wall-clock reading, marked UTC.
  const DateTime back = ToolHelper::ConvertFromUnixTime(ToolHelper::ConvertToUnixTime(local));
  // The two compare equal although their kinds differ, so equality looks at the reading alone and
  // the kind needs its own check.
  EXPECT_EQ(back, local);
  EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(ToolHelper::Epoch().Kind(), DateTimeKind::Utc);
}

TEST(ToolHelperTimeTest, ConvertFromUnixTimeRoundsToMilliseconds) {
  struct Case {
    double stamp;
    int64_t ticksFromEpoch;
  };
  // A tick is 100 ns, so a millisecond has 10'000 of them. Half a millisecond rounds away from
  // zero on both sides of the epoch, and 1.23449 s is 1234.49 ms, which rounds to 1234 ms or
  // 12'340'000 ticks.
  const Case cases[] = {
      {0.0004, 0}, {0.0005, 10'000}, {-0.0005, -10'000}, {1.23449, 12'340'000}, {86400, 864'000'000'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stamp);
    EXPECT_EQ(ToolHelper::ConvertFromUnixTime(c.stamp).Ticks() - ToolHelper::Epoch().Ticks(),
              c.ticksFromEpoch);
  }
}

TEST(ToolHelperTimeTest, ConvertFromUnixTimeOutsideTheCalendarThrows) {
  EXPECT_THROW(ToolHelper::ConvertFromUnixTime(1e300), std::out_of_range);
  // 1e11 seconds are nearly 3170 years, which taken back from 2000 falls before year 1.
  EXPECT_THROW(ToolHelper::ConvertFromUnixTime(-1e11), std::out_of_range);
  EXPECT_THROW(ToolHelper::ConvertFromUnixTime(std::nan("")), std::out_of_range);
}

TEST(ToolHelperTimeTest, ConvertToUnixTimeNowFollowsTheLocalClock) {
  const double expected = ToolHelper::ConvertToUnixTime(DateTime::Now());
  // The clock is read twice, so the tolerance covers the time between the readings.
  EXPECT_NEAR(ToolHelper::ConvertToUnixTimeNow(), expected, 5.0);
}

TEST(ToolHelperTimeTest, GetSecondsLeft) {
  struct Case {
    int hours, minutes, seconds;
    int nowHour, nowMinute, nowSecond;
    int expected;
  };
  // A day is added when the target hour is smaller than the current hour: 10:00 seen at 11:00 is
  // -3600 + 86400 = 82800. Within the same hour nothing is added, so 10:00 seen at 10:30 gives
  // -1800, and callers must expect a negative result.
  const Case cases[] = {
      {10, 0, 0, 9, 30, 0, 1800}, {10, 0, 0, 11, 0, 0, 82800},  {10, 0, 0, 10, 30, 0, -1800},
      {0, 0, 0, 23, 59, 59, 1},   {23, 59, 59, 0, 0, 0, 86399}, {12, 0, 0, 12, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hours << ":" << c.minutes << ":" << c.seconds << " at " << c.nowHour
                                    << ":" << c.nowMinute << ":" << c.nowSecond);
    const DateTime now(2024, 5, 17, c.nowHour, c.nowMinute, c.nowSecond, DateTimeKind::Local);
    EXPECT_EQ(ToolHelper::GetSecondsLeft(c.hours, c.minutes, c.seconds, now), c.expected);
  }
}

TEST(ToolHelperTimeTest, GetSecondsLeftRejectsImpossibleTimes) {
  const DateTime now(2024, 5, 17, 9, 0, 0, DateTimeKind::Local);
  // 24 hours, 60 minutes and 60 seconds are the first values outside the accepted ranges, so these
  // calls pin the upper limits.
  EXPECT_THROW(ToolHelper::GetSecondsLeft(24, 0, 0, now), std::out_of_range);
  EXPECT_THROW(ToolHelper::GetSecondsLeft(-1, 0, 0, now), std::out_of_range);
  EXPECT_THROW(ToolHelper::GetSecondsLeft(10, 60, 0, now), std::out_of_range);
  EXPECT_THROW(ToolHelper::GetSecondsLeft(10, 0, 60, now), std::out_of_range);
  // The overload that reads the device clock must make the same check.
  EXPECT_THROW(ToolHelper::GetSecondsLeft(25, 0, 0), std::out_of_range);
}

TEST(ToolHelperTimeTest, IsPassNextDayMeansAnEarlierCalendarDay) {
  struct Case {
    DateTime dateTime;
    DateTime now;
    bool expected;
  };
  // Only calendar dates count, not elapsed time: the first row is two seconds apart and true, the
  // second almost a day apart and false. The row with the same day and month a year earlier fails
  // any comparison that leaves out the year.
  const Case cases[] = {
      {DateTime(2024, 5, 16, 23, 59, 59), DateTime(2024, 5, 17, 0, 0, 1), true},   // yesterday
      {DateTime(2024, 5, 17, 0, 0, 0), DateTime(2024, 5, 17, 23, 59, 59), false},  // today, earlier
      {DateTime(2024, 5, 17, 23, 59, 59), DateTime(2024, 5, 17, 0, 0, 0), false},  // today, later
      {DateTime(2023, 12, 31, 22, 0, 0), DateTime(2024, 1, 1, 8, 0, 0), true},     // across the year
      {DateTime(2023, 6, 20), DateTime(2024, 6, 20), true},                        // a year ago today
      {DateTime(2024, 4, 30), DateTime(2024, 5, 1), true},                         // across the month
      {DateTime(2024, 5, 18), DateTime(2024, 5, 17), false},                       // tomorrow
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dateTime.Year() << "-" << c.dateTime.Month() << "-"
                                    << c.dateTime.Day());
    EXPECT_EQ(ToolHelper::IsPassNextDay(c.dateTime, c.now), c.expected);
  }
}

TEST(ToolHelperTimeTest, IsPassNextDayAgainstTheDeviceClock) {
  const DateTime before = DateTime::Now();
  // The clock is read inside the call at some moment between before and after, which is why both
  // are kept.
  const bool passed = ToolHelper::IsPassNextDay(before);
  const DateTime after = DateTime::Now();
  // Only a run that straddles midnight may see the reading fall on yesterday.
  if (before.Day() == after.Day()) {
    EXPECT_FALSE(passed);
  }
  // The last day of the previous year is earlier than today on whatever date the test runs.
  EXPECT_TRUE(ToolHelper::IsPassNextDay(DateTime(before.Year() - 1, 12, 31)));
}

}  // namespace
