// The editor's tooling on the real race course, headless: laying a level out, editing it with
// undo and redo, picking obstacles with a ray, and keeping edits across levels until saved.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/editor/EditorCourse.h"
#include "app/editor/LevelEditor.h"
#include "src/editor/MapCreaterController.h"
#include "src/state/MapCatalogue.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowProcess.h"

namespace {

namespace fs = std::filesystem;

// Members are built in declaration order: the temp folder exists before the catalogue path made
// from it, and the course before the editor that is constructed on it. Reordering these fields
// would break that.
class LevelEditorTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Tests edit a copy in the temp folder, so Save leaves the shipped asset alone. The path has
    // to be set before Load, which reads from it.
    fs::copy_file(fs::path(FREEZELINE_ASSETS_DIR) / "Resources" / "MapLevels.txt", catalogue);
    editor.Creater().catalogueFile = catalogue;
    editor.Load();
    // A snapshot of the levels as loaded, taken before a test edits anything, so later
    // expectations have an unedited value to compare with.
    shipped = editor.Creater().mapDatas;
  }

  engine::tests::TempFolder temp;
  fs::path catalogue = temp.Path() / "MapLevels.txt";
  EditorCourse course;
  LevelEditor editor{course};
  std::vector<MapData> shipped;
};

TEST_F(LevelEditorTest, TheCourseIsTheRacesOwn) {
  const std::vector<std::string> names{"LowBlock", "Hurdle", "Log", "Wall", "Pillar", "Saw", "ElectricFence"};
  ASSERT_EQ(course.Templates().size(), names.size());
  // Together with the size check above, finding these seven distinct names means the course has no
  // further templates.
  for (const std::string& name : names) EXPECT_EQ(course.Shapes().count(name), 1u) << name;
  EXPECT_TRUE(course.Shapes().at("Wall").blocking);
  EXPECT_TRUE(course.Shapes().at("Pillar").blocking);
  EXPECT_FALSE(course.Shapes().at("Saw").blocking) << "deadly, but low enough to jump";
  EXPECT_FLOAT_EQ(course.Bounds().halfWidth, 12.0f) << "24 m between the side walls";
}

TEST_F(LevelEditorTest, ALevelIsLaidOutAndEditsUndoAndRedo) {
  editor.SelectLevel(2);
  EXPECT_EQ(editor.Layout(), shipped[2]) << "the container holds the level as the catalogue has it";
  EXPECT_FLOAT_EQ(editor.Creater().Finish->position().z, shipped[2].FinishPositionZ);

  // Level 2 starts with five obstacles, so the new one gets index 5. Its turn of -90 degrees is
  // read back as -90 + 360 = 270.
  const int added = editor.AddObstacle({"Wall", {-6.0f, 1.75f, 50.0f}, glm::vec3(1.0f), {0.0f, -90.0f, 0.0f}});
  EXPECT_EQ(added, 5);
  EXPECT_EQ(editor.Obstacle(added).Rotation, glm::vec3(0.0f, 270.0f, 0.0f));
  ObstacleData moved = editor.Obstacle(0);
  moved.Position.z += 5.0f;
  editor.SetObstacle(0, moved);
  // SetObstacle and this Commit count as one undo step: the table below undoes the move in a
  // single call.
  editor.Commit();
  editor.RemoveObstacle(1);
  editor.SetTimeOut(40);
  // Five shipped, plus the wall, minus the removed one.
  EXPECT_EQ(editor.ObstacleCount(), 5);

  // Each row gives the state after its step. The edits were wall, move, removal and time limit, so
  // undoing runs through them backwards. The fifth undo finds nothing and must leave the layout as
  // it is. 66 is the shipped time limit; 40 does not come back because the redos stop before that
  // edit.
  const struct {
    const char* step;
    bool undo;
    int obstacles;
    int timeOut;
    float firstZ;
  } steps[] = {
      {"undo the time limit", true, 5, 66, moved.Position.z},
      {"undo the removal", true, 6, 66, moved.Position.z},
      {"undo the move", true, 6, 66, shipped[2].obstacleDatas[0].Position.z},
      {"undo the wall", true, 5, 66, shipped[2].obstacleDatas[0].Position.z},
      {"nothing left to undo", true, 5, 66, shipped[2].obstacleDatas[0].Position.z},
      {"redo the wall", false, 6, 66, shipped[2].obstacleDatas[0].Position.z},
      {"redo the move", false, 6, 66, moved.Position.z},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    s.undo ? editor.Undo() : editor.Redo();
    EXPECT_EQ(editor.ObstacleCount(), s.obstacles);
    EXPECT_EQ(editor.Layout().TimeOut, s.timeOut);
    EXPECT_FLOAT_EQ(editor.Obstacle(0).Position.z, s.firstZ);
  }
  EXPECT_EQ(editor.Layout(), editor.Layout()) << "stable";
  editor.Select(0);
  editor.SetGemReward(999);  // a new edit drops what was left to redo
  // Four edits were undone and two redone, so the removal and the time limit were still waiting
  // when the gem reward changed.
  EXPECT_FALSE(editor.CanRedo());
}

