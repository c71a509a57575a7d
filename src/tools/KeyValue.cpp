/*
 * Reads text strictly as an int or a float, and maps a key and value pair to and from JSON. The
 * getters go through ParseInt or ParseFloat into the Parse template, where NumberPart trims the
 * text and checks its start before std::from_chars reads the digits. The untrimmed text travels
 * along so that errors can quote it.
 */
#include "src/tools/KeyValue.h"

#include <cctype>
#include <charconv>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace {

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kSpaces = " \t\n\v\f\r";
  const size_t first = text.find_first_not_of(kSpaces);
  // Blank text has to leave here, as substr would throw on npos.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

[[noreturn]] void NotANumber(std::string_view text, const char* kind) {
  throw std::invalid_argument("KeyValue: \"" + std::string(text) + "\" is not " + kind);
}

// The number part of text: surrounding spaces and one leading '+' removed. Anything that does not
// start with a digit or a point after its sign (so no "inf" or "nan") is refused here.
std::string_view NumberPart(std::string_view text, const char* kind) {
  std::string_view number = Trimmed(text);
  // std::from_chars does not accept a leading '+', so it is removed here. Remembering it keeps
  // body at 0 for "+-5", whose '-' is then refused below.
  const bool plus = !number.empty() && number.front() == '+';
  if (plus) number.remove_prefix(1);
  const size_t body = !plus && !number.empty() && number.front() == '-' ? 1 : 0;
  // Catches empty text and a lone sign, so number[body] stays in range.
  if (number.size() <= body) NotANumber(text, kind);
  const char first = number[body];
  // std::isdigit is undefined for negative values, hence the cast.
  if (!std::isdigit(static_cast<unsigned char>(first)) && first != '.') NotANumber(text, kind);
  return number;
}

template <typename T>
T Parse(std::string_view text, const char* kind) {
  const std::string_view number = NumberPart(text, kind);
  T value{};
  const char* end = number.data() + number.size();
  const auto result = std::from_chars(number.data(), end, value);
  if (result.ec == std::errc::result_out_of_range) {
    throw std::out_of_range("KeyValue: \"" + std::string(text) + "\" is out of range");
  }
  // Parsing may stop early without an error: "12abc" ends at 'a', and "3.5" read as an int ends at
  // the point. Comparing with end refuses both.
  if (result.ec != std::errc() || result.ptr != end) NotANumber(text, kind);
  return value;
}

std::string TextField(const nlohmann::json& json, const char* key) {
  const auto found = json.find(key);
  return found == json.end() ? std::string() : found->get<std::string>();
}

}  // namespace

KeyValue::KeyValue(std::string strKey, std::string strValue)
    : Key(std::move(strKey)), Value(std::move(strValue)) {}

int KeyValue::GetKeyToInt() const { return ParseInt(Key); }
float KeyValue::GetKeyToFloat() const { return ParseFloat(Key); }
int KeyValue::GetValueToInt() const { return ParseInt(Value); }
float KeyValue::GetValueToFloat() const { return ParseFloat(Value); }

int KeyValue::ParseInt(std::string_view text) { return Parse<int>(text, "an integer"); }

float KeyValue::ParseFloat(std::string_view text) { return Parse<float>(text, "a number"); }

void to_json(nlohmann::json& json, const KeyValue& record) {
  json = nlohmann::json{{"Key", record.Key}, {"Value", record.Value}};
}

void from_json(const nlohmann::json& json, KeyValue& record) {
  record.Key = TextField(json, "Key");
  record.Value = TextField(json, "Value");
}
