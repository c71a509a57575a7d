// Queries bring only what changed up to date, yet must always see the scene as it is now: every
// kind of change made between two queries, anywhere on the way from a collider to the root.
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/physics/PhysicsFixture.h"

namespace engine {
namespace {

class PhysicsQuerySyncTest : public testing_support::PhysicsFixture {
protected:
  // Two walls ahead along +z, and a box hanging off a two-level arm just off the ray's path:
  //   holder (root) -> arm -> held (a 1 m box collider on layer 8 at (2, 0, 2)).
  void BuildScene() {
    Box("near", {0, 0, 4}, {2, 2, 1});
    Box("far", {0, 0, 8}, {2, 2, 1});
    holder = &engine.CreateGameObject("holder");
    arm = &engine.CreateChild(holder->transform(), "arm");
    held = &engine.CreateChild(arm->transform(), "held");
    held->SetLayer(8);
    held->transform().SetLocalPosition({2, 0, 2});
    held->AddComponent<BoxCollider>(glm::vec3(1, 1, 1));
  }

  // The name of the first object a ray down +z from the origin meets, empty for none.
  std::string FirstHit(LayerMask mask = kAllLayers) {
    RaycastHit hit;
    if (!world.Raycast({0, 0, 0}, {0, 0, 1}, 20, mask, hit)) return "";
    return hit.gameObject() ? hit.gameObject()->name() : "?";
  }

  GameObject* holder = nullptr;
  GameObject* arm = nullptr;
  GameObject* held = nullptr;
};

TEST_F(PhysicsQuerySyncTest, QueriesSeeEveryChangeMadeSinceTheLastOne) {
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* expected;  // the first hit after the change
  };
  const Case cases[] = {
      {"the collider itself moves into the path",
       [this] {
         held->transform().SetPosition({0, 0, 2});
       },
       "held"},
      {"its parent moves",
       [this] {
         arm->transform().SetLocalPosition({-2, 0, 0});
       },
       "held"},
      {"the root moves",
       [this] {
         holder->transform().SetPosition({-2, 0, 0});
       },
       "held"},
      {"the root turns it onto the ray",
       [this] {
         holder->transform().SetRotation(glm::angleAxis(-glm::quarter_pi<float>(), glm::vec3(0, 1, 0)));
       },
       "held"},
      {"the root turns it further off the path",
       [this] { holder->transform().SetRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 0, 1))); },
       "near"},
      {"it is stretched until it reaches the ray",
       [this] {
         held->transform().SetLocalScale({5, 1, 1});
       },
       "held"},
      {"its shape grows until it reaches the ray",
       [this] {
         held->GetComponent<BoxCollider>()->SetSize({5, 1, 1});
       },
       "held"},
      {"it moves under a parent, keeping its local place",
       [this] {
         GameObject& post = engine.CreateGameObject("post");
         post.transform().SetPosition({-2, 0, 0});
         held->transform().SetParent(&post.transform(), false);
       },
       "held"},
      {"it moves under a new parent that then moves",
       [this] {
         GameObject& post = engine.CreateGameObject("post");
         held->transform().SetParent(&post.transform(), true);
         post.transform().SetPosition({-2, 0, 0});
       },
       "held"},
      {"it moves under a new parent that moves after a query",
       [this] {
         GameObject& post = engine.CreateGameObject("post");
         held->transform().SetParent(&post.transform(), true);
         EXPECT_EQ(FirstHit(), "near");
         post.transform().SetPosition({-2, 0, 0});
       },
       "held"},
      {"the wall ahead moves away",
       [this] {
         engine.Find("near")->transform().SetPosition({9, 0, 4});
       },
       "far"},
      {"a collider is added on the path",
       [this] {
         arm->transform().SetPosition({0, 0, 2});
         arm->AddComponent<SphereCollider>(0.5f);
       },
       "arm"},
      {"the wall ahead is switched off", [this] { engine.Find("near")->SetActive(false); }, "far"},
      {"the wall ahead changes to a layer not looked at", [this] { engine.Find("near")->SetLayer(9); },
       "far"},
      {"the collider moves, then changes layer",
       [this] {
         held->transform().SetPosition({0, 0, 2});
         held->SetLayer(0);
       },
       "held"},
      {"the wall ahead moves away, then is destroyed",
       [this] {
         GameObject* near = engine.Find("near");
         near->transform().SetPosition({0, 0, 2});
         engine.Destroy(near);
       },
       "far"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& object : engine.Objects())
      if (!object->transform().parent()) engine.Destroy(object.get());
    RunFrames(1, 0.001);  // no step: the last case's objects go
    BuildScene();
    Steps(1);
    ASSERT_EQ(FirstHit(LayerBit(0) | LayerBit(8)), "near");
    c.change();
    // The held box is on layer 8: a query on layer 0 alone must not see it, wherever it went.
    const std::string seen = FirstHit(LayerBit(0));
    const std::string seenWithHeld = FirstHit(LayerBit(0) | LayerBit(8));
    world.SyncTransforms();
    EXPECT_EQ(seen, FirstHit(LayerBit(0)));
    EXPECT_EQ(seenWithHeld, FirstHit(LayerBit(0) | LayerBit(8)));
    EXPECT_EQ(seenWithHeld, c.expected);
  }
}

