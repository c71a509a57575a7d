// Pictures made by code: kept by name headless, drawn by the GL renderer when a sprite names
// them, even when they are registered after the first frame. The GL part runs on SDL's off-screen
// video driver; leak checking pauses while the window is open (Mesa keeps a few allocations).
#include <gtest/gtest.h>

#include "engine/core/MonoBehaviour.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/WindowApp.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HiddenWindowFrame.h"
#include "tests/support/OffscreenGL.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

constexpr int kWidth = 180, kHeight = 320;

class RenderTextureLibraryTest : public testing_support::EngineFixture {
protected:
  TextureLibrary& library = TextureLibrary::Of(engine);
};

TEST_F(RenderTextureLibraryTest, KeepsPicturesByNameAndRefusesEmptyOnes) {
  EXPECT_EQ(&TextureLibrary::Of(engine), &library) << "one library per engine";
  EXPECT_EQ(library.Find("Flag"), nullptr);
  const uint64_t before = library.version();
  ASSERT_TRUE(library.Register("Flag", TextureImage(6, 4, {10, 20, 30, 255})));
  ASSERT_NE(library.Find("Flag"), nullptr);
  EXPECT_EQ(library.Find("Flag")->At(5, 3), glm::u8vec4(10, 20, 30, 255));
  EXPECT_GT(library.version(), before);

  ASSERT_TRUE(library.Register("Flag", TextureImage(2, 2, {1, 2, 3, 255})));
  EXPECT_EQ(library.Find("Flag")->width(), 2) << "a second picture replaces the first";
  const uint64_t kept = library.version();
  EXPECT_FALSE(library.Register("Empty", TextureImage()));
  EXPECT_FALSE(library.Register("", TextureImage(2, 2)));
  EXPECT_EQ(library.Find("Empty"), nullptr);
  EXPECT_EQ(library.version(), kept) << "a refused picture changes nothing";
}

TEST_F(RenderTextureLibraryTest, APainterPaintsOnceWhenItsNameIsFirstAskedFor) {
  int painted = 0;
  const uint64_t before = library.version();
  ASSERT_TRUE(library.RegisterPainter("Wheel", [&painted] {
    ++painted;
    return TextureImage(3, 3, {9, 8, 7, 255});
  }));
  EXPECT_GT(library.version(), before);
  EXPECT_TRUE(library.Has("Wheel"));
  EXPECT_EQ(painted, 0) << "nothing is painted before it is shown";
  ASSERT_NE(library.Find("Wheel"), nullptr);
  EXPECT_EQ(library.Find("Wheel")->At(2, 2), glm::u8vec4(9, 8, 7, 255));
  EXPECT_EQ(painted, 1) << "painted once, kept after";

  // A picture and a painter replace each other; a painter that paints nothing leaves no picture.
  library.RegisterPainter("Wheel", [] { return TextureImage(5, 5); });
  EXPECT_EQ(library.Find("Wheel")->width(), 5);
  library.RegisterPainter("Wheel", [&painted] {
    ++painted;
    return TextureImage(1, 1);
  });
  library.Register("Wheel", TextureImage(2, 2));
  EXPECT_EQ(library.Find("Wheel")->width(), 2);
  EXPECT_EQ(painted, 1) << "the replaced painter is never called";
  library.RegisterPainter("Blank", [] { return TextureImage(); });
  EXPECT_TRUE(library.Has("Blank"));
  EXPECT_EQ(library.Find("Blank"), nullptr);
  EXPECT_FALSE(library.Has("Blank"));
  EXPECT_FALSE(library.RegisterPainter("", [] { return TextureImage(1, 1); }));
  EXPECT_FALSE(library.RegisterPainter("Nothing", nullptr));
  EXPECT_FALSE(library.Has("Nothing"));
}

// Registers a picture once the game has drawn a frame.
class RegisterLater : public MonoBehaviour {
public:
  void Update() override {
    if (++frames_ == 2)
      TextureLibrary::Of(GetEngine()).Register("Test/Late", TextureImage(4, 4, {0, 0, 255, 255}));
  }

private:
  int frames_ = 0;
};

TEST_F(RenderTextureLibraryTest, SpritesDrawTheLibrarysPicturesAndUnknownNamesWhite) {
  testing_support::UseOffscreenGL();
  tests::TempFolder temp;
  engine.AddSystem<Input>();
  auto& camera = engine.CreateGameObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<Camera>().backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
  library.Register("Test/Green", TextureImage(4, 4, {0, 255, 0, 255}));
  engine.CreateGameObject("Later").AddComponent<RegisterLater>();
  const struct {
    const char* sprite;
    float x;
  } sprites[] = {{"Test/Green", -1.0f}, {"Test/Late", 0.0f}, {"Test/Missing", 1.0f}};
  for (const auto& s : sprites) {
    auto& sprite = engine.CreateGameObject(s.sprite).AddComponent<SpriteRenderer>();
    sprite.transform().SetPosition({s.x, 0.0f, 5.0f});
    sprite.size = glm::vec2(0.8f);
    sprite.sprite = s.sprite;
  }

  // Six frames: the late picture comes in the second.
  auto frame = testing_support::RenderHiddenWindow(engine, clock, temp.Path(), kWidth, kHeight, 0.1);
  if (frame.noDisplay) GTEST_SKIP() << "no GL context here: " << frame.result.message;
  ASSERT_EQ(frame.result.status, WindowAppStatus::Finished) << frame.result.message;
  auto& picture = frame.picture;
  ASSERT_TRUE(picture);

  // The sprites' centres: x = 0.5 + x / (5 m x tan 18 deg) / 2 of the width, at mid height.
  const int side = static_cast<int>(0.3079f * kWidth);
  const glm::u8vec4 green = picture->At(kWidth / 2 - side, kHeight / 2);
  const glm::u8vec4 late = picture->At(kWidth / 2, kHeight / 2);
  const glm::u8vec4 missing = picture->At(kWidth / 2 + side, kHeight / 2);
  EXPECT_LT(green.r, 40);
  EXPECT_GT(green.g, 200);
  EXPECT_LT(green.b, 40);
  EXPECT_LT(late.r, 40) << "registered after the first frame, still drawn";
  EXPECT_LT(late.g, 40);
  EXPECT_GT(late.b, 200);
  EXPECT_GT(missing.r, 200) << "an unknown name draws white";
  EXPECT_GT(missing.g, 200);
  EXPECT_GT(missing.b, 200);
}

}  // namespace
}  // namespace engine
