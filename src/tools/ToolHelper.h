#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tool_helper_detail {

template <typename T>
struct OwningPointer : std::false_type {};
template <typename U>
struct OwningPointer<std::shared_ptr<U>> : std::true_type {
  using Element = U;
};
template <typename U>
struct OwningPointer<std::unique_ptr<U>> : std::true_type {
  using Element = U;
};

}  // namespace tool_helper_detail

/// The game's stateless helpers: time stamps and clock texts (ToolHelper_Time.cpp), short texts for
/// large numbers, copies of values and a minimum search (ToolHelper_Format.cpp).
///
/// Time stamps count seconds, with a fraction, since 2000-01-01 00:00:00 (not 1970) of the device's
/// local wall clock. Functions that read "now" also come with an overload that takes the current
/// date-time, so callers that need a fixed instant (tests, one consistent reading) can pass it.
class ToolHelper {
public:
  ToolHelper() = delete;

  // ---- Time stamps and clock texts ----

  /// 2000-01-01 00:00:00, marked UTC: the zero of every time stamp.
  static engine::DateTime Epoch();
  /// Seconds from the epoch to the device's current local date-time.
  static double ConvertToUnixTimeNow();
  /// Seconds from the epoch to now, the caller's reading of the current local date-time.
  static double ConvertToUnixTimeNow(const engine::DateTime& now);
  /// Seconds from the epoch to time, whatever its kind marker.
  static double ConvertToUnixTime(const engine::DateTime& time);
  /// The epoch plus timeStamp seconds (rounded to the nearest millisecond, halves away from zero),
  /// marked UTC; throws std::out_of_range when the result leaves the date-time range.
  static engine::DateTime ConvertFromUnixTime(double timeStamp);
  /// Clock text "MM:SS" or "HH:MM:SS" of sec rounded to milliseconds; whole days are dropped. With
  /// ignoreHour00 a zero hour is left out instead of printed as "00:". Throws std::invalid_argument
  /// for NaN and std::overflow_error for a value too large for a time span.
  static std::string GetTextTime(double sec, bool ignoreHour00);
  /// Clock text like GetTextTime, in single precision with fractions truncated and hours not
  /// wrapped at 24 (25 hours print as "25:00:00").
  static std::string GetTextTimeLarge(double sec, bool ignoreHour00);
  /// Whole hours in totalSeconds, not wrapped at 24.
  static int GetHours(float totalSeconds);
  /// The minute within the hour.
  static int GetMinutes(float totalSeconds);
  /// The second within the minute.
  static int GetSeconds(float totalSeconds);
  /// Seconds from the current local time of day to hours:minutes:seconds, plus a day when hours is
  /// earlier than the current hour (so an earlier time within this hour gives a negative count).
  /// Throws std::out_of_range unless hours is 0-23 and minutes and seconds are 0-59.
  static int GetSecondsLeft(int hours, int minutes, int seconds);
  /// As above against the caller's reading of the current local date-time.
  static int GetSecondsLeft(int hours, int minutes, int seconds, const engine::DateTime& now);
  /// Whether dateTime lies on an earlier calendar day than today (local clock).
  static bool IsPassNextDay(const engine::DateTime& dateTime);
  /// As above against the caller's reading of the current local date-time.
  static bool IsPassNextDay(const engine::DateTime& dateTime, const engine::DateTime& now);

  // ---- Number texts ----

  /// Unit suffixes: entry k goes after a number divided by 10^(3k).
  static constexpr std::array<std::string_view, 57> TextFormat = {
      " ",   " K",  " M",  " B",  " T",  " a",  " b",  " c",  " d",  " e",  " f",  " g",  " h",  " i",  " j",
      " k",  " l",  " m",  " n",  " o",  " p",  " q",  " r",  " s",  " t",  " u",  " v",  " w",  " x",  " y",
      " z",  " aa", " ab", " ac", " ad", " ae", " af", " ag", " ah", " ai", " aj", " ak", " al", " am", " an",
      " ao", " ap", " aq", " ar", " as", " at", " au", " av", " aw", " ax", " ay", " az"};

  /// Below 1000 the whole part; above, two decimals and a suffix of TextFormat ("1.50 K", "2 K" with
  /// a ".00" fraction trimmed); the empty text past the table (10^171 on) and for NaN or infinity.
  static std::string FormatDouble(double number);
  /// "0" for zero; from about 0.001 up to 999 and for every negative number the whole part as a
  /// 32-bit integer (saturated); otherwise FormatDouble. Empty for NaN or infinity.
  static std::string FormatDouble2(double number);
  /// At most two decimals, no trailing zeros ("1.5", "2"); empty for NaN or infinity.
  static std::string FormatFloat(double number);
  /// Whole number up to 999, then two decimals with " K", " M", " B" or " T", and from 10^15 on the
  /// "0.00e0" form ("1.00e15").
  static std::string FormatLong(int64_t number);
  /// Two decimals below 1000, then two decimals with " K" to " T" (nothing trimmed), and from 10^15
  /// on the "0.00e0" form; empty for NaN or infinity.
  static std::string FormatMultiplier(double number);

  // ---- Web ----

  /// The start of the body at resource: at most its first 80 bytes when the answer's status lies
  /// from 200 to 298; the empty text for any other status or any failure. It waits for the answer
  /// (at most the web layer's time-out), holding the frame up.
  static std::string GetHtmlFromUri(engine::Engine& engine, const std::string& resource);

  // ---- Copies and searches ----

  /// A copy of source made by T's copy constructor, so it is as deep as that constructor is. An
  /// owning pointer (std::shared_ptr, std::unique_ptr) is copied by copying the object it points to,
  /// and an empty one gives an empty one; std::optional and containers copy their contents. A type
  /// that cannot be copied does not compile.
  template <typename T>
  static T Clone(const T& source) {
    using Pointer = tool_helper_detail::OwningPointer<T>;
    if constexpr (Pointer::value) {
      using Element = typename Pointer::Element;
      static_assert(!std::is_array_v<Element> && std::is_copy_constructible_v<Element>,
                    "The type must be serializable.");
      if (!source) return T{};
      if constexpr (std::is_same_v<T, std::shared_ptr<Element>>) {
        return std::make_shared<Element>(*source);
      } else {
        return std::make_unique<Element>(*source);
      }
    } else {
      static_assert(std::is_copy_constructible_v<T>, "The type must be serializable.");
      return T(source);
    }
  }

  /// A copy of source written to JSON text and read back as a T, through T's to_json and from_json.
  /// Only what the JSON form keeps survives; nlohmann::json exceptions pass through.
  template <typename T>
  static T CloneJson(const T& source) {
    const nlohmann::json written = source;
    return nlohmann::json::parse(written.dump()).template get<T>();
  }

  /// Every index holding the smallest value, ascending; throws std::invalid_argument when empty.
  static std::vector<int> GetIndexOfSmallestNumber(const std::vector<int>& inputs);

  /// Activates the transform's object and puts it back at its parent's origin at scale one.
  static void SetDefaultTransform(engine::Transform& transform);
  /// After timer seconds of real time (the time scale does not stretch it), sets the object
  /// active or inactive. Nothing happens if the object is destroyed first.
  static void DelaySetActive(engine::GameObject& obj, bool active, float timer);
  /// Copies target's placement onto transform, in the order: anchored position, maximum anchor,
  /// minimum anchor, local position, local scale, maximum offset, minimum offset, pivot.
  static void SetRectTransform(engine::RectTransform& transform, const engine::RectTransform& target);

private:
  /// Truncates toward zero into an int, saturating at the int limits; NaN gives 0.
  static int TruncateToInt(double value);
};
