#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

#include "src/tools/ToolHelper.h"

namespace {

// Digits printed past the kept ones to tell an exact half from a value merely near it.
constexpr int kTieDigits = 30;

// to_chars sends an exact half to the even neighbour; number texts round it away from zero instead
// (1.125 shows as 1.13), so a half is nudged one step outward before printing.
double AwayFromZeroOnHalf(double value, std::chars_format format, int precision) {
  char buffer[400 + kTieDigits];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision + kTieDigits);
  const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  const size_t first = text.find('.') + 1 + static_cast<size_t>(precision);
  const size_t end = std::min(text.find('e'), text.size());
  const std::string_view dropped = text.substr(first, end - first);
  const bool half = dropped.front() == '5' && dropped.find_first_not_of('0', 1) == std::string_view::npos;
  return half ? std::nextafter(value, std::copysign(HUGE_VAL, value)) : value;
}

// Fixed notation with a '.' decimal point whatever the process locale. A finite double needs at
// most 309 digits before the point.
std::string Fixed(double value, int decimals) {
  char buffer[400];
  const double printed = AwayFromZeroOnHalf(value, std::chars_format::fixed, decimals);
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, printed, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}

// The "0.00e0" form: two decimals, then the exponent with no plus sign and no leading zeros.
std::string Exponent(double value) {
  char buffer[32];
  const double printed = AwayFromZeroOnHalf(value, std::chars_format::scientific, 2);
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, printed, std::chars_format::scientific, 2);
  const std::string text(buffer, result.ptr);
  const size_t e = text.find('e');
  const bool negative = text[e + 1] == '-';
  size_t digits = e + 2;
  while (digits + 1 < text.size() && text[digits] == '0') ++digits;
  return text.substr(0, e) + (negative ? "e-" : "e") + text.substr(digits);
}

std::string WithSuffix(double scaled, std::string_view suffix) {
  return Fixed(scaled, 2) + std::string(suffix);
}

// "2.00 K" reads better as "2 K"; any other fraction stays.
std::string TrimZeroFraction(const std::string& text) {
  const size_t space = text.find(' ');
  if (space == std::string::npos) return text;
  const size_t point = text.find('.');
  if (point == std::string::npos || point > space) return text;
  if (text.compare(point + 1, space - point - 1, "00") != 0) return text;
  return text.substr(0, point) + text.substr(space);
}

// The scaled text for numbers from 10^15 on, where the short suffixes end.
std::string LargeWithSuffix(double number) {
  if (number < 1e3) return Fixed(number, 2);
  if (number < 1e6) return WithSuffix(number / 1e3, " K");
  if (number < 1e9) return WithSuffix(number / 1e6, " M");
  if (number < 1e12) return WithSuffix(number / 1e9, " B");
  return WithSuffix(number / 1e12, " T");
}

}  // namespace

int ToolHelper::TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

std::string ToolHelper::FormatDouble(double number) {
  if (!std::isfinite(number)) return "";
  if (number < 1000) {
    const double whole = std::trunc(number);
    return Fixed(whole == 0 ? 0.0 : whole, 0);
  }
  const int e = static_cast<int>(std::floor(std::log10(number)));
  if (e <= 5) return TrimZeroFraction(WithSuffix(number / 1e3, " K"));
  const size_t k = static_cast<size_t>(e / 3);
  if (k >= TextFormat.size()) return "";
  return TrimZeroFraction(WithSuffix(number / std::pow(10.0, static_cast<double>(3 * k)), TextFormat[k]));
}

std::string ToolHelper::FormatDouble2(double number) {
  if (!std::isfinite(number)) return "";
  if (number == 0) return "0";
  // The logarithm of a negative number is undefined; it counts as 0, so negatives print whole.
  const double magnitude = std::log10(number);
  const int e = std::isnan(magnitude) ? 0 : TruncateToInt(magnitude);
  if (e >= -2 && e <= 2) return std::to_string(TruncateToInt(number));
  return FormatDouble(number);
}

std::string ToolHelper::FormatFloat(double number) {
  if (!std::isfinite(number)) return "";
  std::string text = Fixed(number, 2);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

std::string ToolHelper::FormatLong(int64_t number) {
  if (number <= 999) return std::to_string(number);
  if (number <= 999'999'999'999'999) return LargeWithSuffix(static_cast<double>(number));
  return Exponent(static_cast<double>(number));
}

std::string ToolHelper::FormatMultiplier(double number) {
  if (!std::isfinite(number)) return "";
  if (number < 1e15) return LargeWithSuffix(number);
  return Exponent(number);
}

std::vector<int> ToolHelper::GetIndexOfSmallestNumber(const std::vector<int>& inputs) {
  if (inputs.empty()) throw std::invalid_argument("GetIndexOfSmallestNumber: inputs is empty");
  int smallest = inputs.front();
  for (int value : inputs) {
    if (value < smallest) smallest = value;
  }
  std::vector<int> indices;
  for (size_t i = 0; i < inputs.size(); ++i) {
    if (inputs[i] == smallest) indices.push_back(static_cast<int>(i));
  }
  return indices;
}
