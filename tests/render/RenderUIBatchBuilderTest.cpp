/*
 * Checks how a list of canvases, items and quads is flattened into one vertex buffer, one index
 * buffer and a row of batches, each an index range with its texture, look, projection and depth
 * flag. Build takes the list, the frame buffer's size and an optional view-projection matrix; the
 * results are then read from the builder and are replaced by the next Build. Screen canvases are
 * projected from the screen size, while world canvases are placed by their own matrix and left out
 * when no camera matrix is given. Drawing order follows the list, and only neighbouring runs may
 * be merged.
 */
#include "engine/render/UIBatchBuilder.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// Corners run bottom left, top left, top right, bottom right. Canvas y grows upwards and texture v
// downwards, so the bottom corners carry v = 1. Tests pick corners by this order: vertex 3 is the
// bottom right one.
UIQuad Square(glm::vec2 min, glm::vec2 max, glm::vec4 colour = glm::vec4(1)) {
  UIQuad q;
  q.v[0] = {{min.x, min.y}, {0, 1}, colour};
  q.v[1] = {{min.x, max.y}, {0, 0}, colour};
  q.v[2] = {{max.x, max.y}, {1, 0}, colour};
  q.v[3] = {{max.x, min.y}, {1, 1}, colour};
  return q;
}

UIDrawItem Item(UITextureKind kind, std::string material, std::vector<UIQuad> quads) {
  UIDrawItem item;
  item.texture.kind = kind;
  item.material = std::move(material);
  item.quads = std::move(quads);
  return item;
}

glm::vec2 ToClip(const glm::mat4& m, glm::vec3 p) {
  const glm::vec4 c = m * glm::vec4(p, 1);
  // Divides by w as the graphics pipeline would, so that a projection with perspective could be
  // checked as well; w must not be 0.
  return glm::vec2(c) / c.w;
}

TEST(RenderUIBatchBuilderTest, QuadsBecomeTwoTrianglesEachInOneBufferWithOneBatchPerItem) {
  UIDrawList list;
  list.screenSize = {200, 100};
  UICanvasDrawList canvas;
  canvas.items.push_back(
      Item(UITextureKind::White, "", {Square({0, 0}, {10, 10}), Square({20, 0}, {30, 10})}));
  canvas.items.push_back(Item(UITextureKind::FontAtlas, kUIGreyMaterial, {Square({0, 50}, {5, 60})}));
  list.canvases.push_back(canvas);
  list.canvases.push_back(canvas);                     // a second canvas draws after the first
  // Changes the list's own copy; the first canvas keeps its grey material.
  list.canvases.back().items[1].material = "UI/Glow";  // a look nobody knows: the default

  UIBatchBuilder builder;
  // The odd frame buffer size must have no effect, since the list brings its own screen size. No
  // camera matrix is needed without world canvases.
  builder.Build(list, {999, 999}, nullptr);
  // Two canvases of three quads with four corners each. Neighbouring items differ in texture, so
  // none of them merge and four batches remain.
  ASSERT_EQ(builder.vertices().size(), 24u);
  ASSERT_EQ(builder.batches().size(), 4u);
  // Corners are copied as they are; each quad is (0, 1, 2) and (0, 2, 3) of its own four.
  EXPECT_EQ(builder.vertices()[4].position, glm::vec3(20, 0, 0));
  EXPECT_EQ(builder.vertices()[5].uv, glm::vec2(0, 0));
  const std::vector<uint32_t> firstItem(builder.indices().begin(), builder.indices().begin() + 12);
  EXPECT_EQ(firstItem, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));

  struct Expected {
    uint32_t first, count;
    UITextureKind kind;
    UILook look;
  };
  // Each quad adds six indices, so the ranges start at 0, 12, 12 + 6 = 18 and 18 + 12 = 30.
  const Expected expected[] = {{0, 12, UITextureKind::White, UILook::Default},
                               {12, 6, UITextureKind::FontAtlas, UILook::Grey},
                               {18, 12, UITextureKind::White, UILook::Default},
                               {30, 6, UITextureKind::FontAtlas, UILook::Default}};
  for (size_t i = 0; i < std::size(expected); ++i) {
    const UIBatch& b = builder.batches()[i];
    EXPECT_EQ(b.firstIndex, expected[i].first) << i;
    EXPECT_EQ(b.indexCount, expected[i].count) << i;
    EXPECT_EQ(b.texture.kind, expected[i].kind) << i;
    EXPECT_EQ(b.look, expected[i].look) << i;
  }
  // Indices count through the whole vertex buffer and do not restart per batch: the last one
  // points at vertex 23 of 24.
  EXPECT_EQ(builder.indices().back(), 23u);

  // Building again starts afresh.
  builder.Build(UIDrawList{}, {10, 10}, nullptr);
  EXPECT_TRUE(builder.vertices().empty());
  EXPECT_TRUE(builder.batches().empty());
}

