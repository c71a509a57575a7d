// Draws a real frame through the whole windowed stack (window, GL renderer, event pump, sound and
// vibration back-ends, screenshot) on SDL's off-screen video driver, which needs no X server.
// Mesa keeps a few allocations made while a context is created until the process ends, which
// LeakSanitizer reports as leaks: leak checking is paused while the window is open (the rest of
// the test, and every other test, is still checked).
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <vector>


#include "engine/core/MonoBehaviour.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureImage.h"
#include "engine/render/Window.h"
#include "engine/render/WindowApp.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/OffscreenGL.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPlatform.h"

namespace engine {
namespace {

using testing_support::MesaLeakPause;

// Counts the overlay hook's calls; lives outside the engine.
struct OverlayTrace {
  int calls = 0;
  glm::ivec2 size{0};
};

// Installs the overlay hook once the renderer exists, as the user interface will.
class OverlayInstaller : public MonoBehaviour {
public:
  OverlayTrace* trace = nullptr;
  void Update() override {
    auto* renderer = GetEngine().GetSystem<GLRenderer>();
    if (!renderer || installed_) return;
    installed_ = true;
    renderer->SetDrawOverlay([t = trace](Engine&, const glm::ivec2& size) {
      ++t->calls;
      t->size = size;
    });
  }

private:
  bool installed_ = false;
};

struct Folders {
  tests::TempFolder temp;
  OverlayTrace overlay;
};

class WindowGLRendererTest : public Folders, public testing_support::EngineFixture {
protected:
  void SetUp() override {
    testing_support::UseOffscreenGL();
    testing_support::AddPlatformServices(engine, temp.Path(), temp.Path());
    engine.AddSystem<Input>();
  }

  void BuildScene() {
    auto& cameraObject = engine.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -5});
    cameraObject.AddComponent<Camera>().backgroundColor = {0, 0, 1, 1};

    auto red = Material::Create("Red", {1, 0, 0, 1});
    red->lit = false;
    auto box = MeshLibrary::Of(engine).Get("Box");
    auto& front = engine.CreateGameObject("Box");
    front.AddComponent<MeshRenderer>(box, red);
    // A crowd behind it with the same mesh and material: drawn in the same call.
    for (int i = 0; i < 40; ++i) {
      auto& racer = engine.CreateGameObject("Racer");
      racer.transform().SetPosition({(i % 8) * 0.2f - 0.7f, (i / 8) * 0.2f - 0.4f, 3.0f});
      racer.transform().SetLocalScale(glm::vec3(0.1f));
      racer.AddComponent<MeshRenderer>(box, red);
    }
    engine.CreateGameObject("Overlay").AddComponent<OverlayInstaller>().trace = &overlay;
  }
};

TEST_F(WindowGLRendererTest, DrawsARedBoxOnTheBlueClearColour) {
  BuildScene();
  WindowAppOptions options;
  options.width = 90;
  options.height = 160;
  options.hidden = true;
  options.fixedClock = &clock;
  options.screenshotPath = temp.Path() / "frame.png";
  options.screenshotSeconds = 0.05;  // three frames
  WindowAppResult result;
  {
    [[maybe_unused]] MesaLeakPause pause;
    result = WindowApp(engine, options).Run();
  }
  if (result.status == WindowAppStatus::NoDisplay) GTEST_SKIP() << "no GL context here: " << result.message;
  ASSERT_EQ(result.status, WindowAppStatus::Finished) << result.message;
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(engine.Time().frameCount, 3);

  auto* renderer = engine.GetSystem<GLRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->FramesDrawn(), 3);
  EXPECT_EQ(renderer->DrawCallsLastFrame(), 1) << "41 boxes, one mesh and material";
  EXPECT_GE(overlay.calls, 1);
  EXPECT_EQ(overlay.size, glm::ivec2(90, 160));
  EXPECT_EQ(engine.GetSystem<Input>()->screenSize(), glm::vec2(90, 160));

  auto picture = TextureImage::Load(*options.screenshotPath, engine.Logger());
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width(), 90);
  ASSERT_EQ(picture->height(), 160);
  const glm::u8vec4 centre = picture->At(45, 80), corner = picture->At(2, 2);
  EXPECT_GT(centre.x, 200);
  EXPECT_LT(centre.y, 60);
  EXPECT_LT(centre.z, 60);
  EXPECT_LT(corner.x, 60);
  EXPECT_LT(corner.y, 60);
  EXPECT_GT(corner.z, 200);
  EXPECT_EQ(corner.w, 255);

  // The window is closed: the engine goes on headless without drawing.
  RunFrames(1);
  EXPECT_EQ(renderer->FramesDrawn(), 4);
  EXPECT_TRUE(renderer->ReadPixels().empty());
}

