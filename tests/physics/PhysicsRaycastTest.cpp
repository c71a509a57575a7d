/*
 * Checks what rays and swept spheres report about a row of three walls, each on its own layer.
 * Each test builds the row first and then either changes the scene or varies the query's mask,
 * trigger setting, start, direction or length. Most go through a helper that casts one fixed ray
 * and returns the first object met, while the others read the hit record itself. Expected
 * distances follow from the walls being one metre thick, so their faces lie half a metre either
 * side of their centres.
 */
#include <cmath>
#include <limits>
#include <string>

#include "tests/physics/PhysicsFixture.h"

namespace engine {
namespace {

class PhysicsRaycastTest : public testing_support::PhysicsFixture {
protected:
  // Three walls ahead along +z: near on layer 0, middle on layer 8, far on layer 10.
  void BuildCourse() {
    // The faces towards the origin lie at z = 2.5, 5.5 and 8.5, which the distances expected below
    // rely on.
    near = &Box("near", {0, 0, 3}, {2, 2, 1}, 0);
    middle = &Box("middle", {0, 0, 6}, {2, 2, 1}, 8);
    far = &Box("far", {0, 0, 9}, {2, 2, 1}, 10);
  }
  // Casts 20 m along +z from the origin, past all three walls, and gives nullptr on a miss.
  GameObject* FirstHit(LayerMask mask, QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore) {
    RaycastHit hit;
    return world.Raycast({0, 0, 0}, {0, 0, 1}, 20, mask, hit, triggers) ? hit.gameObject() : nullptr;
  }

  GameObject* near = nullptr;
  GameObject* middle = nullptr;
  GameObject* far = nullptr;
};

TEST_F(PhysicsRaycastTest, LayerMaskChoosesWhatTheRaySees) {
  BuildCourse();
  struct Case {
    LayerMask mask;
    const char* expected;  // name of the first object hit, empty for none
  };
  // 1024 is bit 10 written out, so it picks the far wall just as LayerBit(10) would. An empty mask
  // hits nothing.
  const Case cases[] = {
      {kAllLayers, "near"}, {LayerBit(8), "middle"},
      {1024, "far"},        {LayerBit(8) | LayerBit(10), "middle"},
      {LayerBit(5), ""},    {0, ""},
  };
  for (const Case& c : cases) {
    GameObject* hit = FirstHit(c.mask);
    EXPECT_EQ(hit ? hit->name() : std::string(), c.expected) << "mask " << c.mask;
  }
}

TEST_F(PhysicsRaycastTest, DefaultLayersSkipTheIgnoreRaycastLayer) {
  BuildCourse();
  near->SetLayer(kIgnoreRaycastLayer);
  EXPECT_EQ(FirstHit(kDefaultRaycastLayers), middle);
  EXPECT_EQ(FirstHit(kAllLayers), near);
}

TEST_F(PhysicsRaycastTest, TriggersAreSkippedUnlessAskedFor) {
  BuildCourse();
  // The gate spans z = 1.4 to 1.6, ahead of the near wall, so it is the first hit once triggers
  // count.
  GameObject& gate = TriggerBox("gate", {0, 0, 1.5f}, {2, 2, 0.2f});
  EXPECT_EQ(FirstHit(kAllLayers), near);
  EXPECT_EQ(FirstHit(kAllLayers, QueryTriggerInteraction::Collide), &gate);
}

TEST_F(PhysicsRaycastTest, InactiveAndDestroyedObjectsAreNotHit) {
  BuildCourse();
  near->SetActive(false);
  EXPECT_EQ(FirstHit(kAllLayers), middle);
  near->SetActive(true);
  EXPECT_EQ(FirstHit(kAllLayers), near);
  engine.Destroy(near);  // goes at the end of the frame, but is out of the world at once
  EXPECT_EQ(FirstHit(kAllLayers), middle);
  // The frame's end frees the wall, so near must not be dereferenced after this.
  Steps(1);
  EXPECT_EQ(FirstHit(kAllLayers), middle);
}

TEST_F(PhysicsRaycastTest, HitDescribesThePointNormalAndCollider) {
  BuildCourse();
  Rigidbody& body = far->AddComponent<Rigidbody>();
  body.SetIsKinematic(true);
  RaycastHit hit;
  // The direction has length 2 on purpose: a distance of 8.5 shows it is measured in metres, not
  // in multiples of the direction.
  ASSERT_TRUE(world.Raycast({0.5f, 0.25f, 0}, {0, 0, 2}, 20, 1024, hit));
  EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 0.5f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 0.25f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 8.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  EXPECT_EQ(hit.collider.Get(), far->GetComponent<BoxCollider>());
  EXPECT_EQ(hit.rigidbody.Get(), &body);
  EXPECT_EQ(hit.transform(), &far->transform());

  // The same record is reused, so a hit on a wall with no Rigidbody has to clear the body left by
  // the previous ray.
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 20, kAllLayers, hit));
  EXPECT_FALSE(hit.rigidbody);
  engine.Destroy(near);
  Steps(1);
  EXPECT_FALSE(hit.collider);  // the handle empties with the collider
  EXPECT_EQ(hit.gameObject(), nullptr);
}

