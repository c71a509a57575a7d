// The editor in a real window on an X server of the test's own (Xvfb): a script opens level 1,
// clicks an obstacle in the 3D view, drags it along the course and saves; the saved catalogue
// holds the move and the screenshot shows the panels over the course.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/editor/EditorCourse.h"
#include "app/editor/LevelEditor.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/TextureImage.h"
#include "src/editor/MapCreaterController.h"
#include "src/state/MapCatalogue.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

const fs::path kShipped = fs::path(FREEZELINE_ASSETS_DIR) / "Resources" / "MapLevels.txt";
constexpr int kWidth = 1280, kHeight = 800;  // the editor's window

// Where a world point shows in the editor's window when it opens on a level (pixels, origin
// bottom left, as the script counts them): the same course and view as the editor's own.
glm::vec2 ScreenPoint(EditorCourse& course, const glm::vec3& world) {
  const glm::vec3 at = course.ViewCamera()->WorldToScreenPoint(world, glm::vec2(kWidth, kHeight));
  return {at.x, at.y};
}

std::string At(glm::vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

struct Colour {
  glm::ivec3 rgb;
  int tolerance;
};

// Pixels in a region (fractions of the picture: left, top, right, bottom) that pass a test.
template <typename Test>
double Share(const engine::TextureImage& picture, glm::vec4 region, Test test) {
  const int x0 = static_cast<int>(region.x * picture.width()), x1 = static_cast<int>(region.z * picture.width());
  const int y0 = static_cast<int>(region.y * picture.height()), y1 = static_cast<int>(region.w * picture.height());
  int hits = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (test(glm::ivec3(glm::u8vec3(picture.At(x, y))))) ++hits;
  return static_cast<double>(hits) / std::max(1, (x1 - x0) * (y1 - y0));
}

bool Near(const glm::ivec3& c, const Colour& want) {
  const glm::ivec3 d = glm::abs(c - want.rgb);
  return std::max({d.x, d.y, d.z}) <= want.tolerance;
}

// The panels' opaque blue and the error text's red; the sandy course ground, lit.
const Colour kPanel{{26, 31, 56}, 4};
const Colour kErrorText{{255, 115, 102}, 30};
bool Sand(const glm::ivec3& c) { return c.r > 180 && c.g > 150 && c.b > 100 && c.r > c.g && c.g > c.b; }

class EditorWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    const auto xvfb = FindOnPath("Xvfb");
    if (!xvfb) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it): no editor window";
    display.emplace(*xvfb, temp.Path(), kWidth, kHeight);
    ASSERT_FALSE(display->Display().empty()) << "Xvfb did not start: " << ReadFile(temp.Path() / "xvfb.log");
  }

  // Runs the editor on the display with a catalogue and a script; its exit code.
  int RunEditor(const fs::path& catalogue, const std::string& script, const std::string& level = "1") {
    std::ofstream(temp.Path() / "script.txt") << script;
    GameProcess editor(FREEZELINE_EDITOR_BINARY,
                        {"--catalogue", catalogue.string(), "--level", level, "--script",
                         (temp.Path() / "script.txt").string(), "--game", FREEZELINE_GAME_BINARY},
                        GameEnvironment(display->Display()), temp.Path(), temp.Path() / "editor.log", SIGKILL);
    return editor.Started() ? editor.Wait() : -1;
  }

  engine::tests::TempFolder temp;
  std::optional<XvfbDisplay> display;
  engine::Log pictureLog;
};

