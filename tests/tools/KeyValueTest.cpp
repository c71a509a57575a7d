/*
 * Checks that a pair of strings reads back as numbers under strict rules and survives JSON in both
 * directions. The getters are tried on whole objects, the static parsers on tables of accepted and
 * refused text. Malformed text must throw std::invalid_argument, and well-formed text outside the
 * type's range must throw std::out_of_range, so callers can tell the two apart. KeyValueMaxLevel
 * goes through the same getters and JSON path, with Source as an extra field.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>
#include <string>

#include "src/tools/KeyValue.h"
#include "src/tools/KeyValueMaxLevel.h"

namespace {

TEST(KeyValueTest, GettersReadKeyAndValue) {
  const KeyValue record("12", "3.5");
  EXPECT_EQ(record.GetKeyToInt(), 12);
  EXPECT_FLOAT_EQ(record.GetKeyToFloat(), 12.0f);
  EXPECT_FLOAT_EQ(record.GetValueToFloat(), 3.5f);
  // "3.5" starts with a whole number, but the leftover ".5" must be refused instead of being cut
  // to 3.
  EXPECT_THROW(record.GetValueToInt(), std::invalid_argument);

  const KeyValueMaxLevel level("-4", "250");
  EXPECT_EQ(level.GetKeyToInt(), -4);
  EXPECT_EQ(level.GetValueToInt(), 250);
  EXPECT_FLOAT_EQ(level.GetValueToFloat(), 250.0f);
  EXPECT_TRUE(level.Source.empty());
  EXPECT_TRUE(KeyValue().Key.empty());
}

TEST(KeyValueTest, ParseInt) {
  struct Case {
    const char* text;
    int expected;
  };
  // One sign and outer spaces are accepted. The lowest int is written as a subtraction because the
  // literal 2147483648 does not fit in an int, even with a minus in front.
  const Case good[] = {{"0", 0},
                       {"42", 42},
                       {"-42", -42},
                       {"+7", 7},
                       {" 15 ", 15},
                       {"2147483647", 2147483647},
                       {"-2147483648", -2147483647 - 1}};
  for (const Case& c : good) EXPECT_EQ(KeyValue::ParseInt(c.text), c.expected) << c.text;

  // "12abc" and "1 2" begin with a valid number, so the parser has to check that the whole text
  // was used.
  const char* bad[] = {"", " ", "abc", "12abc", "1.5", "1,000", "0x10", "+-3", "--3", "- 3", "1 2", "+"};
  for (const char* text : bad) EXPECT_THROW(KeyValue::ParseInt(text), std::invalid_argument) << text;

  EXPECT_THROW(KeyValue::ParseInt("2147483648"), std::out_of_range);
  EXPECT_THROW(KeyValue::ParseInt("-99999999999"), std::out_of_range);
}

TEST(KeyValueTest, ParseFloat) {
  struct Case {
    const char* text;
    float expected;
  };
  const Case good[] = {{"1.5", 1.5f},    {"-0.25", -0.25f}, {".5", 0.5f},       {"3", 3.0f},
                       {"1e3", 1000.0f}, {"+2.5", 2.5f},    {"\t7.75\n", 7.75f}};
  for (const Case& c : good) EXPECT_FLOAT_EQ(KeyValue::ParseFloat(c.text), c.expected) << c.text;

  // The C library's float parsing accepts "nan" and "inf", so these cases need a refusal of their
  // own.
  const char* bad[] = {"", "x", "1.5f", "1,5", "nan", "inf", "-Infinity", "1.5.2", "e5", "- 1"};
  for (const char* text : bad) EXPECT_THROW(KeyValue::ParseFloat(text), std::invalid_argument) << text;

  // The largest float is about 3.4e38 and the smallest above zero about 1.4e-45; underflow is an
  // error here, not a quiet 0.
  EXPECT_THROW(KeyValue::ParseFloat("1e40"), std::out_of_range);
  EXPECT_THROW(KeyValue::ParseFloat("1e-50"), std::out_of_range);
}

TEST(KeyValueTest, ParseFloatIgnoresTheProcessLocale) {
  // Copied to a string because a later setlocale call may overwrite the returned buffer.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // Where no German locale is installed this checks the current one only.
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  EXPECT_FLOAT_EQ(KeyValue::ParseFloat("1.5"), 1.5f);
  EXPECT_THROW(KeyValue::ParseFloat("1,5"), std::invalid_argument);
  std::setlocale(LC_ALL, previous.c_str());
}

TEST(KeyValueTest, JsonRoundTrip) {
  const nlohmann::json written = KeyValue("speed", "1.25");
  EXPECT_EQ(written, nlohmann::json::parse(R"({"Key":"speed","Value":"1.25"})"));
  const auto read = written.get<KeyValue>();
  EXPECT_EQ(read.Key, "speed");
  EXPECT_EQ(read.Value, "1.25");

  KeyValueMaxLevel level("level", "30");
  level.Source = "remote";
  const nlohmann::json levelJson = level;
  EXPECT_EQ(levelJson, nlohmann::json::parse(R"({"Key":"level","Value":"30","Source":"remote"})"));
  const auto levelRead = levelJson.get<KeyValueMaxLevel>();
  EXPECT_EQ(levelRead.Key, "level");
  EXPECT_EQ(levelRead.Value, "30");
  EXPECT_EQ(levelRead.Source, "remote");
}

TEST(KeyValueTest, JsonWithMissingOrWrongFields) {
  // An absent field keeps its empty default, while a present field of the wrong type throws.
  const auto partial = nlohmann::json::parse(R"({"Key":"only"})").get<KeyValueMaxLevel>();
  EXPECT_EQ(partial.Key, "only");
  EXPECT_TRUE(partial.Value.empty());
  EXPECT_TRUE(partial.Source.empty());
  EXPECT_THROW(nlohmann::json::parse(R"({"Key":5})").get<KeyValue>(), nlohmann::json::type_error);
}

}  // namespace
