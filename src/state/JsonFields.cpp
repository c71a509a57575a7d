/*
 * Reads and writes members of stored JSON records under strict type and range checks. A reader
 * looks its key up, returns quietly when it is absent, and assigns a value only after its check
 * has passed; a failed check ends in Mismatch, which throws. In the other direction, Write walks
 * the tree recursively through WriteTo and passes floating-point numbers to WriteNumber. FloatJson
 * prepares floats beforehand so that they come out in their short form.
 */
#include "src/state/JsonFields.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

std::string Quoted(std::string_view what) { return "\"" + std::string(what) + "\""; }

}  // namespace

void JsonFields::Mismatch(const Json& value, std::string_view what, std::string_view expected) {
  // A number is shown by value, so a range error is visible: "Level" must be a 32-bit integer,
  // found 3000000000. Other kinds show only their type name, which keeps long content out of the
  // message.
  const std::string found = value.is_number() ? value.dump() : std::string(value.type_name());
  throw std::runtime_error(Quoted(what) + " must be " + std::string(expected) + ", found " + found);
}

const JsonFields::Json& JsonFields::Object(const Json& value, std::string_view what) {
  if (!value.is_object()) Mismatch(value, what, "an object");
  return value;
}

const JsonFields::Json& JsonFields::Array(const Json& value, std::string_view what) {
  if (!value.is_array()) Mismatch(value, what, "an array");
  return value;
}

int32_t JsonFields::Int32Value(const Json& value, std::string_view what) {
  constexpr auto kMin = std::numeric_limits<int32_t>::min();
  constexpr auto kMax = std::numeric_limits<int32_t>::max();
  // Unsigned is tested first because is_number_integer is also true for unsigned values. The
  // parser stores non-negative integers as unsigned and negative ones as signed. 3000000000 fails
  // the range test and reaches Mismatch, as does 5.0, which is a floating-point value.
  if (value.is_number_unsigned()) {
    const auto number = value.get<uint64_t>();
    if (number <= static_cast<uint64_t>(kMax)) return static_cast<int32_t>(number);
  } else if (value.is_number_integer()) {
    const auto number = value.get<int64_t>();
    if (number >= kMin && number <= kMax) return static_cast<int32_t>(number);
  }
  Mismatch(value, what, "a 32-bit integer");
}

float JsonFields::FloatValue(const Json& value, std::string_view what) {
  if (!value.is_number()) Mismatch(value, what, "a number");
  const auto number = value.get<double>();
  // The range is checked before the cast, since converting a double beyond float's range is
  // undefined; 1e39 is rejected here.
  if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
    Mismatch(value, what, "a number that fits a float");
  }
  return static_cast<float>(number);
}

// The library's find returns end() for a value that is not an object, so callers check with Object
// first; otherwise each member would silently count as missing.
void JsonFields::ReadInt32(const Json& object, const char* key, int32_t& target) {
  if (const auto found = object.find(key); found != object.end()) target = Int32Value(*found, key);
}

void JsonFields::ReadInt64(const Json& object, const char* key, int64_t& target) {
  const auto found = object.find(key);
  if (found == object.end()) return;
  if (found->is_number_unsigned() && found->get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX)) {
    // An unsigned value above INT64_MAX fails this branch and is kept out of the next one, where
    // it would turn negative, so it ends in Mismatch.
    target = static_cast<int64_t>(found->get<uint64_t>());
  } else if (found->is_number_integer() && !found->is_number_unsigned()) {
    target = found->get<int64_t>();
  } else {
    Mismatch(*found, key, "a 64-bit integer");
  }
}

void JsonFields::ReadDouble(const Json& object, const char* key, double& target) {
  const auto found = object.find(key);
  if (found == object.end()) return;
  // Integers pass too: 5 is read as 5.0.
  if (!found->is_number()) Mismatch(*found, key, "a number");
  target = found->get<double>();
}

void JsonFields::ReadFloat(const Json& object, const char* key, float& target) {
  if (const auto found = object.find(key); found != object.end()) target = FloatValue(*found, key);
}

