/*
 * Checks the flat ribbon that a line renderer builds from its points for a given eye position, and
 * how its material's tiling reaches the draw list. Points are set first, then widths, space or
 * material, and BuildMesh returns a mesh in world space. Lines with too few points and indices out
 * of range are covered as well.
 */
#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class RenderLineRendererTest : public testing_support::EngineFixture {
protected:
  // The count has to be set before the points, because setting a point outside the current count
  // is ignored.
  LineRenderer& MakeBeam(const glm::vec3& from, const glm::vec3& to) {
    auto& line = engine.CreateGameObject("Beam").AddComponent<LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(0, from);
    line.SetPosition(1, to);
    return line;
  }
};

TEST_F(RenderLineRendererTest, RibbonRunsAlongTheLineAndFacesTheCamera) {
  auto& line = MakeBeam({0, 0, 0}, {0, 0, 6});
  line.startWidth = 0.2f;
  line.endWidth = 0.4f;
  // The eye is straight above the line's middle. The line runs along z and the view along y, so
  // the width can only lie along x.
  const glm::vec3 eye(0, 10, 3);
  const Mesh mesh = line.BuildMesh(eye);
  ASSERT_EQ(mesh.vertices().size(), 4u);
  ASSERT_EQ(mesh.triangleCount(), 2);
  const auto& v = mesh.vertices();
  EXPECT_FLOAT_EQ(v[0].uv.x, 0.0f);
  EXPECT_FLOAT_EQ(v[3].uv.x, 1.0f);
  EXPECT_FLOAT_EQ(v[0].uv.y, 0.0f);
  EXPECT_FLOAT_EQ(v[1].uv.y, 1.0f);
  // Vertices come in pairs, one pair per point: 0 and 1 at the start, 2 and 3 at the end, so each
  // pair's gap is the width there.
  EXPECT_NEAR(glm::distance(v[0].position, v[1].position), 0.2f, 1e-5f);
  EXPECT_NEAR(glm::distance(v[2].position, v[3].position), 0.4f, 1e-5f);
  // Seen from above, the flat side lies across x: the width never points at the camera.
  EXPECT_NEAR(std::abs((v[1].position - v[0].position).x), 0.2f, 1e-5f);
  EXPECT_NEAR(line.Length(), 6.0f, 1e-5f);
}

TEST_F(RenderLineRendererTest, MaterialTilingRepeatsAndScrollsTheTexture) {
  auto& line = MakeBeam({1, 0, 0}, {1, 0, 9});
  line.sharedMaterial = Material::Create("Beam", glm::vec4(1), "Laser");
  const float lengthScale = 3.0f, scrollSpeed = 8.0f, dt = 1.0f / 60.0f;
  Material& shared = *line.sharedMaterial;
  // 9 m at 3 m per repeat gives a scale of 3.
  shared.mainTextureScale = {line.Length() / lengthScale, 1.0f};
  const Mesh mesh = line.BuildMesh({0, 5, 0});
  const glm::vec2 start = mesh.vertices()[0].uv, end = mesh.vertices()[2].uv;
  for (int frame = 1; frame <= 3; ++frame) {
    shared.mainTextureOffset -= glm::vec2(dt * scrollSpeed, 0.0f);
    const glm::vec2 a = shared.TransformUV(start), b = shared.TransformUV(end);
    EXPECT_NEAR(b.x - a.x, 3.0f, 1e-5f) << "the 9 m beam repeats its texture three times";
    // The start has u = 0, so only the offset remains: -8/60 per frame, or -0.4 after three.
    EXPECT_NEAR(a.x, -frame * dt * scrollSpeed, 1e-5f);
  }
  // What is drawn this frame carries the shared material's current tiling.
  auto& camera = engine.CreateGameObject("Camera").AddComponent<Camera>();
  camera.transform().SetPosition({0, 5, -10});
  DrawList list;
  list.Build(engine, camera);
  ASSERT_EQ(list.blended().size(), 1u);
  EXPECT_EQ(list.blended()[0].material->mainTextureOffset, shared.mainTextureOffset);
  EXPECT_EQ(list.blended()[0].material->mainTexture, "Laser");
}

TEST_F(RenderLineRendererTest, PointsInOwnSpaceFollowTheObject) {
  auto& line = MakeBeam({0, 0, 0}, {0, 0, 2});
  line.useWorldSpace = false;
  line.transform().SetPosition({5, 0, 0});
  const Mesh mesh = line.BuildMesh({5, 10, 1});
  // The points' own middle is (0, 0, 1), so x = 5 can only come from the object's position.
  EXPECT_NEAR(mesh.Bounds().center().x, 5.0f, 1e-5f);
  EXPECT_NEAR(mesh.Bounds().center().z, 1.0f, 1e-5f);
}

TEST_F(RenderLineRendererTest, TooFewPointsDrawNothingAndBadIndicesAreIgnored) {
  auto& line = engine.CreateGameObject("Beam").AddComponent<LineRenderer>();
  EXPECT_TRUE(line.BuildMesh({0, 0, -1}).vertices().empty());
  line.SetPositionCount(1);
  line.SetPosition(5, {1, 1, 1});
  line.SetPosition(-1, {1, 1, 1});
  EXPECT_EQ(line.GetPosition(7), glm::vec3(0.0f));
  EXPECT_TRUE(line.BuildMesh({0, 0, -1}).vertices().empty());
  // A negative count is taken as zero.
  line.SetPositionCount(-3);
  EXPECT_EQ(line.positionCount(), 0);
}

}  // namespace
}  // namespace engine