TEST(RenderUIBatchBuilderTest, ScreenCanvasesMapScreenPixelsBottomLeftToClipSpace) {
  UIDrawList list;
  UICanvasDrawList canvas;
  canvas.items.push_back(Item(UITextureKind::White, "", {Square({0, 0}, {10, 10})}));
  list.canvases.push_back(canvas);

  struct Case {
    glm::vec2 listSize, framebuffer, point, clip;
  };
  const Case cases[] = {
      {{200, 100}, {1, 1}, {0, 0}, {-1, -1}},    // the list's own screen size wins
      {{200, 100}, {1, 1}, {200, 100}, {1, 1}},  // top right
      {{200, 100}, {1, 1}, {100, 25}, {0, -0.5f}},
      {{0, 0}, {400, 800}, {400, 0}, {1, -1}},  // no Input: the frame buffer's size
  };
  UIBatchBuilder builder;
  for (const auto& c : cases) {
    // The same list and builder serve all cases; what varies is the two sizes that Build chooses
    // between.
    list.screenSize = c.listSize;
    builder.Build(list, c.framebuffer, nullptr);
    ASSERT_EQ(builder.batches().size(), 1u);
    // Each axis maps as 2 x point / size - 1. For (100, 25) on 200 x 100 that is 0 and -0.5; for
    // (400, 0) on the 400 x 800 frame buffer it is 1 and -1.
    const glm::vec2 clip = ToClip(builder.batches()[0].projection, glm::vec3(c.point, 0));
    EXPECT_NEAR(clip.x, c.clip.x, 1e-5f) << c.point.x << "," << c.point.y;
    EXPECT_NEAR(clip.y, c.clip.y, 1e-5f) << c.point.x << "," << c.point.y;
  }
}

TEST(RenderUIBatchBuilderTest, WorldCanvasesNeedACameraAndUseTheirPlacement) {
  UIDrawList list;
  list.screenSize = {100, 100};
  UICanvasDrawList world;
  world.worldSpace = true;
  world.canvasToWorld = glm::translate(glm::mat4(1.0f), glm::vec3(3, 0, 0));
  world.items.push_back(Item(UITextureKind::White, "", {Square({0, 0}, {1, 1})}));
  list.canvases.push_back(world);

  UIBatchBuilder builder;
  builder.Build(list, {100, 100}, nullptr);
  EXPECT_TRUE(builder.batches().empty()) << "not drawn without a camera";

  // A plain scale stands for the camera, which keeps the expected clip position easy to work out
  // by hand.
  const glm::mat4 viewProjection = glm::scale(glm::mat4(1.0f), glm::vec3(0.1f));
  builder.Build(list, {100, 100}, &viewProjection);
  ASSERT_EQ(builder.batches().size(), 1u);
  // The square's bottom right corner (1, 0) stands at x = 1 + 3 in the world.
  const glm::vec2 clip = ToClip(builder.batches()[0].projection, builder.vertices()[3].position);
  EXPECT_NEAR(clip.x, 0.4f, 1e-5f);  // (1 + 3) x 0.1
  EXPECT_NEAR(clip.y, 0.0f, 1e-5f);
  EXPECT_TRUE(builder.batches()[0].worldSpace) << "tested against the scene's depth";

  UICanvasDrawList screen;
  screen.items.push_back(Item(UITextureKind::White, "", {Square({0, 0}, {1, 1})}));
  list.canvases.push_back(screen);
  builder.Build(list, {100, 100}, &viewProjection);
  // Both canvases use the white texture and the default look, yet stay apart: one is projected by
  // the camera and the other by the screen size.
  ASSERT_EQ(builder.batches().size(), 2u);
  EXPECT_FALSE(builder.batches()[1].worldSpace) << "a screen panel lies over the scene";
}

