// Draws canvases through the whole windowed stack on SDL's off-screen video driver (no X server
// needed) and reads the screenshot back. The window is 270 x 480 pixels, a quarter of the 1080 x
// 1920 reference, so one screen pixel is four canvas units. Leak checking is paused while the
// window is open because Mesa keeps a few allocations until the process ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>


#include "engine/core/MonoBehaviour.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/TextureImage.h"
#include "engine/render/WindowApp.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITexture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/OffscreenSceneFixture.h"
#include "tests/support/OffscreenGL.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {


// A label whose text changes on the second frame, so its new glyphs reach the atlas after the
// page was first uploaded.
class RelabelOnSecondFrame : public MonoBehaviour {
public:
  Text* label = nullptr;
  std::string later;
  void Update() override {
    if (++frames_ == 2) label->text = later;
  }

private:
  int frames_ = 0;
};

constexpr int kWidth = 270, kHeight = 480;

class RenderUIOverlayTest : public testing_support::OffscreenSceneFixture {
protected:
  RenderUIOverlayTest() : OffscreenSceneFixture(kWidth, kHeight, {0.05f, 0.05f, 0.1f, 1}) {}

  void SetUp() override {
    OffscreenSceneFixture::SetUp();
    canvas = &Canvas::Create(engine);
    std::filesystem::create_directories(temp.Path() / "Textures");
    ASSERT_TRUE(
        TextureImage(8, 8, {255, 0, 0, 255}).SavePng(temp.Path() / "Textures" / "red.png", engine.Logger()));
  }

  /// A picture whose top half has one colour and bottom half another, so upside-down shows.
  static TextureImage TopAndBottom(glm::u8vec4 top, glm::u8vec4 bottom) {
    TextureImage image(8, 8, top);
    for (int y = 4; y < 8; ++y)
      for (int x = 0; x < 8; ++x) image.Set(x, y, bottom);
    return image;
  }

  /// A rectangle of this size centred on a canvas point.
  RectTransform& Box(const char* name, glm::vec2 centre, glm::vec2 size) {
    auto& rt = engine.CreateChild(canvas->transform(), name).AddComponent<RectTransform>();
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({0, 0});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(centre);
    return rt;
  }
  Image& MakeImage(const char* name, glm::vec2 centre, glm::vec2 size) {
    return Box(name, centre, size).gameObject().AddComponent<Image>();
  }
  Text& MakeLabel(const std::string& text) {
    Text& label = Box("label", {540, 1600}, {1000, 300}).gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = 160;
    label.alignment = TextAnchor::MiddleCenter;
    label.color = {1, 1, 1, 1};
    return label;
  }

  /// A pixel of the last frame, x from the left and y from the bottom (screen pixels).
  glm::ivec4 Pixel(int x, int y) const { return glm::ivec4(PixelFromBottom(x, y)); }
  /// Pixels at least this bright in every channel inside a rectangle of screen pixels.
  int BrightPixels(glm::ivec2 min, glm::ivec2 max, int threshold = 200) const {
    int count = 0;
    for (int y = min.y; y < max.y; ++y)
      for (int x = min.x; x < max.x; ++x) {
        const glm::ivec4 p = Pixel(x, y);
        count += p.r >= threshold && p.g >= threshold && p.b >= threshold ? 1 : 0;
      }
    return count;
  }

  Canvas* canvas = nullptr;
};

// The label's rectangle in screen pixels: centre (135, 400), 250 x 75.
constexpr glm::ivec2 kLabelMin{10, 363}, kLabelMax{260, 437};