void JsonFields::ReadBool(const Json& object, const char* key, bool& target) {
  const auto found = object.find(key);
  if (found == object.end()) return;
  if (!found->is_boolean()) Mismatch(*found, key, "true or false");
  target = found->get<bool>();
}

void JsonFields::ReadString(const Json& object, const char* key, std::string& target) {
  const auto found = object.find(key);
  if (found == object.end()) return;
  if (!found->is_string()) Mismatch(*found, key, "a string");
  target = found->get<std::string>();
}

void JsonFields::ReadVector3(const Json& object, const char* key, glm::vec3& target) {
  const auto found = object.find(key);
  if (found == object.end()) return;
  const Json& vector = Object(*found, key);
  // Each part refers to a component of target, so the loop writes straight into it. A bad z throws
  // after x and y have been stored, and the message names the member as key.z.
  const struct {
    const char* name;
    float& part;
  } parts[] = {{"x", target.x}, {"y", target.y}, {"z", target.z}};
  for (const auto& [name, part] : parts) {
    if (const auto member = vector.find(name); member != vector.end()) {
      part = FloatValue(*member, std::string(key) + "." + name);
    }
  }
}

JsonFields::Json JsonFields::FloatJson(float value, std::string_view what) {
  if (!std::isfinite(value)) {
    throw std::invalid_argument(Quoted(what) + " must be a finite number to be written as JSON");
  }
  // Write prints a double in its shortest text, and the double nearest to the float's shortest
  // text has that same shortest text.
  char text[32];
  // The shortest text of a float fits easily in 32 characters. to_chars writes no terminator, so
  // printed.ptr marks the end for from_chars.
  const auto printed = std::to_chars(text, text + sizeof text, value);
  double number = 0;
  std::from_chars(text, printed.ptr, number);
  return Json(number);
}

JsonFields::Json JsonFields::Vector3Json(const glm::vec3& value, std::string_view what) {
  Json vector = Json::object();
  // The three parts share one name, so an error names the vector and not the component.
  vector["x"] = FloatJson(value.x, what);
  vector["y"] = FloatJson(value.y, what);
  vector["z"] = FloatJson(value.z, what);
  return vector;
}

std::string JsonFields::Write(const Json& json) {
  std::string out;
  WriteTo(out, json);
  return out;
}

void JsonFields::WriteNumber(std::string& out, double value) {
  if (!std::isfinite(value))
    throw std::invalid_argument("JSON cannot hold the number " + std::to_string(value));
  char text[64];
  const auto printed = std::to_chars(text, text + sizeof text, value);
  const std::string_view number(text, static_cast<size_t>(printed.ptr - text));
  out.append(number);
  // 5.0 prints as "5" and gains ".0", so it is read back as a floating-point number and not an
  // integer. "2.5" and "1e+20" stay as they are.
  if (number.find_first_of(".e") == std::string_view::npos) out.append(".0");
}

void JsonFields::WriteTo(std::string& out, const Json& json) {
  switch (json.type()) {
    case Json::value_t::object: {
      out.push_back('{');
      bool first = true;
      for (auto member = json.begin(); member != json.end(); ++member) {
        if (!first) out.push_back(',');
        first = false;
        // Dumping the key as a JSON string supplies its quotes and escapes.
        out.append(Json(member.key()).dump());
        out.push_back(':');
        WriteTo(out, member.value());
      }
      out.push_back('}');
      break;
    }
    case Json::value_t::array: {
      out.push_back('[');
      for (size_t i = 0; i < json.size(); ++i) {
        if (i > 0) out.push_back(',');
        WriteTo(out, json[i]);
      }
      out.push_back(']');
      break;
    }
    // Integers have types of their own and go to the default branch, so they never gain a ".0".
    case Json::value_t::number_float:
      WriteNumber(out, json.get<double>());
      break;
    default:
      // Covers strings, integers, booleans and null. The library's dump throws for a string that
      // is not valid UTF-8.
      out.append(json.dump());
      break;
  }
}