TEST_F(EditorWindowTest, AClickSelectsAnObstacleADragMovesItAndTheSavedCatalogueHoldsTheMove) {
  const fs::path catalogue = temp.Path() / "MapLevels.txt";
  fs::copy_file(kShipped, catalogue);
  const auto shipped = MapCatalogue::Parse(ReadFile(kShipped));
  const ObstacleData log = shipped[1].obstacleDatas[0];  // level 1 starts with a log at (8, 0.35, 15)
  ASSERT_EQ(log.ID, "Log");
  const glm::vec3 to = log.Position + glm::vec3(-2.0f, 0.0f, 10.0f);

  glm::vec2 from2d, to2d;
  {
    EditorCourse course;
    LevelEditor editor(course);
    editor.Creater().catalogueFile = catalogue;
    editor.Load();
    editor.SelectLevel(*editor.IndexOfLevel(1));
    course.FrameCourse(editor.Layout().FinishPositionZ);
    from2d = ScreenPoint(course, log.Position);
    to2d = ScreenPoint(course, to);
  }
  const glm::vec2 middle = (from2d + to2d) * 0.5f;
  const std::string script = "0.5 down " + At(from2d) + "\n0.6 move " + At(middle) + "\n0.7 move " + At(to2d) +
                             "\n0.8 up " + At(to2d) + "\n1.0 click Save Level\n1.2 screenshot " +
                             (temp.Path() / "editor.png").string() + "\n1.3 quit\n";
  ASSERT_EQ(RunEditor(catalogue, script), 0) << ReadFile(temp.Path() / "editor.log");
  const std::string said = ReadFile(temp.Path() / "editor.log");
  EXPECT_NE(said.find("freezeline-editor: saved " + catalogue.string()), std::string::npos) << said;

  const auto saved = MapCatalogue::Parse(ReadFile(catalogue));
  ASSERT_EQ(saved.size(), shipped.size());
  ASSERT_EQ(saved[1].obstacleDatas.size(), shipped[1].obstacleDatas.size());
  const ObstacleData moved = saved[1].obstacleDatas[0];
  EXPECT_EQ(moved.ID, "Log");
  EXPECT_NEAR(moved.Position.x, to.x, 0.1f);
  EXPECT_FLOAT_EQ(moved.Position.y, log.Position.y) << "a drag keeps the obstacle's height";
  EXPECT_NEAR(moved.Position.z, to.z, 0.1f);
  EXPECT_EQ(moved.Rotation, log.Rotation);
  EXPECT_EQ(moved.LocalScale, log.LocalScale);
  for (size_t i = 1; i < saved[1].obstacleDatas.size(); ++i) EXPECT_EQ(saved[1].obstacleDatas[i], shipped[1].obstacleDatas[i]);
  for (size_t i = 0; i < saved.size(); ++i)
    if (i != 1) {
      EXPECT_EQ(saved[i], shipped[i]) << "level " << i;
    }

  const auto picture = engine::TextureImage::Load(temp.Path() / "editor.png", pictureLog);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), kWidth);
  EXPECT_EQ(picture->height(), kHeight);
  const glm::vec4 left{0.0f, 0.5f, 0.26f, 1.0f}, right{0.74f, 0.5f, 1.0f, 1.0f}, middleBand{0.3f, 0.1f, 0.7f, 0.9f};
  EXPECT_GT(Share(*picture, left, [](glm::ivec3 c) { return Near(c, kPanel); }), 0.35) << "the level panel";
  EXPECT_GT(Share(*picture, right, [](glm::ivec3 c) { return Near(c, kPanel); }), 0.5) << "the checks panel";
  EXPECT_GT(Share(*picture, middleBand, Sand), 0.3) << "the course's ground between the panels";
}

TEST_F(EditorWindowTest, AMalformedCatalogueIsShownInThePanelAndLeftAlone) {
  const fs::path catalogue = temp.Path() / "MapLevels.txt";
  const std::string bad = R"([{"LevelID":0,"GemReward":)";
  std::ofstream(catalogue, std::ios::binary) << bad;
  const std::string script = "0.2 click Save Level\n0.3 click Reset Data\n0.4 click Really Reset\n0.5 screenshot " +
                             (temp.Path() / "error.png").string() + "\n0.6 quit\n";
  ASSERT_EQ(RunEditor(catalogue, script, "0"), 0) << ReadFile(temp.Path() / "editor.log");
  EXPECT_EQ(ReadFile(catalogue), bad);
  const std::string said = ReadFile(temp.Path() / "editor.log");
  EXPECT_NE(said.find("freezeline-editor: the level catalogue " + catalogue.string() + " is malformed"),
            std::string::npos)
      << said;
  const auto picture = engine::TextureImage::Load(temp.Path() / "error.png", pictureLog);
  ASSERT_TRUE(picture);
  // The error's red text sits at the top of the level panel.
  EXPECT_GT(Share(*picture, {0.0f, 0.02f, 0.26f, 0.15f}, [](glm::ivec3 c) { return Near(c, kErrorText); }), 0.002)
      << "no error text in the panel";
}

}  // namespace
