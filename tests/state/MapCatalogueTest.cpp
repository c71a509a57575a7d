/*
 * Checks the level catalogue from text to lookup: MapCatalogue::Parse turns a JSON array into
 * MapData, Write turns it back into the same text, and GetMapData picks a level by LevelID or
 * draws one at random. Small catalogues built in the tests cover the format, the error messages
 * and the lookup. The shipped MapLevels.txt is then held to the same round trip and to a
 * difficulty that rises from level to level, so an edit to that asset can fail here without a code
 * change.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "src/state/MapCatalogue.h"

namespace {

std::string ShippedCatalogue() {
  std::ifstream in(std::filesystem::path(FREEZELINE_ASSETS_DIR) / "Resources" / "MapLevels.txt",
                   std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Gives a level only an id and a reward; the lookup tests use different rewards to tell apart
// levels whose ids may be equal.
MapData Level(int id, int gems) {
  MapData level;
  level.LevelID = id;
  level.GemReward = gems;
  return level;
}

TEST(MapCatalogueTest, ParsesLevelsInFileOrderAndWritesThemBack) {
  const std::string text =
      R"([{"LevelID":0,"GemReward":100,"TimeOut":60,"FinishPositionZ":80.5,"obstacleDatas":[]},)"
      R"({"LevelID":1,"GemReward":110,"TimeOut":63,"FinishPositionZ":86.0,"obstacleDatas":[{"ID":"Wall",)"
      R"("Position":{"x":1.5,"y":0.0,"z":-2.0},"LocalScale":{"x":1.0,"y":2.0,"z":1.0},)"
      R"("Rotation":{"x":0.0,"y":270.0,"z":0.0}}]}])";
  const auto levels = MapCatalogue::Parse(text);
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].FinishPositionZ, 80.5f);
  EXPECT_EQ(levels[1].obstacleDatas.at(0).Rotation.y, 270.0f);
  EXPECT_EQ(MapCatalogue::Write(levels), text);
}

TEST(MapCatalogueTest, MalformedCataloguesThrowSayingWhere) {
  struct Case {
    const char* text;
    const char* fragment;
  };
  // The fragments say how precisely an error must point to its cause: an entry by its zero-based
  // index, so "entry 1" is the second level, and a vector component by its path.
  const Case cases[] = {
      {"", "parse"},
      {"{}", "level catalogue"},
      {"[]", "no level"},
      {R"([{"LevelID":0},{"LevelID":"1"}])", "entry 1"},
      {R"([{"obstacleDatas":[{"Position":{"x":null}}]}])", "Position.x"},
  };
  for (const Case& c : cases) {
    try {
      MapCatalogue::Parse(c.text);
      ADD_FAILURE() << c.text << ": no exception";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.text << ": " << e.what();
    }
  }
}

TEST(MapCatalogueTest, LevelThatJsonCannotHoldIsNotWritten) {
  std::vector<MapData> levels = {Level(0, 1), Level(1, 2)};
  levels[1].obstacleDatas.resize(2);
  // The bad value sits in the last obstacle of the last level, so a check that stopped at the
  // first entries would miss it.
  levels[1].obstacleDatas[1].Position.x = std::numeric_limits<float>::infinity();
  EXPECT_THROW(MapCatalogue::Write(levels), std::invalid_argument);
}

TEST(MapCatalogueTest, GetMapDataReturnsTheFirstMatchingLevel) {
  engine::Random rng(1);
  const std::vector<MapData> levels = {Level(3, 1), Level(7, 2), Level(7, 3)};
  // Two levels have id 7, and the reward of 2 shows that the earlier one is taken.
  EXPECT_EQ(MapCatalogue::GetMapData(levels, 7, rng).GemReward, 2);
  // Equal addresses show that the result refers into the caller's vector and is no copy, so the
  // vector must outlive it.
  EXPECT_EQ(&MapCatalogue::GetMapData(levels, 3, rng), &levels[0]);
}

TEST(MapCatalogueTest, GetMapDataDrawsAnyLevelWhenNoneMatches) {
  engine::Random rng(2);
  const std::vector<MapData> levels = {Level(0, 1), Level(1, 2), Level(2, 3)};
  std::map<int, int> drawn;
  // No level has id 7, so each call draws one. With three levels, 300 calls give about 100 apiece,
  // and the bound of 50 below leaves wide room for chance while still catching a lopsided draw.
  for (int call = 0; call < 300; ++call) ++drawn[MapCatalogue::GetMapData(levels, 7, rng).GemReward];
  EXPECT_EQ(drawn.size(), 3u);
  for (const auto& [gems, count] : drawn) EXPECT_GT(count, 50) << gems;
  // With no levels there is nothing to fall back on, so the call must throw instead of drawing.
  EXPECT_THROW(MapCatalogue::GetMapData({}, 1, rng), std::invalid_argument);
}

TEST(MapCatalogueTest, ShippedCatalogueIsTwentyLevelsOfRisingDifficulty) {
  const std::string text = ShippedCatalogue();
  const auto levels = MapCatalogue::Parse(text);
  ASSERT_EQ(levels.size(), 20u);
  EXPECT_EQ(MapCatalogue::Write(levels), text) << "not in the level editor's format";
  for (size_t i = 0; i < levels.size(); ++i) {
    const MapData& level = levels[i];
    // Ids must equal positions, which also rules out gaps and duplicates.
    EXPECT_EQ(level.LevelID, static_cast<int>(i));
    EXPECT_GT(level.TimeOut, 0);
    EXPECT_GT(level.FinishPositionZ, 0.0f);
    EXPECT_GT(level.GemReward, 0);
    // The first level has no easier neighbour to be compared with.
    if (i == 0) continue;
    const MapData& easier = levels[i - 1];
    EXPECT_GE(level.FinishPositionZ, easier.FinishPositionZ) << i;
    EXPECT_GE(level.GemReward, easier.GemReward) << i;
    // Less time for each metre of course.
    EXPECT_LT(level.TimeOut / level.FinishPositionZ, easier.TimeOut / easier.FinishPositionZ) << i;
  }
}

}  // namespace
