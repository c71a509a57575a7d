/*
 * Pins the exact texts that ToolHelper's number formatters produce, along with its search for the
 * smallest number and its two ways of copying a value. Each formatter test is a table of inputs
 * and texts run through one loop, where SCOPED_TRACE names the input of a failing row. The
 * expectations differ on purpose between formatters: they disagree about trimming zeros, about
 * negatives and about what follows the largest suffix. The structs further down serve the copy
 * tests, which change or compare the copy and then look at the source.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/tools/ToolHelper.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct DoubleCase {
  double number;
  const char* expected;
};

TEST(ToolHelperFormatTest, TextFormatTable) {
  // Entry n stands for a factor of 1000 to the power n, so the size sets the largest number that
  // still has a suffix. Index 56 covers 1e168 up to just below 1e171.
  ASSERT_EQ(ToolHelper::TextFormat.size(), 57u);
  EXPECT_EQ(ToolHelper::TextFormat[0], " ");
  EXPECT_EQ(ToolHelper::TextFormat[1], " K");
  EXPECT_EQ(ToolHelper::TextFormat[4], " T");
  EXPECT_EQ(ToolHelper::TextFormat[5], " a");
  EXPECT_EQ(ToolHelper::TextFormat[30], " z");
  EXPECT_EQ(ToolHelper::TextFormat[31], " aa");
  EXPECT_EQ(ToolHelper::TextFormat[56], " az");
}

TEST(ToolHelperFormatTest, FormatDouble) {
  // Below 1000, and for negatives of any size, the fraction is cut off and no suffix is used:
  // 999.9 gives 999 and -12345.6 gives -12345. From 1000 on the scaled value is rounded to two
  // decimals and a ".00" is dropped. The suffix is chosen before rounding, so 999999 becomes
  // 999.999 and then "1000 K", not "1 M". 1e171 would need entry 57, so it gives an empty text, as
  // infinity and NaN do.
  const DoubleCase cases[] = {
      {0, "0"},
      {999.9, "999"},
      {-5.7, "-5"},
      {-0.4, "0"},
      {-12345.6, "-12345"},
      {1000, "1 K"},
      {1500, "1.50 K"},
      {2000, "2 K"},
      {2001, "2 K"},  // 2.001 shows as 2.00 and is trimmed
      {12345, "12.35 K"},
      {1125, "1.13 K"},  // an exact half rounds away from zero
      {999'999, "1000 K"},
      {1'000'000, "1 M"},
      {1'250'000'000, "1.25 B"},
      {3e12, "3 T"},
      {2.5e15, "2.50 a"},
      {4.2e92, "420 z"},
      {1e93, "1 aa"},
      {7.5e170, "750 az"},
      {1e171, ""},
      {1e180, ""},
      {kInf, ""},
      {-kInf, ""},
      {std::nan(""), ""},
  };
  for (const DoubleCase& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(ToolHelper::FormatDouble(c.number), c.expected);
  }
}

TEST(ToolHelperFormatTest, FormatDouble2) {
  // Differs from FormatDouble for large negatives: -1e20 is held at the lowest 32-bit integer
  // instead of being printed in full.
  const DoubleCase cases[] = {
      {0, "0"},     {42.9, "42"},           {0.001, "0"}, {0.5, "0"}, {999.99, "999"},    {1234, "1.23 K"},
      {-3.9, "-3"}, {-1e20, "-2147483648"}, {2e6, "2 M"}, {kInf, ""}, {std::nan(""), ""},
  };
  for (const DoubleCase& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(ToolHelper::FormatDouble2(c.number), c.expected);
  }
}

TEST(ToolHelperFormatTest, FormatFloat) {
  // Up to two decimals, trailing zeros dropped and no suffix, so 1234.5 stays as it is. Exact
  // halves round away from zero on both sides (-2.125 gives -2.13), and a value that rounds to
  // zero loses its minus sign.
  const DoubleCase cases[] = {
      {1.5, "1.5"},     {2, "2"},          {3.14159, "3.14"},  {0.125, "0.13"}, {-0.001, "0"},
      {-2.25, "-2.25"}, {-2.125, "-2.13"}, {1234.5, "1234.5"}, {0, "0"},        {kInf, ""},
  };
  for (const DoubleCase& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(ToolHelper::FormatFloat(c.number), c.expected);
  }
}

TEST(ToolHelperFormatTest, FormatLong) {
  struct Case {
    int64_t number;
    const char* expected;
  };
  // The two decimals stay even when they are zeros, unlike in FormatDouble. Suffixes end at T;
  // from 1e15 on the text is a mantissa and an exponent without the plus sign that printf would
  // write. 11.25e15 is an exact half at 1.125 and must give 1.13, where rounding halves to even
  // would give 1.12.
  const Case cases[] = {
      {0, "0"},
      {-123456, "-123456"},
      {999, "999"},
      {1000, "1.00 K"},
      {999'999, "1000.00 K"},
      {1'500'000, "1.50 M"},
      {2'000'000'000, "2.00 B"},
      {999'999'999'999'999, "1000.00 T"},
      {1'000'000'000'000'000, "1.00e15"},
      {12'345'000'000'000'000, "1.23e16"},
      {11'250'000'000'000'000, "1.13e16"},
      {1125, "1.13 K"},
      {INT64_MAX, "9.22e18"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(ToolHelper::FormatLong(c.number), c.expected);
  }
}

TEST(ToolHelperFormatTest, FormatMultiplier) {
  // Two decimals are kept at every size here, including below 1000 and for negatives, and the
  // exponent form takes over at 1e15 as in FormatLong.
  const DoubleCase cases[] = {
      {1.5, "1.50"},    {-2, "-2.00"},     {1500, "1.50 K"},      {2e6, "2.00 M"},    {3.5e9, "3.50 B"},
      {1e12, "1.00 T"}, {1e15, "1.00e15"}, {2.5e300, "2.50e300"}, {std::nan(""), ""},
  };
  for (const DoubleCase& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(ToolHelper::FormatMultiplier(c.number), c.expected);
  }
}

TEST(ToolHelperFormatTest, NumberTextsIgnoreTheProcessLocale) {
  // A locale with a decimal comma must not leak into texts the game compares or stores.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // Where no German locale is installed this checks the current one only.
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  // With a decimal comma in force, a formatter that follows the C locale would give "1,50 K" here.
  EXPECT_EQ(ToolHelper::FormatDouble(1500), "1.50 K");
  EXPECT_EQ(ToolHelper::FormatFloat(1.5), "1.5");
  EXPECT_EQ(ToolHelper::FormatLong(1'000'000'000'000'000), "1.00e15");
  // Puts the saved locale back so that later tests in this process do not run under the German
  // one. The name was copied into a string because the next setlocale call may overwrite the
  // buffer it returned.
  std::setlocale(LC_ALL, previous.c_str());
}

TEST(ToolHelperFormatTest, GetIndexOfSmallestNumber) {
  struct Case {
    std::vector<int> inputs;
    std::vector<int> expected;
  };
  // Every position that holds the minimum is returned, in ascending order: in {3, 1, 2, 1} the
  // smallest value 1 sits at 1 and 3.
  const Case cases[] = {
      {{3, 1, 2, 1}, {1, 3}}, {{7}, {0}}, {{5, 5, 5}, {0, 1, 2}}, {{-1, 0, -2}, {2}}, {{4, 9, 8}, {0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToolHelper::GetIndexOfSmallestNumber(c.inputs), c.expected);
  }
  // An empty list has no smallest number, and that is reported by an exception rather than by an
  // empty result.
  EXPECT_THROW(ToolHelper::GetIndexOfSmallestNumber({}), std::invalid_argument);
}

// Payload for Clone. The vector is what the test changes after copying, to show that the copy owns
// its elements.
struct Loadout {
  std::string name;
  std::vector<int> levels;
  std::shared_ptr<int> shared;
};

TEST(ToolHelperFormatTest, CloneCopiesOwnedObjectsAndKeepsEmptyEmpty) {
  const auto source = std::make_shared<Loadout>(Loadout{"runner", {1, 2}, nullptr});
  const auto copy = ToolHelper::Clone(source);
  // ASSERT stops the test here, since the lines below dereference the copy.
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy.get(), source.get());
  copy->levels.push_back(3);
  EXPECT_EQ(source->levels.size(), 2u);

  const auto unique = std::make_unique<std::string>("gem");
  const auto uniqueCopy = ToolHelper::Clone(unique);
  ASSERT_NE(uniqueCopy, nullptr);
  EXPECT_EQ(*uniqueCopy, "gem");
  EXPECT_NE(uniqueCopy.get(), unique.get());

  // Empty holders must come back empty, so Clone has to test the holder before it reads the object
  // inside.
  EXPECT_EQ(ToolHelper::Clone(std::shared_ptr<Loadout>()), nullptr);
  EXPECT_EQ(ToolHelper::Clone(std::unique_ptr<int>()), nullptr);
  EXPECT_FALSE(ToolHelper::Clone(std::optional<Loadout>()).has_value());
  EXPECT_EQ(ToolHelper::Clone(std::optional<int>(4)), 4);
}

struct Ranking {
  std::string name;
  std::map<std::string, int> scores;
  double time = 0;
};

// nlohmann::json finds this pair by argument-dependent lookup, so both functions must stay in the
// same namespace as Ranking.
void to_json(nlohmann::json& json, const Ranking& r) {
  json = nlohmann::json{{"name", r.name}, {"scores", r.scores}, {"time", r.time}};
}

// at() throws when a key is missing, so a field lost on the way out cannot pass unnoticed as a
// default value.
void from_json(const nlohmann::json& json, Ranking& r) {
  json.at("name").get_to(r.name);
  json.at("scores").get_to(r.scores);
  json.at("time").get_to(r.time);
}

TEST(ToolHelperFormatTest, CloneJsonRoundTripsThroughText) {
  // The time has seventeen significant digits and is compared exactly below, so a copy that
  // shortens the number on its way through JSON fails.
  const Ranking source{"Player", {{"Bot 1", 3}, {"Bot 2", 1}}, 12.345678901234567};
  const Ranking copy = ToolHelper::CloneJson(source);
  EXPECT_EQ(copy.name, source.name);
  EXPECT_EQ(copy.scores, source.scores);
  EXPECT_EQ(copy.time, source.time);
  const std::vector<int> list{1, 2, 3};
  EXPECT_EQ(ToolHelper::CloneJson(list), list);
}

}  // namespace
