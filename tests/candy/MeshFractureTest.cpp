/*
 * Checks how a mesh is split into shards and how a scene object breaks into them. The first tests
 * call the splitting function directly with a fixed random seed and compare triangle counts and
 * bounds with the source. The later ones break an object through its component and run frames to
 * follow the shards as they spread, fall and disappear.
 */
#include "engine/fracture/MeshFracture.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/fracture/FractureGeometry.h"
#include "engine/fracture/FractureShard.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

TEST(MeshFracture, ShardsTileTheSourceAndSitWhereTheirTrianglesWere) {
  const engine::Mesh source = engine::MeshLibrary::Cylinder(1.5f, 0.1f, 32);
  engine::Random random(7);
  // Six is an upper bound, so fewer shards are accepted, but at least two are needed for a real
  // split.
  const auto shards = engine::FractureMesh(source, {0.5f, 0.05f, 0.2f}, 6, random);
  ASSERT_GE(shards.size(), 2u);
  ASSERT_LE(shards.size(), 6u);
  int triangles = 0;
  // The box starts inside out, so the first vertex replaces both corners.
  glm::vec3 low(1e9f), high(-1e9f);
  for (const auto& shard : shards) {
    triangles += shard.mesh.triangleCount();
    for (const auto& v : shard.mesh.vertices()) {
      // Shard vertices are stored relative to the shard's center; adding it back gives the place
      // they had in the source.
      low = glm::min(low, v.position + shard.center);
      high = glm::max(high, v.position + shard.center);
    }
  }
  EXPECT_EQ(triangles, source.triangleCount());
  const auto bounds = source.Bounds();
  EXPECT_NEAR(glm::distance(low, bounds.min), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(high, bounds.max), 0.0f, 1e-4f);
}

TEST(MeshFracture, EmptyOrDamagedMeshesGiveOnlyWhatCanBePlaced) {
  engine::Random random(1);
  EXPECT_TRUE(engine::FractureMesh(engine::Mesh("empty"), {0, 0, 0}, 4, random).empty());
  engine::Mesh damaged = engine::MeshLibrary::Box();
  const int whole = damaged.triangleCount();
  // Index 999 points past the box's vertices, so the added triangle cannot be placed and is
  // dropped, which leaves the count taken before the damage.
  damaged.indices().insert(damaged.indices().end(), {0u, 1u, 999u});
  int triangles = 0;
  for (const auto& shard : engine::FractureMesh(damaged, {0, 0, 0}, 4, random))
    triangles += shard.mesh.triangleCount();
  EXPECT_EQ(triangles, whole);
}

using FractureGeometryTest = testing_support::EngineFixture;

TEST_F(FractureGeometryTest, BreaksOnceIntoShardsThatFlyApartFallAndGoOut) {
  auto& piece = engine.CreateGameObject("Disc");
  piece.AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Of(engine).Get("Cylinder"), nullptr);
  auto& breakable = piece.AddComponent<engine::FractureGeometry>();
  breakable.shardLifetime = 1.0f;
  const glm::vec3 impact{0.2f, 0.0f, 0.0f};
  const auto shards = breakable.Fracture(impact);
  ASSERT_GE(shards.size(), 2u);
  EXPECT_FALSE(piece.activeSelf());
  // A piece breaks once; a second call gives no shards.
  EXPECT_TRUE(breakable.Fracture(impact).empty());

  std::vector<float> spread, height;
  // Each shard is later compared with its own starting distance and height, since the shards start
  // in different places.
  for (auto* s : shards) {
    spread.push_back(glm::distance(s->transform().position(), impact));
    height.push_back(s->transform().position().y);
  }
  RunFrames(30);
  for (size_t i = 0; i < shards.size(); ++i) {
    EXPECT_GT(glm::distance(shards[i]->transform().position(), impact), spread[i]);
    EXPECT_LT(shards[i]->transform().position().y, height[i]);
  }
  // With the 30 frames before, this makes 61, just past the 1 s lifetime at sixty frames a second.
  RunFrames(31);
  for (auto* s : shards) EXPECT_FALSE(s->activeSelf());
}

TEST_F(FractureGeometryTest, PieceWithoutAMeshIsLoggedAndHidden) {
  engine::LogCapture log(engine.Logger());
  auto& piece = engine.CreateGameObject("Bare");
  EXPECT_TRUE(piece.AddComponent<engine::FractureGeometry>().Fracture({0, 0, 0}).empty());
  EXPECT_TRUE(log.Contains("has no mesh to break"));
  EXPECT_FALSE(piece.activeSelf());
}

}  // namespace
