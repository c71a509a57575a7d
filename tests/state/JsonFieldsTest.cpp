/*
 * Checks how numbers and vectors cross between C++ and JSON: the text must be the shortest that
 * reads back to the same value, and values that do not fit must be refused. Fixed cases show the
 * format, and seeded random rounds compare it with std::to_chars through Shortest. Refusal differs
 * by direction: writing a non-finite number throws std::invalid_argument, while reading an
 * unsuitable value throws std::runtime_error.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Random.h"
#include "src/state/JsonFields.h"

namespace {

using Json = JsonFields::Json;

std::string FloatText(float value) { return JsonFields::Write(JsonFields::FloatJson(value, "value")); }

// The shortest round-trip text from the standard library, as a JSON number.
template <typename T>
std::string Shortest(T value) {
  // The shortest form of a double takes at most 24 characters, so the buffer cannot run out and
  // the error code is not looked at.
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  std::string number(text, end);
  // std::to_chars writes 150.0 as 150, which JSON would read back as an integer, so ".0" is added.
  // Text with a point or an exponent, such as 1e-05, is already a fraction.
  if (number.find_first_of(".e") == std::string::npos) number += ".0";
  return number;
}

TEST(JsonFieldsTest, FloatsAreWrittenInTheirShortestText) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.1f, "0.1"},
      {1.5f, "1.5"},
      {-2.0f, "-2.0"},
      {0.0f, "0.0"},
      {150.0f, "150.0"},
      {123.456f, "123.456"},
      {270.0f, "270.0"},
      {0.3f, "0.3"},
      {-0.7f, "-0.7"},
      {1e-5f, "1e-05"},
      {16777216.0f, "16777216.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatText(c.value), c.text) << c.text;
}

TEST(JsonFieldsTest, RandomFloatsReadBackBitForBitFromTheirShortestText) {
  engine::Random rng(99);
  for (int round = 0; round < 20000; ++round) {
    // Every third round is scaled down to between about -1 and 1, so that small magnitudes are
    // covered as well as values up to 1000.
    const float value = rng.Range(-1000.0f, 1000.0f) * (round % 3 == 0 ? 0.001f : 1.0f);
    const std::string text = FloatText(value);
    EXPECT_EQ(text, Shortest(value));
    const float back = JsonFields::FloatValue(Json::parse(text), "value");
    // Comparing bits is stricter than comparing floats, since -0.0 == 0.0 would hide a lost sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(value)) << text;
  }
}

TEST(JsonFieldsTest, DoublesAreWrittenInTheirShortestRoundTripText) {
  engine::Random rng(17);
  for (int round = 0; round < 20000; ++round) {
    // A 64-bit draw shifted right by 11 has at most 53 bits, which a double holds exactly.
    // Dividing by 1024 only changes the exponent, while the factor 1e-6 in even rounds brings in
    // rounding and long fractions.
    const double value = static_cast<double>(rng.Next() >> 11) / 1024.0 * (round % 2 == 0 ? 1e-6 : 1.0);
    const std::string text = JsonFields::Write(Json(value));
    EXPECT_EQ(text, Shortest(value));
    EXPECT_EQ(Json::parse(text).get<double>(), value) << text;
  }
  EXPECT_THROW(JsonFields::Write(Json(std::numeric_limits<double>::quiet_NaN())), std::invalid_argument);
}

TEST(JsonFieldsTest, WriteMatchesTheLibraryForEverythingButFractions) {
  // The sample holds escapes, a control character, empty containers, unsorted keys and the largest
  // unsigned 64-bit integer, but no fraction, because fractions are where Write may differ from
  // dump().
  const auto json = Json::parse(
      R"({"b":[1,-2,true,null,"\u00e9\n\"q\"\u0001"],"a":{"z":{},"y":[]},"n":18446744073709551615})");
  EXPECT_EQ(JsonFields::Write(json), json.dump());
}

TEST(JsonFieldsTest, NonFiniteFloatsAreRefused) {
  EXPECT_THROW(JsonFields::FloatJson(std::numeric_limits<float>::quiet_NaN(), "x"), std::invalid_argument);
  EXPECT_THROW(JsonFields::FloatJson(std::numeric_limits<float>::infinity(), "x"), std::invalid_argument);
  // 1e39 is a valid double but lies above the largest float, about 3.4e38, so it would become
  // infinity if it were merely narrowed.
  EXPECT_THROW(JsonFields::FloatValue(Json::parse("1e39"), "x"), std::runtime_error);
}

TEST(JsonFieldsTest, Int32AcceptsExactlyThe32BitIntegers) {
  EXPECT_EQ(JsonFields::Int32Value(Json::parse("2147483647"), "n"), 2147483647);
  EXPECT_EQ(JsonFields::Int32Value(Json::parse("-2147483648"), "n"), -2147483647 - 1);
  // The first two lie one step outside the range at either end. 1.0 is refused despite its whole
  // value, because it is stored as a fraction.
  const char* const bad[] = {"2147483648", "-2147483649", "1.0", "\"1\"", "true", "null", "[1]"};
  for (const char* text : bad)
    EXPECT_THROW(JsonFields::Int32Value(Json::parse(text), "n"), std::runtime_error) << text;
}

TEST(JsonFieldsTest, Vector3IsReadByNameAndWrittenInOrder) {
  // The starting values show what is left alone: y is missing from the JSON and stays 8, while x
  // and z are replaced whatever their order and the unknown w is ignored.
  glm::vec3 value{7.0f, 8.0f, 9.0f};
  JsonFields::ReadVector3(Json::parse(R"({"v":{"z":3,"x":1.5,"w":0}})"), "v", value);
  EXPECT_EQ(value, glm::vec3(1.5f, 8.0f, 3.0f));
  EXPECT_EQ(JsonFields::Write(JsonFields::Vector3Json(value, "v")), R"({"x":1.5,"y":8.0,"z":3.0})");
  EXPECT_THROW(JsonFields::ReadVector3(Json::parse(R"({"v":[1,2,3]})"), "v", value), std::runtime_error);
  try {
    JsonFields::ReadVector3(Json::parse(R"({"v":{"y":"up"}})"), "v", value);
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    // The message must give the path to the component, "v.y", and not only the vector's key.
    EXPECT_NE(std::string(e.what()).find("\"v.y\""), std::string::npos) << e.what();
  }
}

}  // namespace
