/*
 * Converts between date-times, second counts and clock texts. Both clock-text functions end in
 * BuildClockText but split the seconds differently: GetTextTime goes through 64-bit ticks and
 * integer division, GetTextTimeLarge through the float helpers. The overloads without a current
 * date-time read the clock once and pass it on, so the arithmetic stays in the overloads that take
 * one.
 */
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "src/tools/ToolHelper.h"

using engine::DateTime;
using engine::DateTimeKind;

namespace {

constexpr int64_t kTicksPerSecond = DateTime::kTicksPerSecond;
constexpr int64_t kTicksPerMillisecond = DateTime::kTicksPerMillisecond;
// The largest millisecond count a time span of 64-bit ticks can hold.
constexpr double kMaxSpanMilliseconds = static_cast<double>(INT64_MAX / kTicksPerMillisecond);
// Anything past the whole calendar range fails anyway; bounding first keeps the cast defined.
constexpr double kMaxCalendarMilliseconds = static_cast<double>(DateTime::kMaxTicks / kTicksPerMillisecond);

struct ClockParts {
  int hours;
  int minutes;
  int seconds;
};

// Pads with a single zero. A negative value would come out as "0-5", which is why BuildClockText
// hands over positive parts only.
std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// The three pieces of a clock text; a zero or negative part prints as "00".
std::string BuildClockText(const ClockParts& parts, bool ignoreHour00) {
  std::string text;
  if (parts.hours > 0) {
    text = TwoDigits(parts.hours) + ":";
  } else if (!ignoreHour00) {
    text = "00:";
  }
  text += parts.minutes > 0 ? TwoDigits(parts.minutes) : "00";
  text += ":";
  text += parts.seconds > 0 ? TwoDigits(parts.seconds) : "00";
  return text;
}

// Seconds to whole milliseconds, halves away from zero, as a time span in ticks.
int64_t SpanTicks(double sec) {
  if (std::isnan(sec)) throw std::invalid_argument("GetTextTime: sec is not a number");
  // Rounding comes before the split into parts, so 59.9996 becomes 60000 ms and reads "01:00"
  // without its hour, while 59.9 stays at 59900 ms and reads "00:59".
  const double milliseconds = std::round(sec * 1000.0);
  if (!(std::fabs(milliseconds) <= kMaxSpanMilliseconds)) {
    throw std::overflow_error("GetTextTime: sec is too large for a time span");
  }
  return static_cast<int64_t>(milliseconds) * kTicksPerMillisecond;
}

int SecondsOfDay(const DateTime& time) { return time.Hour() * 3600 + time.Minute() * 60 + time.Second(); }

}  // namespace

DateTime ToolHelper::Epoch() { return DateTime(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc); }

double ToolHelper::ConvertToUnixTimeNow() { return ConvertToUnixTimeNow(DateTime::Now()); }

double ToolHelper::ConvertToUnixTimeNow(const DateTime& now) { return ConvertToUnixTime(now); }

double ToolHelper::ConvertToUnixTime(const DateTime& time) { return time - Epoch(); }

DateTime ToolHelper::ConvertFromUnixTime(double timeStamp) {
  const double milliseconds = std::round(timeStamp * 1000.0);
  // The negated comparison also catches NaN, which compares false with everything. The bound is
  // measured from zero, so a value that passes can still leave the range once the epoch is added;
  // that case is left to AddTicks.
  if (!(std::fabs(milliseconds) <= kMaxCalendarMilliseconds)) {
    throw std::out_of_range("ConvertFromUnixTime: time stamp outside the date-time range");
  }
  return Epoch().AddTicks(static_cast<int64_t>(milliseconds) * kTicksPerMillisecond);
}

std::string ToolHelper::GetTextTime(double sec, bool ignoreHour00) {
  const int64_t ticks = SpanTicks(sec);
  const int64_t totalSeconds = ticks / kTicksPerSecond;
  // 90061 seconds are 25 hours, 1 minute and 1 second; the hour wraps to 1 and the text is
  // "01:01:01".
  const ClockParts parts{static_cast<int>(totalSeconds / 3600 % 24), static_cast<int>(totalSeconds / 60 % 60),
                         static_cast<int>(totalSeconds % 60)};
  return BuildClockText(parts, ignoreHour00);
}

std::string ToolHelper::GetTextTimeLarge(double sec, bool ignoreHour00) {
  // Narrowed once, so all three parts come from the same float: 3725 gives 1 hour, 62.08 minutes
  // less 60 cut to 2, and 5 seconds.
  const float seconds = static_cast<float>(sec);
  return BuildClockText({GetHours(seconds), GetMinutes(seconds), GetSeconds(seconds)}, ignoreHour00);
}

int ToolHelper::GetHours(float totalSeconds) { return TruncateToInt(totalSeconds / 3600.0f); }

int ToolHelper::GetMinutes(float totalSeconds) {
  return TruncateToInt(std::fmod(totalSeconds / 60.0f, 60.0f));
}

int ToolHelper::GetSeconds(float totalSeconds) { return TruncateToInt(std::fmod(totalSeconds, 60.0f)); }

int ToolHelper::GetSecondsLeft(int hours, int minutes, int seconds) {
  return GetSecondsLeft(hours, minutes, seconds, DateTime::Now());
}

int ToolHelper::GetSecondsLeft(int hours, int minutes, int seconds, const DateTime& now) {
  // Building the date-time is what rejects an hour, minute or second out of range.
  const DateTime target(2020, 1, 1, hours, minutes, seconds);
  // Only the time of day counts, so the date in target is arbitrary. At 22:30:00 a target of
  // 6:00:00 gives 21600 - 81000 = -59400, and the earlier hour adds a day: 27000 seconds.
  int left = SecondsOfDay(target) - SecondsOfDay(now);
  if (hours < now.Hour()) left += 86400;
  return left;
}

bool ToolHelper::IsPassNextDay(const DateTime& dateTime) { return IsPassNextDay(dateTime, DateTime::Now()); }

bool ToolHelper::IsPassNextDay(const DateTime& dateTime, const DateTime& now) {
  if (dateTime.Year() < now.Year()) return true;
  if (dateTime.Month() < now.Month()) return true;
  return dateTime.Day() < now.Day();
}
