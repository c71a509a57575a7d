/*
 * Runs a small scene in a hidden window under a timed text script and checks the PNG files its
 * screenshot lines leave behind. The fixture builds a camera and a box that changes colour at a
 * known frame; RunScript then installs the script and runs the window until the quit line. The
 * tests read the pictures back from the temporary folder and compare the frame count and exit
 * code. Time comes from the fixture's fixed clock, so script seconds fall on exact frames: 0.1 s
 * is frame 6 and 0.3 s is frame 18.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureImage.h"
#include "engine/render/WindowApp.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/OffscreenGL.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPlatform.h"

namespace engine {
namespace {

using testing_support::MesaLeakPause;

// Turns its box from red to green at frame 15, so a picture tells which frame it shows.
class TurnsGreen : public MonoBehaviour {
public:
  std::shared_ptr<Material> material;
  void Update() override {
    if (Time().frameCount >= 15) material->color = {0, 1, 0, 1};
  }
};

// A base class rather than a member, and listed before EngineFixture: bases are destroyed in
// reverse order, so the folder outlives the engine that was given its path.
struct Folder {
  tests::TempFolder temp;
};

class WindowAppScriptScreenshotTest : public Folder, public testing_support::EngineFixture {
protected:
  void SetUp() override {
    testing_support::UseOffscreenGL();
    testing_support::AddPlatformServices(engine, temp.Path(), temp.Path());

    auto& cameraObject = engine.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -5});
    cameraObject.AddComponent<Camera>().backgroundColor = {0, 0, 1, 1};
    auto material = Material::Create("Box", {1, 0, 0, 1});
    // Unlit, so the picture shows the material's own colour and the thresholds below need not
    // allow for shading.
    material->lit = false;
    auto& box = engine.CreateGameObject("Box");
    box.AddComponent<MeshRenderer>(MeshLibrary::Of(engine).Get("Box"), material);
    // The renderer and TurnsGreen share this one material, which is how a colour set in Update
    // reaches the drawn box.
    box.AddComponent<TurnsGreen>().material = material;
  }

  WindowAppResult RunScript(const std::string& text) {
    // The script has to be in place before Run starts, as Run returns only when the window loop is
    // over.
    InputScript::Install(engine, InputScriptParser::Parse(text, "shots.txt"), clock);
    WindowAppOptions options;
    options.width = 90;
    options.height = 160;
    options.hidden = true;
    options.fixedClock = &clock;
    // Declared before the WindowApp temporary, so it is still in force while the window is opened,
    // run and destroyed.
    [[maybe_unused]] MesaLeakPause pause;
    return WindowApp(engine, options).Run();
  }

  // Reads the middle pixel, where the box is. A missing or wrongly sized picture is reported with
  // ADD_FAILURE, because ASSERT macros cannot be used in a function that returns a value; the zero
  // colour then lets the test go on.
  glm::ivec4 Centre(const std::string& file) {
    auto picture = TextureImage::Load(temp.Path() / file, engine.Logger());
    if (!picture || picture->width() != 90 || picture->height() != 160) {
      ADD_FAILURE() << file << " is missing or not 90 x 160";
      return glm::ivec4(0);
    }
    return glm::ivec4(picture->At(45, 80));
  }
};

TEST_F(WindowAppScriptScreenshotTest, EachShotPicturesItsOwnFrameAndTheRunGoesOn) {
  const std::string folder = temp.Path().string() + "/";
  const auto result = RunScript("0.1 screenshot " + folder + "red.png\n" +     // frame 6
                                "0.25 screenshot " + folder + "green.png\n" +  // frame 15, the first green one
                                "0.3 quit\n");
  if (result.status == WindowAppStatus::NoDisplay) GTEST_SKIP() << "no GL context here: " << result.message;
  ASSERT_EQ(result.status, WindowAppStatus::Finished) << result.message;
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(engine.Time().frameCount, 18) << "the screenshots did not end the run";

  const glm::ivec4 red = Centre("red.png"), green = Centre("green.png");
  EXPECT_GT(red.x, 200);
  EXPECT_LT(red.y, 60);
  // Green here means the shot was taken after Update ran in frame 15; a picture of frame 14 would
  // still be red.
  EXPECT_LT(green.x, 60);
  EXPECT_GT(green.y, 200);
  EXPECT_EQ(green.w, 255);
}

TEST_F(WindowAppScriptScreenshotTest, AShotThatCannotBeWrittenFailsTheRunAtItsEnd) {
  const std::string folder = temp.Path().string() + "/";
  const auto result = RunScript("0.1 screenshot " + folder + "no such folder/a.png\n" +
                                "0.2 screenshot " + folder + "b.png\n" + "0.3 quit\n");
  if (result.status == WindowAppStatus::NoDisplay) GTEST_SKIP() << "no GL context here: " << result.message;
  ASSERT_EQ(result.status, WindowAppStatus::Finished) << result.message;
  // The run still counts as Finished and reaches frame 18; the lost picture shows only in the exit
  // code and the message.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.message.find("screenshot"), std::string::npos) << result.message;
  EXPECT_EQ(engine.Time().frameCount, 18);
  EXPECT_TRUE(std::filesystem::exists(temp.Path() / "b.png")) << "the shots after the failed one are taken";
  EXPECT_FALSE(std::filesystem::exists(temp.Path() / "no such folder")) << "no folder is made";
}

}  // namespace
}  // namespace engine
