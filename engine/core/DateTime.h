#pragma once

#include <compare>
#include <cstdint>

namespace engine {

/// Whether a date-time holds local wall-clock time, UTC, or says nothing about its zone.
enum class DateTimeKind { Unspecified, Utc, Local };

/// A calendar date and time of day from 0001-01-01 to 9999-12-31, counted in 100 ns ticks since
/// 0001-01-01 00:00:00, with a kind marker. The marker is a label only: subtraction and comparisons
/// use the wall-clock values and ignore it, so a local and a UTC value of the same reading are equal.
class DateTime {
public:
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  /// The last tick of 9999-12-31.
  static constexpr int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;

  /// 0001-01-01 00:00:00, unspecified.
  DateTime() = default;
  /// A calendar date and time of day; throws std::out_of_range when a component lies outside its
  /// range (year 1-9999, a real day of the month, hour 0-23, minute and second 0-59).
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);
  /// As above with milliseconds (0-999).
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
           DateTimeKind kind = DateTimeKind::Unspecified);

  /// The date-time that many ticks after 0001-01-01; throws std::out_of_range outside [0, kMaxTicks].
  static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  /// The device's wall clock in its own time zone, marked Local.
  static DateTime Now();
  /// The current time in UTC, marked Utc.
  static DateTime UtcNow();

  int Year() const;
  /// 1-12.
  int Month() const;
  /// Day of the month, 1-31.
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  /// 100 ns ticks since 0001-01-01 00:00:00.
  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }

  /// This value moved by seconds (rounded to the nearest tick), same kind; throws std::out_of_range
  /// when the result leaves the calendar range or seconds is not a number.
  DateTime AddSeconds(double seconds) const;
  /// This value moved by ticks, same kind; throws std::out_of_range when the result leaves the range.
  DateTime AddTicks(int64_t ticks) const;

  /// Seconds from other to this, ignoring both kind markers.
  double operator-(const DateTime& other) const;
  friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
  friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
    return a.ticks_ <=> b.ticks_;
  }

private:
  DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}

  int64_t ticks_ = 0;  ///< 100 ns ticks since 0001-01-01 00:00:00
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