TEST_F(RenderUIOverlayTest, DrawsImagesAndTextOverTheScene) {
  MakeImage("red", {540, 960}, {400, 400}).color = {1, 0, 0, 1};
  MakeLabel("HELLO");
  const glm::u8vec4 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
  ASSERT_TRUE(TopAndBottom(red, blue).SavePng(temp.Path() / "Textures" / "updown.png", engine.Logger()));
  MakeImage("sprite", {810, 300}, {200, 200}).sprite = "updown.png";
  auto runtime = std::make_shared<UITexture>(4, 4);
  {
    const auto path = temp.Path() / "runtime.png";
    ASSERT_TRUE(TopAndBottom(green, blue).SavePng(path, engine.Logger()));
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(runtime->LoadImage({std::istreambuf_iterator<char>(file), {}}));
  }
  MakeImage("runtime", {540, 300}, {200, 200}).texture = runtime;
  if (!Render()) GTEST_SKIP() << "no GL context here";

  const glm::ivec4 centre = Pixel(135, 240);
  EXPECT_GT(centre.r, 240);
  EXPECT_LT(centre.g, 15);
  EXPECT_LT(centre.b, 15);
  const glm::ivec4 background = Pixel(135, 170);  // just below the red image
  EXPECT_LT(background.r, 40);
  EXPECT_LT(background.b, 40);

  // Glyph shapes, not filled boxes: within the bounds of the white pixels most are background.
  glm::ivec2 min(kWidth, kHeight), max(0);
  for (int y = kLabelMin.y; y < kLabelMax.y; ++y)
    for (int x = kLabelMin.x; x < kLabelMax.x; ++x)
      if (BrightPixels({x, y}, {x + 1, y + 1}) == 1) {
        min = glm::min(min, glm::ivec2(x, y));
        max = glm::max(max, glm::ivec2(x + 1, y + 1));
      }
  const int bright = BrightPixels(kLabelMin, kLabelMax);
  ASSERT_GT(bright, 50);
  const glm::ivec2 bounds = max - min;
  EXPECT_GT(bounds.x, 3 * bounds.y) << "five letters side by side";
  EXPECT_LT(bright, bounds.x * bounds.y / 2);

  // Both pictures the right way up (the sprite spans y 50..100, the run-time one too).
  struct Probe {
    int x, y;
    glm::ivec3 colour;
    const char* what;
  };
  const Probe probes[] = {{202, 90, {255, 0, 0}, "sprite top"},
                          {202, 60, {0, 0, 255}, "sprite bottom"},
                          {135, 90, {0, 255, 0}, "run-time picture top"},
                          {135, 60, {0, 0, 255}, "run-time picture bottom"}};
  for (const auto& p : probes) {
    const glm::ivec4 got = Pixel(p.x, p.y);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], p.colour[c], 15) << p.what << " channel " << c;
  }
}

TEST_F(RenderUIOverlayTest, GreyMaterialDrawsTheLuminanceOfTheTexels) {
  for (const char* material : {"", kUIGreyMaterial}) {
    Image& image = MakeImage(material, {*material ? 270.0f : 810.0f, 960}, {200, 200});
    image.sprite = "red.png";
    image.material = material;
  }
  // The tint still applies after the grey: a half-dark tint halves the grey.
  Image& tinted = MakeImage("tinted", {540, 300}, {200, 200});
  tinted.sprite = "red.png";
  tinted.material = kUIGreyMaterial;
  tinted.color = {0.5f, 0.5f, 0.5f, 1};
  if (!Render()) GTEST_SKIP() << "no GL context here";

  const glm::ivec4 red = Pixel(202, 240), grey = Pixel(67, 240), darker = Pixel(135, 75);
  EXPECT_GT(red.r, 240);
  EXPECT_LT(red.g, 15);
  // 0.299 x 255 = 76 in every channel.
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(grey[c], 76, 6) << c;
    EXPECT_NEAR(darker[c], 38, 6) << c;
  }
}

TEST_F(RenderUIOverlayTest, GlyphsAddedAfterThePageWasUploadedAreDrawn) {
  Text& label = MakeLabel("ii");
  auto& relabel = engine.CreateGameObject("relabel").AddComponent<RelabelOnSecondFrame>();
  relabel.label = &label;
  relabel.later = "WMW";  // wide glyphs the first frame did not need
  if (!Render()) GTEST_SKIP() << "no GL context here";
  EXPECT_GT(BrightPixels(kLabelMin, kLabelMax), 200) << "the page went up again with the new glyphs";
}

}  // namespace
}  // namespace engine
