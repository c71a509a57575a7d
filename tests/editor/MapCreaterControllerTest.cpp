/*
 * Drives the level authoring component on a small scene: a container whose children stand for
 * obstacles, a finish object, and a catalogue file in a temp folder. Data goes from the scene
 * through CurrentMapData into the mapDatas list and on to the file, and the tests read that file
 * back as exact text or parsed levels. Saving needs both a current level and a loaded list, and
 * throws without them. The failure tests check that a refused operation leaves both the list and
 * the file as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"
#include "src/editor/MapCreaterController.h"
#include "src/state/MapCatalogue.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The real catalogue is used as a source to read from; tests write to their own copy.
const fs::path kShipped = fs::path(FREEZELINE_ASSETS_DIR) / "Resources" / "MapLevels.txt";

// Binary mode keeps line endings as they are on disk, which the byte-for-byte comparison relies
// on. A file that cannot be opened comes back as an empty string, so callers that need content
// must check for it.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The temporary stream is closed at the end of the statement, so the text is on disk when this
// returns. Existing content is replaced.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Makes a level without obstacles. The limit of 60 and the finish at 80 also appear literally in
// the expected JSON further down, so changing them here breaks those texts.
MapData Level(int id, int gems) {
  MapData level;
  level.LevelID = id;
  level.GemReward = gems;
  level.TimeOut = 60;
  level.FinishPositionZ = 80.0f;
  return level;
}

// Gives each test a fresh scene with the controller wired up. The catalogue path is set but no
// file is created, which lets a test tell whether something was written.
class MapCreaterControllerTest : public testing_support::EngineFixture {
protected:
  MapCreaterControllerTest() {
    auto& object = engine.CreateGameObject("MapCreater");
    editor = &object.AddComponent<MapCreaterController>();
    container = &engine.CreateGameObject("ObstacleContain").transform();
    finish = &engine.CreateGameObject("Finish").transform();
    editor->ObstacleContain = container;
    editor->Finish = finish;
    editor->catalogueFile = folder.Path() / "MapLevels.txt";
  }

  // Adds an obstacle as the last child of the container. The position is local to the container,
  // and the call order is the order in which SaveLevel is expected to record the children.
  engine::Transform& Place(const std::string& name, glm::vec3 at, glm::vec3 euler = glm::vec3(0.0f),
                           glm::vec3 scale = glm::vec3(1.0f)) {
    engine::Transform& child = engine.CreateChild(*container, name).transform();
    child.SetLocalPosition(at);
    child.SetEulerAngles(euler);
    child.SetLocalScale(scale);
    return child;
  }

  // Parses the file instead of looking at mapDatas, so a test sees what really reached the disk.
  std::vector<MapData> Saved() const { return MapCatalogue::Parse(ReadText(editor->catalogueFile)); }

  engine::tests::TempFolder folder;
  MapCreaterController* editor = nullptr;
  engine::Transform* container = nullptr;
  engine::Transform* finish = nullptr;
};

TEST_F(MapCreaterControllerTest, ShippedCatalogueLoadedAndSavedUnchangedIsByteIdentical) {
  const std::string shipped = ReadText(kShipped);
  // An unreadable asset would read as empty, and the comparisons below would then prove nothing.
  ASSERT_FALSE(shipped.empty());
  WriteText(editor->catalogueFile, shipped);
  editor->LoadAllLevelData();
  ASSERT_EQ(editor->mapDatas.size(), 20u);
  // Walks a copy because SaveLevelData replaces entries in mapDatas while the loop runs. The file
  // is compared after each save, so the first level that changes a byte is the one named.
  for (const MapData& level : std::vector<MapData>(editor->mapDatas)) {
    editor->CurrentMapData = level;
    editor->SaveLevelData();
    ASSERT_EQ(ReadText(editor->catalogueFile), shipped) << "level " << level.LevelID;
  }
}

TEST_F(MapCreaterControllerTest, NewLevelOnACatalogueOfTwelveGetsLevelIdTwelveAndNothingIsWritten) {
  // IDs 0 to 11 are taken, so the new level must get 12.
  for (int id = 0; id < 12; ++id) editor->mapDatas.push_back(Level(id, 100 + id));
  editor->CreateNewLevel();
  ASSERT_EQ(editor->mapDatas.size(), 13u);
  const MapData& added = editor->mapDatas.back();
  EXPECT_EQ(added.LevelID, 12);
  EXPECT_EQ(added.GemReward, 0);
  EXPECT_EQ(added.TimeOut, 0);
  EXPECT_EQ(added.FinishPositionZ, 0.0f);
  EXPECT_TRUE(added.obstacleDatas.empty());
  // The file did not exist before, so its absence shows that creating a level stays in memory
  // until a save.
  EXPECT_FALSE(fs::exists(editor->catalogueFile));
}

// What SaveLevel records of each child, and the exact catalogue text it comes to.
struct RecordCase {
  const char* what;
  const char* name;
  glm::vec3 at, euler, scale;
  // The obstacle's JSON object alone; the test wraps it in the surrounding level.
  const char* json;
};

// Angles are brought into 0..360: -90 becomes 270, -30 becomes 330, and 450 becomes 90. The first
// text needs the raw string delimiter j because the name "Wall (1)" contains a closing bracket
// followed by a quote, which would end a plain raw string early.
const RecordCase kRecords[] = {
    {"a copy-suffixed name keeps its suffix", "Wall (1)", {1.5f, 0.0f, 20.0f}, {0, 0, 0}, {1, 1, 1},
     R"j({"ID":"Wall (1)","Position":{"x":1.5,"y":0.0,"z":20.0},"LocalScale":{"x":1.0,"y":1.0,"z":1.0},)j"
     R"("Rotation":{"x":0.0,"y":0.0,"z":0.0}})"},
    {"-90 degrees about the vertical axis is stored as 270", "Log", {-8.0f, 0.35f, 15.0f}, {0, -90, 0},
     {2, 1, 0.5f},
     R"({"ID":"Log","Position":{"x":-8.0,"y":0.35,"z":15.0},"LocalScale":{"x":2.0,"y":1.0,"z":0.5},)"
     R"("Rotation":{"x":0.0,"y":270.0,"z":0.0}})"},
    {"a turn about x and z each lands in 0..360", "Saw", {0.0f, 0.5f, 40.0f}, {-30, 0, 450}, {1, 1, 1},
     R"({"ID":"Saw","Position":{"x":0.0,"y":0.5,"z":40.0},"LocalScale":{"x":1.0,"y":1.0,"z":1.0},)"
     R"("Rotation":{"x":330.0,"y":0.0,"z":90.0}})"},
};

TEST_F(MapCreaterControllerTest, SaveLevelRecordsEachChildAsTheCatalogueWritesIt) {
  for (const RecordCase& c : kRecords) {
    SCOPED_TRACE(c.what);
    // Removes the child left by the previous case; otherwise the saved list would hold more than
    // the one obstacle expected.
    editor->DestroyOldMap();
    editor->mapDatas = {Level(0, 100)};
    editor->CurrentMapData = Level(0, 100);
    Place(c.name, c.at, c.euler, c.scale);
    editor->SaveLevel();
    // Compared as text, not parsed, so key order, the missing whitespace and number forms such as
    // 80.0 are pinned too.
    const std::string expected = R"([{"LevelID":0,"GemReward":100,"TimeOut":60,"FinishPositionZ":80.0,)"
                                 R"("obstacleDatas":[)" + std::string(c.json) + "]}]";
    EXPECT_EQ(ReadText(editor->catalogueFile), expected);
  }
}

TEST_F(MapCreaterControllerTest, SaveLevelTakesDirectChildrenInOrderRelativeToTheContainer) {
  container->SetPosition({0.0f, 0.0f, 10.0f});  // a misplaced container: positions stay local
  editor->mapDatas = {Level(0, 100), Level(1, 110)};
  // The current level has 150 gems and the list entry 110, so the saved value shows which of the
  // two wins.
  editor->CurrentMapData = Level(1, 150);
  engine::Transform& wall = Place("Wall", {2.0f, 1.0f, 30.0f});
  engine.CreateChild(wall, "Bolt");  // a grandchild is not an obstacle
  Place("Pillar", {-4.0f, 1.0f, 50.0f});
  editor->SaveLevel();
  const auto saved = Saved();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0], Level(0, 100));
  EXPECT_EQ(saved[1].GemReward, 150);
  // Two and not three: the bolt below the wall is left out.
  ASSERT_EQ(saved[1].obstacleDatas.size(), 2u);
  EXPECT_EQ(saved[1].obstacleDatas[0].ID, "Wall");
  // With the container at z = 10 the wall stands at world z = 40, but the local 30 is what gets
  // saved.
  EXPECT_EQ(saved[1].obstacleDatas[0].Position, glm::vec3(2.0f, 1.0f, 30.0f));
  EXPECT_EQ(saved[1].obstacleDatas[1].ID, "Pillar");
}

TEST_F(MapCreaterControllerTest, EmptyContainerSavesAnEmptyObstacleList) {
  MapData busy = Level(3, 130);
  // The wall is in the level data but not in the scene. SaveLevel must take the obstacles from the
  // container, so the old entry has to disappear.
  busy.obstacleDatas.push_back({"Wall", {0, 1, 20}, {1, 1, 1}, {0, 0, 0}});
  editor->mapDatas = {Level(2, 120), busy};
  editor->CurrentMapData = busy;
  editor->SaveLevel();
  EXPECT_NE(ReadText(editor->catalogueFile).find(R"({"LevelID":3,"GemReward":130,"TimeOut":60,)"
                                                 R"("FinishPositionZ":80.0,"obstacleDatas":[]})"),
            std::string::npos);
}

// Level 4 occurs twice in the list. Both entries take the new values, at their old places, and
// level 5 between them stays as it was.
TEST_F(MapCreaterControllerTest, EveryEntryWithTheEditedLevelIdIsReplacedAndNoneIsAdded) {
  editor->mapDatas = {Level(4, 1), Level(5, 2), Level(4, 3)};
  editor->CurrentMapData = Level(4, 99);
  editor->SaveLevelData();
  const auto saved = Saved();
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved[0].GemReward, 99);
  EXPECT_EQ(saved[1].GemReward, 2);
  EXPECT_EQ(saved[2].GemReward, 99);

  editor->CurrentMapData = Level(7, 50);  // no entry has it: the catalogue is written unchanged
  editor->SaveLevelData();
  // The list and the file must agree after the save, and level 7 must not have been appended.
  EXPECT_EQ(Saved(), editor->mapDatas);
  EXPECT_EQ(Saved().size(), 3u);
}

TEST_F(MapCreaterControllerTest, ResetDataLeavesOneEmptyLevelZero) {
  editor->mapDatas = {Level(0, 100), Level(1, 110)};
  // A current level has to be set first, because ResetData throws without one.
  editor->CurrentMapData = MapData{};
  editor->ResetData();
  const auto saved = Saved();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0], MapData{});
}

TEST_F(MapCreaterControllerTest, DestroyOldMapEmptiesTheContainerAtOnceAndSetFinishMovesOnlyZ) {
  Place("Wall", {0, 1, 20});
  Place("Log", {0, 0.35f, 30});
  editor->DestroyOldMap();
  // Checked before a frame has run: a new map can be built straight away without mixing with the
  // old children. The lookup by name is checked after one frame.
  EXPECT_EQ(container->childCount(), 0);
  RunFrames(1);
  EXPECT_EQ(engine.Find("Wall"), nullptr);

  finish->SetPosition({3.0f, 0.5f, 80.0f});
  editor->CurrentMapData = Level(0, 100);
  editor->CurrentMapData->FinishPositionZ = 123.5f;
  editor->SetFinishPositionZ();
  // The x of 3 and the y of 0.5 stay; just z takes the level's 123.5.
  EXPECT_EQ(finish->position(), glm::vec3(3.0f, 0.5f, 123.5f));
}

// A bad or absent catalogue: the operation throws, what was loaded stays, nothing is written.
TEST_F(MapCreaterControllerTest, MissingOrMalformedCatalogueFailsAndLeavesEverythingAsItWas) {
  editor->mapDatas = {Level(0, 100)};
  const struct {
    const char* what;
    const char* text;  // nullptr: no file at all
    const char* message;
  } cases[] = {
      {"missing", nullptr, "is missing"},
      {"not JSON", "[{\"LevelID\":0,", "is malformed"},
      {"no level", "[]", "is malformed"},
      {"a level of the wrong shape", R"([{"LevelID":"zero"}])", "LevelID"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the previous case's file, so that the case without text really has none.
    fs::remove(editor->catalogueFile);
    if (c.text) WriteText(editor->catalogueFile, c.text);
    try {
      editor->LoadAllLevelData();
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      // The message has to give the reason and, in the next check, the file, so that a user can
      // tell what to repair.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("MapLevels.txt"), std::string::npos) << e.what();
    }
    // The list loaded earlier must not be emptied or half replaced by a failed load.
    EXPECT_EQ(editor->mapDatas, std::vector<MapData>{Level(0, 100)});
    if (c.text) {
      EXPECT_EQ(ReadText(editor->catalogueFile), c.text);
    }
  }
  fs::remove(editor->catalogueFile);
  // The path now exists but cannot be read as a file, so a check for existence alone would not
  // catch it.
  fs::create_directory(editor->catalogueFile);
  EXPECT_THROW(editor->LoadAllLevelData(), std::runtime_error) << "a folder is not a catalogue";
}

TEST_F(MapCreaterControllerTest, SavingWithoutALevelOrACatalogueWritesNothing) {
  // Not a catalogue at all, so a write by one of the refused calls below would show as a change.
  WriteText(editor->catalogueFile, "old");
  editor->mapDatas = {Level(0, 100)};
  // No current level has been set, which is enough for both calls to refuse.
  EXPECT_THROW(editor->SaveLevel(), std::logic_error);
  EXPECT_THROW(editor->ResetData(), std::logic_error);
  // ResetData must refuse before it clears the list, not after.
  EXPECT_EQ(editor->mapDatas.size(), 1u);
  editor->mapDatas.clear();
  editor->CurrentMapData = Level(0, 100);
  // The opposite case: there is a current level but the list is empty, and saving would wipe out
  // the file's levels.
  EXPECT_THROW(editor->SaveLevelData(), std::logic_error);
  EXPECT_EQ(ReadText(editor->catalogueFile), "old");
}

}  // namespace
