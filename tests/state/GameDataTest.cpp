/*
 * Checks the save record as JSON text, through SerializeGameData and DeserializeGameData, and the
 * rules that turn interstitial counts into a character on offer. The text tests compare whole
 * strings, so key order and number format are fixed by them too. The reading tests sort input into
 * three outcomes: repaired, filled with defaults, or refused with an exception. The offer tests
 * pass a seeded engine::Random to AddCountShowFull or ResetAdsChar, then compare AdsChar with the
 * indices in UnlockChar, where -1 means nothing is on offer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "src/state/GameData.h"

namespace {

constexpr const char* kDefaultJson =
    R"({"Gem":0,"SaveTime":0.0,"Level":1,"CurrentChar":0,"UnlockChar":[0],"isBuyRemoveAds":false,)"
    R"("CountShowFull":0,"AdsChar":-1,"CurrentEXP":0})";

// Binary mode keeps the bytes as they are on disk, which the byte-for-byte comparison needs. A
// file that cannot be opened gives an empty string, which DeserializeGameData then refuses.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::filesystem::path(FREEZELINE_FIXTURES_DIR) / "object-stream" / name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool Owns(const GameData& data, int index) {
  return std::find(data.UnlockChar.begin(), data.UnlockChar.end(), index) != data.UnlockChar.end();
}

TEST(GameDataTest, NewRecordHasTheDefaultsAndTheirText) {
  const GameData data;
  EXPECT_EQ(data.Gem, 0);
  EXPECT_EQ(data.SaveTime, 0.0);
  EXPECT_EQ(data.Level, 1);
  EXPECT_EQ(data.CurrentChar, 0);
  EXPECT_EQ(data.UnlockChar, std::vector<int32_t>{0});
  EXPECT_FALSE(data.isBuyRemoveAds);
  EXPECT_EQ(data.CountShowFull, 0);
  EXPECT_EQ(data.AdsChar, -1);
  EXPECT_EQ(data.CurrentEXP, 0);
  EXPECT_EQ(SerializeGameData(data), kDefaultJson);
  EXPECT_EQ(DeserializeGameData(kDefaultJson), data);
}

TEST(GameDataTest, PeerSaveTextReadsAndWritesBackUnchanged) {
  const std::string text = ReadFixture("default-save.txt");
  const GameData data = DeserializeGameData(text);
  // Exact equality is meant here: parsing must give the same double as the compiler's reading of
  // this literal.
  EXPECT_EQ(data.SaveTime, 851234567.123);
  EXPECT_EQ(data.Level, 1);
  EXPECT_EQ(SerializeGameData(data), text);
}

TEST(GameDataTest, EveryFieldSurvivesARoundTrip) {
  GameData data;
  // The lowest int32 is built by subtraction because 2147483648 does not fit in an int, so its
  // negation would start from a wider type.
  data.Gem = -2147483647 - 1;
  // The fraction is 1/16, which a double holds exactly, so the expected text has no rounding in
  // it.
  data.SaveTime = 787654321.0625;
  data.Level = 21;
  data.CurrentChar = 13;
  data.UnlockChar = {0, 13, 4, 7};
  data.isBuyRemoveAds = true;
  data.CountShowFull = 2147483647;
  data.AdsChar = 9;
  data.CurrentEXP = 9;
  const std::string text = SerializeGameData(data);
  EXPECT_EQ(
      text,
      R"({"Gem":-2147483648,"SaveTime":787654321.0625,"Level":21,"CurrentChar":13,"UnlockChar":[0,13,4,7],)"
      R"("isBuyRemoveAds":true,"CountShowFull":2147483647,"AdsChar":9,"CurrentEXP":9})");
  EXPECT_EQ(DeserializeGameData(text), data);
}

TEST(GameDataTest, SaveTimeIsWrittenInShortestRoundTripForm) {
  // Whole values keep a ".0" so that they stay fractions in JSON, while an exponent form such as
  // 1e+21 needs none. NaN and infinity have no JSON form and are written as 0.0.
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.0, "0.0"},
      {851234567.123, "851234567.123"},
      {787654321.0, "787654321.0"},
      {0.1, "0.1"},
      {-3.5, "-3.5"},
      {1e21, "1e+21"},
      {std::numeric_limits<double>::quiet_NaN(), "0.0"},
      {std::numeric_limits<double>::infinity(), "0.0"},
  };
  for (const Case& c : cases) {
    GameData data;
    data.SaveTime = c.value;
    const std::string text = SerializeGameData(data);
    // The key before the number and the comma after it pin the whole value: without the comma, 0.1
    // would also match the start of 0.12.
    EXPECT_NE(text.find(std::string(R"("SaveTime":)") + c.text + ","), std::string::npos) << text;
    // A non-finite time comes back as 0.0, so only finite values can be compared with what went
    // in.
    if (std::isfinite(c.value)) {
      EXPECT_EQ(DeserializeGameData(text).SaveTime, c.value) << c.text;
    }
  }
}

// Reading repairs the list instead of refusing it. Index 0 is put first even when it is absent or
// comes later, repeats are dropped, and indices outside 0 to 13 are discarded. For example
// [13,13,1,13] gives 0, then 13, then 1, and [14,-1,2,99] leaves only 2 behind the 0.
TEST(GameDataTest, UnlockCharKeepsDistinctRosterIndicesInFirstOccurrenceOrder) {
  struct Case {
    const char* json;
    std::vector<int32_t> expected;
  };
  const Case cases[] = {
      {R"({"UnlockChar":[3,0,5]})", {0, 3, 5}},
      {R"({"UnlockChar":[3,0,3]})", {0, 3}},
      {R"({"UnlockChar":[13,13,1,13]})", {0, 13, 1}},
      {R"({"UnlockChar":[]})", {0}},
      {R"({})", {0}},
      {R"({"UnlockChar":[0,0,0]})", {0}},
      {R"({"UnlockChar":[14,-1,2,99]})", {0, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(DeserializeGameData(c.json).UnlockChar, c.expected) << c.json;
}

TEST(GameDataTest, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
  // The lower-case "gem" counts as an unknown key, so Gem must stay 0 and not become 99.
  const GameData data = DeserializeGameData(R"({"Level":7,"Pets":[1,2],"gem":99,"Extra":{"a":null}})");
  GameData expected;
  expected.Level = 7;
  EXPECT_EQ(data, expected);
}

TEST(GameDataTest, TextThatHoldsNoRecordThrows) {
  // The cases cover text that is not one JSON object, integers that are fractional or too large,
  // and values of the wrong type. 18446744073709551615 is 2^64-1, which a careless narrowing to 32
  // bits would turn into -1. An explicit null is refused, unlike a missing key.
  const char* const texts[] = {
      "",
      "null",
      "[]",
      "5",
      R"("text")",
      "{",
      R"({"Gem":1}x)",
      R"({"Gem":"5"})",
      R"({"Gem":1.5})",
      R"({"Gem":3000000000})",
      R"({"Gem":-3000000000})",
      R"({"Gem":18446744073709551615})",
      R"({"Level":null})",
      R"({"SaveTime":null})",
      R"({"SaveTime":"now"})",
      R"({"UnlockChar":null})",
      R"({"UnlockChar":3})",
      R"({"UnlockChar":[1,"2"]})",
      R"({"UnlockChar":[1,null]})",
      R"({"isBuyRemoveAds":1})",
      R"({"AdsChar":true})",
  };
  for (const char* text : texts) EXPECT_ANY_THROW(DeserializeGameData(text)) << text;
}

TEST(GameDataTest, WrongTypeMessageNamesTheKey) {
  try {
    DeserializeGameData(R"({"CurrentEXP":"9"})");
    ADD_FAILURE() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("\"CurrentEXP\""), std::string::npos) << e.what();
  }
}

TEST(GameDataTest, ThirdInterstitialPutsAnUnownedCharacterOnOffer) {
  engine::Random rng(7);
  GameData data;
  data.UnlockChar = {0, 2, 5};
  // The first two calls only count. The third brings CountShowFull to 3 and draws an offer from 1
  // to 13, leaving out the owned 2 and 5.
  data.AddCountShowFull(rng);
  data.AddCountShowFull(rng);
  EXPECT_EQ(data.CountShowFull, 2);
  EXPECT_EQ(data.AdsChar, -1);
  data.AddCountShowFull(rng);
  EXPECT_EQ(data.CountShowFull, 3);
  EXPECT_GE(data.AdsChar, 1);
  EXPECT_LE(data.AdsChar, 13);
  EXPECT_FALSE(Owns(data, data.AdsChar));

  // An offer that is still unowned must survive further counting, so the count goes on to 5
  // without a new draw.
  const int offer = data.AdsChar;
  data.AddCountShowFull(rng);
  data.AddCountShowFull(rng);
  EXPECT_EQ(data.CountShowFull, 5);
  EXPECT_EQ(data.AdsChar, offer);
}

TEST(GameDataTest, AnOfferThatWasBoughtIsReplaced) {
  engine::Random rng(11);
  GameData data;
  // One call takes the count from 2 to 3 while the standing offer, 4, is already in UnlockChar, so
  // keeping it would offer an owned character.
  data.CountShowFull = 2;
  data.AdsChar = 4;
  data.UnlockChar = {0, 4};
  data.AddCountShowFull(rng);
  EXPECT_EQ(data.CountShowFull, 3);
  EXPECT_NE(data.AdsChar, -1);
  EXPECT_FALSE(Owns(data, data.AdsChar));
}

TEST(GameDataTest, ResetAdsCharOffersEveryUnownedCharacterAndNeverAnOwnedOne) {
  engine::Random rng(3);
  GameData data;
  data.UnlockChar = {0, 1, 6, 13};
  std::set<int32_t> offered;
  // Ten characters are unowned, so 500 draws make it very unlikely that one is missed, and the set
  // comparison below can demand the exact ten. The count is 3 after a reset even though it began
  // at 0.
  for (int round = 0; round < 500; ++round) {
    data.ResetAdsChar(rng);
    EXPECT_EQ(data.CountShowFull, 3);
    EXPECT_FALSE(Owns(data, data.AdsChar)) << data.AdsChar;
    offered.insert(data.AdsChar);
  }
  EXPECT_EQ(offered, (std::set<int32_t>{2, 3, 4, 5, 7, 8, 9, 10, 11, 12}));
}

TEST(GameDataTest, NoOfferWhenEveryCharacterIsOwned) {
  engine::Random rng(5);
  struct Case {
    const char* name;
    std::vector<int32_t> owned;
  };
  const Case cases[] = {
      {"whole roster", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
      // A list that lost index 0 must not make the draw run for ever.
      {"all but index 0", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
  };
  for (const Case& c : cases) {
    GameData data;
    data.UnlockChar = c.owned;
    data.AdsChar = 5;
    data.CountShowFull = 2;
    // The first request moves the count from 2 to 3 and clears the stale offer 5. The next two
    // find nothing to offer and leave the count at 3, where plain counting would have reached 5.
    for (int request = 0; request < 3; ++request) {
      data.AddCountShowFull(rng);
      EXPECT_EQ(data.AdsChar, -1) << c.name;
    }
    EXPECT_EQ(data.CountShowFull, 3) << c.name;
  }
}

}  // namespace
