/*
 * Checks the JSON form of a single level, using the conversions that nlohmann::ordered_json finds
 * for MapData and writing through JsonFields::Write. The written text is compared whole, so key
 * order counts, while reading goes by name and fills gaps with defaults.
 */
#include <gtest/gtest.h>

#include <string>

#include "src/state/JsonFields.h"
#include "src/state/MapData.h"

namespace {

using Json = nlohmann::ordered_json;

TEST(MapDataTest, WrittenWithTheCatalogueKeysInOrder) {
  MapData level;
  level.LevelID = 3;
  level.GemReward = 150;
  level.TimeOut = 60;
  // The nearest float to 150.1 is slightly off, and printing it as a double would show extra
  // digits. The expected 150.1 holds only if the number is shortened as a float.
  level.FinishPositionZ = 150.1f;
  // The new obstacle keeps its defaults, which the expected text shows as a scale of 1 and zeros
  // elsewhere.
  level.obstacleDatas.resize(1);
  level.obstacleDatas[0].ID = "Block";
  const std::string text = JsonFields::Write(Json(level));
  EXPECT_EQ(
      text,
      R"({"LevelID":3,"GemReward":150,"TimeOut":60,"FinishPositionZ":150.1,"obstacleDatas":[{"ID":"Block",)"
      R"("Position":{"x":0.0,"y":0.0,"z":0.0},"LocalScale":{"x":1.0,"y":1.0,"z":1.0},)"
      R"("Rotation":{"x":0.0,"y":0.0,"z":0.0}}]})");
  EXPECT_EQ(Json::parse(text).get<MapData>(), level);
}

TEST(MapDataTest, ReadsMembersByNameAndKeepsDefaultsForMissingOnes) {
  const auto level =
      Json::parse(R"({"obstacleDatas":[{"ID":"a"},{"ID":"b"}],"TimeOut":45,"Theme":3})").get<MapData>();
  EXPECT_EQ(level.LevelID, 0);
  EXPECT_EQ(level.GemReward, 0);
  EXPECT_EQ(level.TimeOut, 45);
  EXPECT_EQ(level.FinishPositionZ, 0.0f);
  ASSERT_EQ(level.obstacleDatas.size(), 2u);
  EXPECT_EQ(level.obstacleDatas[1].ID, "b");
  // An integer is accepted where a float is wanted; the reverse, 2.5 for GemReward, is refused in
  // the next test.
  EXPECT_EQ(Json::parse(R"({"FinishPositionZ":150})").get<MapData>().FinishPositionZ, 150.0f);
}

TEST(MapDataTest, WrongShapesThrowNamingTheMember) {
  struct Case {
    const char* json;
    const char* fragment;
  };
  // A bad obstacle is reported by its zero-based index, so the second one, whose ID is a number,
  // must appear as "obstacle 1".
  const Case cases[] = {
      {"null", "level"},
      {R"({"LevelID":"1"})", "\"LevelID\""},
      {R"({"GemReward":2.5})", "\"GemReward\""},
      {R"({"TimeOut":null})", "\"TimeOut\""},
      {R"({"FinishPositionZ":"far"})", "\"FinishPositionZ\""},
      {R"({"obstacleDatas":null})", "\"obstacleDatas\""},
      {R"({"obstacleDatas":[{"ID":"a"},{"ID":7}]})", "obstacle 1"},
  };
  for (const Case& c : cases) {
    try {
      Json::parse(c.json).get<MapData>();
      ADD_FAILURE() << c.json << ": no exception";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.json << ": " << e.what();
    }
  }
}

}  // namespace