TEST_F(LevelEditorTest, ARayFromAboveSelectsTheObstacleUnderIt) {
  editor.SelectLevel(1);
  course.Frame();  // colliders join the physics world
  const glm::vec3 down(0.0f, -1.0f, 0.0f);
  for (int i = 0; i < editor.ObstacleCount(); ++i) {
    // The logs of level 1 overlap in the middle, so each is aimed at 1 m off towards its far end.
    const ObstacleData o = editor.Obstacle(i);
    // The ray starts 20 m above the obstacle's own height. An obstacle centred at x = 6 is aimed
    // at through x = 7, one at x = 5 or less through a point 1 m lower in x.
    const glm::vec3 above = o.Position + glm::vec3(o.Position.x > 5.0f ? 1.0f : -1.0f, 20.0f, 0.0f);
    EXPECT_EQ(editor.Pick(above, down), i) << o.ID << " " << i;
  }
  EXPECT_EQ(editor.Pick({0.0f, 20.0f, 50.0f}, down), -1) << "the bare ground";
}

TEST_F(LevelEditorTest, AnUnknownTemplateShowsAsAMarkerAndKeepsItsName) {
  editor.SelectLevel(0);
  // Level 0 has three obstacles, so this one becomes index 3. No template is called "Log (1)", yet
  // it must still be pickable through its marker.
  editor.AddObstacle({"Log (1)", {0.0f, 0.5f, 30.0f}, glm::vec3(1.0f), glm::vec3(0.0f)});
  course.Frame();
  EXPECT_EQ(editor.Obstacle(3).ID, "Log (1)");
  EXPECT_EQ(editor.Pick({0.0f, 20.0f, 30.0f}, {0.0f, -1.0f, 0.0f}), 3);
  const auto findings = editor.Check();
  // Stops here on a wrong count, since findings[0] would be out of range on an empty list. One
  // finding also means the shipped obstacles of level 0 raise none.
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].kind, LevelFinding::Kind::UnknownTemplate);
}

TEST_F(LevelEditorTest, EditsOfEveryLevelAreKeptUntilTheSaveWritesThemAll) {
  editor.SelectLevel(3);
  editor.RemoveObstacle(0);
  // Switching levels must not drop the removal just made on level 3, which is unsaved at this
  // point.
  editor.SelectLevel(4);
  editor.SetGemReward(7);
  const int added = editor.CreateLevel();
  // The shipped catalogue holds levels 0 to 19, so the next ID is 20.
  EXPECT_EQ(added, 20);
  EXPECT_EQ(testing_support::ReadFile(catalogue),
            testing_support::ReadFile(fs::path(FREEZELINE_ASSETS_DIR) / "Resources" / "MapLevels.txt"))
      << "nothing is written before the save";
  editor.Save();
  const auto saved = MapCatalogue::Parse(testing_support::ReadFile(catalogue));
  ASSERT_EQ(saved.size(), 21u);
  EXPECT_EQ(saved[3].obstacleDatas.size(), shipped[3].obstacleDatas.size() - 1);
  EXPECT_EQ(saved[4].GemReward, 7);
  EXPECT_EQ(saved[20].LevelID, 20);
  // A level nobody touched has to survive the save with the same contents.
  EXPECT_EQ(saved[0], shipped[0]);
}

}  // namespace