// The window shows the kept picture's very pixels, whatever format its own buffer has. (The
// off-screen driver keeps the window's buffer after a swap, so it can be read back.)
TEST_F(WindowGLRendererTest, TheWindowShowsTheKeptPictureExactly) {
  BuildScene();
  auto& lit = engine.CreateGameObject("Lit");  // a shaded sphere: many colours, not just two
  lit.transform().SetPosition({0.6f, 0.8f, 0.5f});
  lit.AddComponent<MeshRenderer>(MeshLibrary::Of(engine).Get("Sphere"), Material::Create("Lit", {0.3f, 0.7f, 0.4f, 1}));
  [[maybe_unused]] MesaLeakPause pause;
  std::string error;
  const auto window = testing_support::OpenHiddenWindow(90, 160, error);
  if (!window) GTEST_SKIP() << "no GL context here: " << error;
  auto& renderer = engine.AddSystem<GLRenderer>(*window, engine.Logger());
  RunFrames(2);
  ASSERT_TRUE(renderer.PresentedLastFrame());
  const TextureImage kept = renderer.ReadPixels();
  ASSERT_EQ(kept.width(), 90);
  TextureImage shown(90, 160);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, 90, 160, GL_RGBA, GL_UNSIGNED_BYTE, shown.pixels().data());
  shown.FlipVertically();
  int differing = 0;
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 90; ++x)
      if (glm::u8vec3(shown.At(x, y)) != glm::u8vec3(kept.At(x, y))) ++differing;
  EXPECT_EQ(differing, 0);
  EXPECT_GT(kept.At(45, 80).x, 200) << "the red box in the middle";
  renderer.Shutdown();
}

// Notes each frame whether the one before it went to the window; shows a camera for two frames.
class PresentRecorder : public MonoBehaviour {
public:
  std::vector<bool>* shown = nullptr;
  void Update() override {
    auto* renderer = GetEngine().GetSystem<GLRenderer>();
    if (!renderer) return;
    shown->push_back(renderer->PresentedLastFrame());
    ++frame_;
    if (frame_ == 4) {
      camera_ = &GetEngine().CreateGameObject("Main Camera");
      camera_->SetTag("MainCamera");
      camera_->AddComponent<Camera>().backgroundColor = {0, 0, 1, 1};
    }
    if (frame_ == 6) camera_->SetActive(false);
  }

private:
  int frame_ = 0;
  GameObject* camera_ = nullptr;
};

TEST_F(WindowGLRendererTest, ABlackFrameWithNothingOnItIsShownOnceAndNotRedrawnUntilSomethingShows) {
  std::vector<bool> shown;
  engine.CreateGameObject("Recorder").AddComponent<PresentRecorder>().shown = &shown;
  WindowAppOptions options;
  options.width = 90;
  options.height = 160;
  options.hidden = true;
  options.fixedClock = &clock;
  options.maxFrames = 8;
  WindowAppResult result;
  {
    [[maybe_unused]] MesaLeakPause pause;
    result = WindowApp(engine, options).Run();
  }
  if (result.status == WindowAppStatus::NoDisplay) GTEST_SKIP() << "no GL context here: " << result.message;
  ASSERT_EQ(result.status, WindowAppStatus::Finished) << result.message;
  // Frame 1 shows the black; 2 and 3 are the same picture; 4 and 5 show the camera's blue; 6 is
  // black again and shown, 7 is not redrawn.
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false, false, true, true, true, false}));
  EXPECT_EQ(engine.GetSystem<GLRenderer>()->FramesDrawn(), 8);
}

}  // namespace
}  // namespace engine
