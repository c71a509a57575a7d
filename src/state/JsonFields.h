#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

/// Strict readers and writers for the members of the game's stored JSON records (the save file and
/// the level catalogue). A reader leaves its target alone when the member is missing and throws
/// std::runtime_error naming the member when it is present with the wrong type or out of range, so
/// a damaged file is noticed instead of being read as zeros.
class JsonFields {
public:
  using Json = nlohmann::ordered_json;

  JsonFields() = delete;

  /// The value itself when it is an object; what names it in the message otherwise.
  static const Json& Object(const Json& value, std::string_view what);
  /// The value itself when it is an array.
  static const Json& Array(const Json& value, std::string_view what);

  /// A JSON integer that fits 32 bits.
  static int32_t Int32Value(const Json& value, std::string_view what);
  /// Any JSON number that fits a float.
  static float FloatValue(const Json& value, std::string_view what);

  /// Reads object[key] into target when present (an integer that fits 32 bits).
  static void ReadInt32(const Json& object, const char* key, int32_t& target);
  /// Reads object[key] into target when present (an integer that fits 64 bits).
  static void ReadInt64(const Json& object, const char* key, int64_t& target);
  /// Reads object[key] into target when present (any JSON number).
  static void ReadDouble(const Json& object, const char* key, double& target);
  /// Reads object[key] into target when present (any JSON number that fits a float).
  static void ReadFloat(const Json& object, const char* key, float& target);
  /// Reads object[key] into target when present (true or false).
  static void ReadBool(const Json& object, const char* key, bool& target);
  /// Reads object[key] into target when present (a string).
  static void ReadString(const Json& object, const char* key, std::string& target);
  /// Reads object[key] into target when present: an object whose members "x", "y" and "z" are taken
  /// by name, each missing one leaving its part of target as it was.
  static void ReadVector3(const Json& object, const char* key, glm::vec3& target);

  /// The JSON number for a float: the double nearest to the float's shortest text, which Write
  /// prints as that text (0.1f is written 0.1, not 0.10000000149011612) and which reads back to the
  /// same float. Throws std::invalid_argument, naming what, for NaN and infinities, which JSON
  /// cannot hold.
  static Json FloatJson(float value, std::string_view what);
  /// {"x":..,"y":..,"z":..} with each part written as FloatJson.
  static Json Vector3Json(const glm::vec3& value, std::string_view what);

  /// Compact text of json (no white space, members in their stored order, strings escaped as the
  /// library does). Unlike the library's own dump, every non-integer number is written in the
  /// shortest text that reads back to the same double, with ".0" added when that text has neither a
  /// decimal point nor an exponent; the library's printer is sometimes a digit or two longer.
  /// Throws std::invalid_argument for a NaN or infinite number.
  static std::string Write(const Json& json);

private:
  static void WriteTo(std::string& out, const Json& json);
  static void WriteNumber(std::string& out, double value);
  [[noreturn]] static void Mismatch(const Json& value, std::string_view what, std::string_view expected);
};
