/*
 * Converts between calendar fields and one count of 100 ns ticks since 0001-01-01, leaving the
 * calendar arithmetic to std::chrono. Only the tick count and the kind are stored, so each field
 * getter works its value out again. The public constructors and FromTicks check their input, and
 * both Add methods end in FromTicks, which keeps the count within 0 to kMaxTicks. The helpers rely
 * on that count never being negative.
 */
#include "engine/core/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

using TickDuration = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

constexpr int64_t kTicksPerMinute = 60 * DateTime::kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
// 0001-01-01 lies this many days before 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t kDaysBeforeUnixEpoch = 719'162;

void Require(bool ok, const char* what) {
  if (!ok) throw std::out_of_range(std::string("DateTime: ") + what + " out of range");
}

// Integer division drops the time of day, which rounds down because ticks is not negative. Tick 0
// gives day -719162 from the Unix epoch, which is 0001-01-01.
std::chrono::year_month_day CalendarDate(int64_t ticks) {
  const int64_t days = ticks / DateTime::kTicksPerDay - kDaysBeforeUnixEpoch;
  return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{days}}};
}

int64_t TimeOfDayTicks(int64_t ticks) { return ticks % DateTime::kTicksPerDay; }

// Shifts the origin only: a Unix time of 0 becomes 719162 days, or 621355968000000000 ticks.
int64_t TicksFromUnix(TickDuration sinceUnixEpoch) {
  return sinceUnixEpoch.count() + kDaysBeforeUnixEpoch * DateTime::kTicksPerDay;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  // The plain range checks come before the chrono types are built, because those hold small
  // unsigned values that a negative or huge int would not survive.
  Require(year >= 1 && year <= 9999, "year");
  Require(month >= 1 && month <= 12, "month");
  Require(day >= 1 && day <= 31, "day");
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  // The month's real length is tested here: 31 April passes the 1-31 check above but fails this
  // one, as does 29 February outside a leap year.
  Require(date.ok(), "day");
  Require(hour >= 0 && hour <= 23, "hour");
  Require(minute >= 0 && minute <= 59, "minute");
  Require(second >= 0 && second <= 59, "second");
  Require(millisecond >= 0 && millisecond <= 999, "millisecond");
  // For 1970-01-01 chrono counts 0 days, so days is 719162, the reverse of CalendarDate.
  const int64_t days = std::chrono::sys_days{date}.time_since_epoch().count() + kDaysBeforeUnixEpoch;
  ticks_ = days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute + second * kTicksPerSecond +
           millisecond * kTicksPerMillisecond;
}

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
  Require(ticks >= 0 && ticks <= kMaxTicks, "ticks");
  return DateTime(ticks, kind);
}

DateTime DateTime::UtcNow() {
  const auto now = std::chrono::system_clock::now();
  return FromTicks(TicksFromUnix(std::chrono::floor<TickDuration>(now.time_since_epoch())),
                   DateTimeKind::Utc);
}

DateTime DateTime::Now() {
  const auto now = std::chrono::floor<TickDuration>(std::chrono::system_clock::now());
  // localtime_r works in whole seconds, so the fraction is split off here and added back at the
  // end. Rounding down keeps that fraction from being negative, even for a clock set before 1970.
  const auto whole = std::chrono::floor<std::chrono::seconds>(now);
  const std::time_t seconds = std::chrono::system_clock::to_time_t(whole);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) {
    // No usable time-zone information: the wall clock in UTC is the best reading left.
    return FromTicks(TicksFromUnix(now.time_since_epoch()), DateTimeKind::Local);
  }
  // A leap second (tm_sec 60) is folded into the last second of the minute.
  const DateTime wall(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                      local.tm_sec > 59 ? 59 : local.tm_sec, DateTimeKind::Local);
  return wall.AddTicks((now - whole).count());
}

int DateTime::Year() const { return static_cast<int>(CalendarDate(ticks_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CalendarDate(ticks_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CalendarDate(ticks_).day())); }
int DateTime::Hour() const { return static_cast<int>(TimeOfDayTicks(ticks_) / kTicksPerHour); }
// Whole minutes since midnight, less the full hours: 13:45:30 is minute 825, and 825 % 60 is 45.
int DateTime::Minute() const { return static_cast<int>(TimeOfDayTicks(ticks_) / kTicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(TimeOfDayTicks(ticks_) / kTicksPerSecond % 60); }
int DateTime::Millisecond() const {
  return static_cast<int>(TimeOfDayTicks(ticks_) / kTicksPerMillisecond % 1000);
}

DateTime DateTime::AddSeconds(double seconds) const {
  // Rounds to whole ticks, so 1.5 becomes 15000000 and anything under half a tick becomes 0.
  const double delta = std::round(seconds * static_cast<double>(kTicksPerSecond));
  // Checked as a double first: NaN and anything past the whole calendar cannot become an int64.
  Require(std::fabs(delta) <= static_cast<double>(kMaxTicks), "seconds");
  return AddTicks(static_cast<int64_t>(delta));
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  // Both values are within about +-3.2e18, so the sum cannot overflow once ticks is bounded.
  Require(ticks >= -kMaxTicks && ticks <= kMaxTicks, "ticks");
  // FromTicks rejects a sum before year 1 or after year 9999, so a bounded step can still throw.
  return FromTicks(ticks_ + ticks, kind_);
}

double DateTime::operator-(const DateTime& other) const {
  // The subtraction is exact in int64; converting to double can lose single ticks once the gap
  // passes 2^53 of them, about 28 years.
  return static_cast<double>(ticks_ - other.ticks_) / static_cast<double>(kTicksPerSecond);
}

}  // namespace engine