// A crowd's name tags are one world canvas each; drawn one call per tag they cost a call a racer.
TEST(RenderUIBatchBuilderTest, NeighbouringRunsWithTheSameTextureLookAndMatrixJoin) {
  UIDrawList list;
  list.screenSize = {100, 100};
  // Tags differ in placement alone. As the placement goes into the vertices, their batches share
  // one matrix and can be drawn together.
  auto tag = [](float x) {
    UICanvasDrawList world;
    world.worldSpace = true;
    world.canvasToWorld = glm::translate(glm::mat4(1.0f), glm::vec3(x, 2, 0));
    world.items.push_back(Item(UITextureKind::FontAtlas, "", {Square({0, 0}, {1, 1})}));
    return world;
  };
  for (float x : {0.0f, 5.0f, 10.0f}) list.canvases.push_back(tag(x));
  UICanvasDrawList screen;  // a panel between two tags keeps the drawing order
  screen.items.push_back(Item(UITextureKind::FontAtlas, "", {Square({0, 0}, {1, 1})}));
  list.canvases.push_back(screen);
  // Matches the first three tags in texture, look and matrix, but joining them would draw it
  // before the panel, so it needs its own batch.
  list.canvases.push_back(tag(15.0f));
  list.canvases.back().items.push_back(Item(UITextureKind::White, "", {Square({0, 0}, {1, 1})}));
  // Same texture and matrix as the item before; the grey look alone keeps the two apart.
  list.canvases.back().items.push_back(Item(UITextureKind::White, kUIGreyMaterial, {Square({0, 0}, {1, 1})}));

  const glm::mat4 viewProjection(1.0f);
  UIBatchBuilder builder;
  builder.Build(list, {100, 100}, &viewProjection);
  struct Expected {
    uint32_t first, count;
    bool world;
    UITextureKind kind;
  };
  // Three tags of six indices join into the first 18. Every later run breaks off for one reason:
  // the panel's screen space, the return to world space, the white texture, then the grey look.
  const Expected expected[] = {{0, 18, true, UITextureKind::FontAtlas},
                               {18, 6, false, UITextureKind::FontAtlas},
                               {24, 6, true, UITextureKind::FontAtlas},
                               {30, 6, true, UITextureKind::White},
                               {36, 6, true, UITextureKind::White}};
  // Stops before the loop, which would otherwise read past the end of a shorter batch list.
  ASSERT_EQ(builder.batches().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const UIBatch& b = builder.batches()[i];
    EXPECT_EQ(b.firstIndex, expected[i].first) << i;
    EXPECT_EQ(b.indexCount, expected[i].count) << i;
    EXPECT_EQ(b.worldSpace, expected[i].world) << i;
    EXPECT_EQ(b.texture.kind, expected[i].kind) << i;
  }
  // Two tags of four corners come before it, so vertex 8 is the third tag's bottom left corner,
  // moved from (0, 0) by (10, 2, 0).
  EXPECT_EQ(builder.vertices()[8].position, glm::vec3(10, 2, 0)) << "the third tag, placed in the world";
}

}  // namespace
}  // namespace engine
