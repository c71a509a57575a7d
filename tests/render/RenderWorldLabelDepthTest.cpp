// 3D labels (name tags) against the scene: a wall in front of a label hides it, a label in front
// of the wall is drawn over it. Drawn through the whole windowed stack on SDL's off-screen video
// driver; leak checking pauses while the window is open (Mesa keeps a few allocations).
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "engine/render/TextureImage.h"
#include "tests/support/OffscreenSceneFixture.h"

namespace engine {
namespace {

constexpr int kWidth = 180, kHeight = 320;

class RenderWorldLabelDepthTest : public testing_support::OffscreenSceneFixture {
protected:
  RenderWorldLabelDepthTest() : OffscreenSceneFixture(kWidth, kHeight, {0.0f, 0.0f, 0.4f, 1.0f}) {}

  void Wall(glm::vec3 centre, glm::vec3 size) {
    auto red = Material::Create("Wall", {1.0f, 0.0f, 0.0f, 1.0f});
    red->lit = false;
    auto& wall = engine.CreateGameObject("Wall");
    wall.transform().SetPosition(centre);
    wall.transform().SetLocalScale(size);
    wall.AddComponent<MeshRenderer>(MeshLibrary::Of(engine).Get("Box"), red);
  }
  void Label(glm::vec3 at) {
    auto& label = engine.CreateGameObject("Label").AddComponent<TextMesh3D>();
    label.transform().SetPosition(at);
    label.text = "WWW";
    label.characterSize = 0.5f;
  }

  // White pixels in a part of the frame given as fractions of it, from the bottom left.
  int WhitePixels(glm::vec2 from, glm::vec2 to) const {
    int count = 0;
    for (int y = static_cast<int>(from.y * kHeight); y < static_cast<int>(to.y * kHeight); ++y)
      for (int x = static_cast<int>(from.x * kWidth); x < static_cast<int>(to.x * kWidth); ++x) {
        const glm::u8vec4 p = PixelFromBottom(x, y);
        count += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
      }
    return count;
  }
};

TEST_F(RenderWorldLabelDepthTest, AWallHidesTheLabelsBehindItButNotTheOnesBeforeIt) {
  Wall({-1.0f, 0.0f, 5.0f}, {2.0f, 4.0f, 0.1f});  // covers the left half of the view, 5 m ahead
  Label({-0.8f, 0.0f, 8.0f});                     // behind the wall
  Label({0.8f, 0.0f, 8.0f});                      // as far, in the open
  Label({-0.5f, 0.8f, 3.0f});                     // in front of the wall
  if (!Render()) GTEST_SKIP() << "no GL context here";

  EXPECT_GT(WhitePixels({0.5f, 0.4f}, {1.0f, 0.6f}), 20) << "the label in the open";
  EXPECT_GT(WhitePixels({0.0f, 0.6f}, {0.5f, 0.9f}), 20) << "the label in front of the wall";
  EXPECT_EQ(WhitePixels({0.0f, 0.4f}, {0.5f, 0.6f}), 0) << "the label behind the wall";
}

}  // namespace
}  // namespace engine