TEST_F(PhysicsQuerySyncTest, AChildOfABodyIsSeenWhereTheBodyTookIt) {
  // A solid collider below a dynamic body moves with the body, not by a change of its own.
  GameObject& ball = Ball("ball", {0, 0, -3});
  ball.GetComponent<Rigidbody>()->SetUseGravity(false);
  GameObject& plate = engine.CreateChild(ball.transform(), "plate");
  plate.transform().SetLocalPosition({0, 3, 0});
  plate.AddComponent<BoxCollider>(glm::vec3(1, 1, 1));
  Steps(1);
  const glm::vec3 down{0, -1, 0};
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 10, -3}, down, 20, kAllLayers, hit));
  EXPECT_EQ(hit.gameObject(), &plate);
  ball.GetComponent<Rigidbody>()->SetVelocity({0, 0, 50});  // one metre a step
  Steps(3);
  EXPECT_FALSE(world.Raycast({0, 10, -3}, down, 20, kAllLayers, hit));
  ASSERT_TRUE(world.Raycast({0, 10, 0}, down, 20, kAllLayers, hit));
  EXPECT_EQ(hit.gameObject(), &plate);
  EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
}

TEST_F(PhysicsQuerySyncTest, RandomChangesNeverLeaveAQueryBehind) {
  std::mt19937 random(2024);
  const auto uniform = [&](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  };
  const auto pick = [&](size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); };
  std::vector<GameObject*> objects;
  for (int i = 0; i < 40; ++i) {
    GameObject& object = engine.CreateGameObject("o" + std::to_string(i));
    if (i > 0 && i % 3 != 0) object.transform().SetParent(&objects[pick(objects.size())]->transform(), false);
    object.transform().SetLocalPosition({uniform(-4, 4), uniform(-4, 4), uniform(-4, 4)});
    object.SetLayer(static_cast<int>(pick(4)));
    if (i % 2 == 0)
      object.AddComponent<BoxCollider>(glm::vec3(uniform(0.5f, 2), uniform(0.5f, 2), uniform(0.5f, 2)));
    objects.push_back(&object);
  }
  Steps(1);

  // Every hit of a ray as (object, distance), nearest first.
  const auto cast = [&](const glm::vec3& from, const glm::vec3& to, LayerMask mask) {
    std::vector<std::pair<std::string, float>> hits;
    for (const RaycastHit& hit : world.RaycastAll(from, to - from, 40, mask))
      hits.emplace_back(hit.gameObject() ? hit.gameObject()->name() : "?", hit.distance);
    return hits;
  };
  int hitsSeen = 0;
  for (int round = 0; round < 600; ++round) {
    Transform& t = objects[pick(objects.size())]->transform();
    switch (pick(6)) {
      case 0:
        t.SetLocalPosition({uniform(-4, 4), uniform(-4, 4), uniform(-4, 4)});
        break;
      case 1:
        t.SetLocalRotation(glm::angleAxis(uniform(0, 6.3f), glm::normalize(glm::vec3(uniform(-1, 1), 1, 0))));
        break;
      case 2:
        t.SetLocalScale(glm::vec3(uniform(0.5f, 1.5f)));
        break;
      case 3: {
        Transform& other = objects[pick(objects.size())]->transform();
        t.SetParent(pick(4) == 0 ? nullptr : &other, pick(2) == 0);  // loops are refused
        break;
      }
      case 4:
        t.gameObject().SetActive(!t.gameObject().activeSelf());
        break;
      default:
        t.gameObject().SetLayer(static_cast<int>(pick(4)));
        break;
    }
    if (round % 50 == 49) Steps(1);
    // Aimed at a collider where it now stands, from 20 m away on a random side, on its layer and
    // maybe others.
    const GameObject& target = *objects[2 * pick(objects.size() / 2)];
    const glm::vec3 to = target.transform().position();
    const glm::vec3 from =
        to + 20.0f * glm::normalize(glm::vec3(uniform(-1, 1), uniform(-1, 1), uniform(0.2f, 1)));
    const LayerMask mask = LayerBit(target.layer()) | static_cast<LayerMask>(pick(16));
    const auto seen = cast(from, to, mask);
    world.SyncTransforms();
    ASSERT_EQ(seen, cast(from, to, mask)) << "round " << round;
    hitsSeen += static_cast<int>(seen.size());
  }
  EXPECT_GT(hitsSeen, 200);  // the rays did meet the objects
}

TEST_F(PhysicsQuerySyncTest, AnObjectFreedAfterMovingIsForgotten) {
  // The moved object is freed before any query or step looks at the list of moves.
  Box("near", {0, 0, 4}, {2, 2, 1});
  GameObject& gone = engine.CreateGameObject("gone");
  GameObject& child = engine.CreateChild(gone.transform(), "child");
  child.AddComponent<BoxCollider>(glm::vec3(1, 1, 1));
  Steps(1);
  gone.transform().SetPosition({0, 0, 2});
  child.transform().SetLocalPosition({0, 0, 0.5f});
  engine.Destroy(&gone);
  RunFrames(1, 0.001);
  EXPECT_EQ(FirstHit(), "near");
  Steps(1);
  EXPECT_EQ(FirstHit(), "near");
}

TEST_F(PhysicsQuerySyncTest, AFloodOfMovesBetweenQueriesLeavesNothingBehind) {
  // More moves than the list of moves keeps: the next query falls back on visiting everything.
  BuildScene();
  Steps(1);
  GameObject& far = *engine.Find("far");
  for (int i = 0; i < 5000; ++i) {
    held->transform().SetPosition({float(i % 7) - 1.0f, 0, 2});
    far.transform().SetPosition({float(i % 5), 0, 8});
  }
  EXPECT_EQ(FirstHit(LayerBit(8)), "held");  // the last moves left the held box on the ray
  engine.Find("near")->SetActive(false);
  held->SetActive(false);
  EXPECT_EQ(FirstHit(), "");  // the far wall was left at x = 4
  far.transform().SetPosition({0, 0, 8});
  EXPECT_EQ(FirstHit(), "far");
}

}  // namespace
}  // namespace engine