TEST_F(PhysicsRaycastTest, RaycastAllReturnsEveryHitNearestFirst) {
  BuildCourse();
  // Cast from behind, the ray meets the back faces at z = 9.5, 6.5 and 3.5, so near is 20 - 3.5 =
  // 16.5 away.
  const auto hits = world.RaycastAll({0, 0, 20}, {0, 0, -1}, 30, kAllLayers);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject(), far);
  EXPECT_EQ(hits[1].gameObject(), middle);
  EXPECT_EQ(hits[2].gameObject(), near);
  EXPECT_NEAR(hits[0].distance, 10.5f, 1e-3f);
  EXPECT_NEAR(hits[2].distance, 16.5f, 1e-3f);
  EXPECT_EQ(world.RaycastAll({0, 0, 20}, {0, 0, -1}, 30, LayerBit(8)).size(), 1u);
}

TEST_F(PhysicsRaycastTest, RayStartingInsideAColliderDoesNotSeeIt) {
  BuildCourse();
  RaycastHit hit;
  // The ray starts at the near wall's centre, and the middle wall's face is 5.5 - 3 = 2.5 ahead.
  ASSERT_TRUE(world.Raycast({0, 0, 3}, {0, 0, 1}, 20, kAllLayers, hit));
  EXPECT_EQ(hit.gameObject(), middle);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  // A ray starting just outside still hits it.
  ASSERT_TRUE(world.Raycast({0, 0, 2.49f}, {0, 0, 1}, 20, kAllLayers, hit));
  EXPECT_EQ(hit.gameObject(), near);
  EXPECT_NEAR(hit.distance, 0.01f, 1e-3f);
}

TEST_F(PhysicsRaycastTest, ShortOrMalformedRaysFindNothing) {
  BuildCourse();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    glm::vec3 origin, direction;
    float distance;
    bool hits;
  };
  // Lengths 2.4 and 2.6 fall either side of the near face at 2.5. An infinite length is a valid
  // ray, but NaN, a negative length, a zero direction or an infinite direction component finds
  // nothing.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}, 2.4f, false}, {{0, 0, 0}, {0, 0, 1}, 2.6f, true},
      {{0, 0, 0}, {0, 0, 0}, 20, false},   {{0, 0, 0}, {0, 0, 1}, -1, false},
      {{0, 0, 0}, {0, 0, 1}, nan, false},  {{nan, 0, 0}, {0, 0, 1}, 20, false},
      {{0, 0, 0}, {0, inf, 1}, 20, false}, {{0, 0, 0}, {0, 0, 1}, inf, true},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    EXPECT_EQ(world.Raycast(c.origin, c.direction, c.distance, kAllLayers, hit), c.hits)
        << c.origin.x << " " << c.direction.y << " " << c.distance;
  }
}

TEST_F(PhysicsRaycastTest, SphereCastReportsHowFarTheSphereTravelled) {
  BuildCourse();
  RaycastHit hit;
  // The distance is how far the centre moved: it stops at 2.5 - 0.5 = 2, while the contact point
  // lies on the wall at 2.5.
  ASSERT_TRUE(world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 20, kAllLayers, hit));
  EXPECT_EQ(hit.gameObject(), near);
  EXPECT_NEAR(hit.distance, 2.0f, 1e-2f);
  EXPECT_NEAR(hit.point.z, 2.5f, 1e-2f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-2f);
  // Passing beside the near wall, the sphere still grazes it.
  ASSERT_TRUE(world.SphereCast({1.4f, 0, 0}, 0.5f, {0, 0, 1}, 20, kAllLayers, hit));
  EXPECT_EQ(hit.gameObject(), near);
  // Already overlapping the near wall at the start: it sees the next one.
  ASSERT_TRUE(world.SphereCast({0, 0, 2.2f}, 0.5f, {0, 0, 1}, 20, kAllLayers, hit));
  EXPECT_EQ(hit.gameObject(), middle);
  EXPECT_FALSE(world.SphereCast({0, 0, 0}, 0.0f, {0, 0, 1}, 20, kAllLayers, hit));
}

TEST_F(PhysicsRaycastTest, QueriesCanBeLeftToTheStepsSync) {
  BuildCourse();
  // The step records the walls where they stand, giving the later query an old position to report.
  Steps(1);
  world.SetAutoSyncTransforms(false);
  // At z = 30 the wall is beyond the 20 m ray, so once synced the middle wall comes first.
  near->transform().SetPosition({0, 0, 30});
  EXPECT_EQ(FirstHit(kAllLayers), near);  // still where the last step left it
  world.SyncTransforms();
  EXPECT_EQ(FirstHit(kAllLayers), middle);
}

}  // namespace
}  // namespace engine
