/*
 * Tests a pool that clones templates and recycles the copies. Spawn hands out a parked copy if a
 * usable one exists and otherwise makes a new one; Despawn switches a copy off and parks it under
 * the pool's container; the preload calls fill that container ahead of time. Each new copy gets
 * the next number of its template in its name, so the tests can tell a reused object from a fresh
 * one by name alone. The fixture builds one template and one pool for every test.
 */
#include "src/tools/SmartPool.h"

#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "src/tools/PoolIdentify.h"
#include "src/tools/PreloadSpawnTemplates.h"
#include "tests/support/EngineFixture.h"

namespace Oxwelle::Tools {
namespace {

using engine::GameObject;

class SmartPoolTest : public testing_support::EngineFixture {
protected:
  void SetUp() override {
    // The scale differs from the default, so a test can see whether the template's own values
    // survive being placed under a parent.
    boom = &engine.Prefabs().Register("Effect/Boom", [](GameObject& go) {
      go.transform().SetLocalScale({2, 2, 2});
      go.transform().SetLocalEulerAngles({0, 90, 0});
    });
    pool = &engine.CreateGameObject("Pool").AddComponent<SmartPool>();
  }
  // Both conditions matter: a copy that is merely switched off but still under its old parent does
  // not count as parked.
  bool Parked(const GameObject& go) const {
    return !go.activeSelf() && go.transform().parent() == &pool->Container().transform();
  }
  // Lists the container's children in their order there, and records a failure for any child that
  // is still active.
  std::vector<std::string> ParkedNames() const {
    std::vector<std::string> names;
    for (auto* t : pool->Container().transform().children()) {
      EXPECT_FALSE(t->gameObject().activeSelf()) << t->gameObject().name();
      names.push_back(t->gameObject().name());
    }
    return names;
  }

  const engine::Prefab* boom = nullptr;
  SmartPool* pool = nullptr;
};

TEST_F(SmartPoolTest, FirstSpawnsMakeNumberedCopiesUnderTheParent) {
  auto& parent = engine.CreateGameObject("parent");
  // Kept away from the origin, so a local position of zero shows that the copy was placed relative
  // to its parent and not left at world zero.
  parent.transform().SetPosition({3, 4, 5});
  GameObject* first = pool->Spawn(boom, &parent.transform());
  GameObject* second = pool->Spawn(boom, &parent.transform());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->name(), "Boom_00");
  EXPECT_EQ(second->name(), "Boom_01");
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(first->transform().parent(), &parent.transform());
  EXPECT_EQ(first->transform().localPosition(), glm::vec3(0));
  EXPECT_EQ(first->transform().localScale(), glm::vec3(2));  // the template's own
  EXPECT_NE(first->GetComponent<PoolIdentify>(), nullptr);
}

TEST_F(SmartPoolTest, CopyNamesCountUpWithTwoDigitsAtLeast) {
  std::vector<GameObject*> copies;
  // Makes indices 0 to 100, so the last name needs a third digit and shows that two digits is a
  // minimum, not a limit.
  for (int i = 0; i < 101; ++i) copies.push_back(pool->Spawn(boom, nullptr));
  struct Case {
    int index;
    const char* name;
  };
  const Case cases[] = {{0, "Boom_00"}, {9, "Boom_09"}, {10, "Boom_10"}, {99, "Boom_99"}, {100, "Boom_100"}};
  for (const auto& c : cases) EXPECT_EQ(copies[static_cast<size_t>(c.index)]->name(), c.name);
}

TEST_F(SmartPoolTest, AGivenBackCopyIsReusedWithoutANewNumber) {
  GameObject* first = pool->Spawn(boom, nullptr);
  pool->Despawn(first);
  EXPECT_TRUE(Parked(*first));
  auto& parent = engine.CreateGameObject("parent");
  EXPECT_EQ(pool->Spawn(boom, &parent.transform()), first);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(first->transform().parent(), &parent.transform());
  // The number counts copies made, not spawns: this is the third spawn but only the second copy.
  EXPECT_EQ(pool->Spawn(boom, nullptr)->name(), "Boom_01");
}

TEST_F(SmartPoolTest, GivingBackTwiceParksOnce) {
  GameObject* obj = pool->Spawn(boom, nullptr);
  pool->Despawn(obj);
  // If the second call parked the copy again, the next two spawns would hand the same object to
  // two users.
  pool->Despawn(obj);
  EXPECT_EQ(pool->Spawn(boom, nullptr), obj);
  GameObject* next = pool->Spawn(boom, nullptr);
  EXPECT_NE(next, obj);
  EXPECT_EQ(next->name(), "Boom_01");
}

TEST_F(SmartPoolTest, AnObjectNoPoolMadeIsOnlySwitchedOff) {
  auto& parent = engine.CreateGameObject("parent");
  // Made by the engine and not by the pool, so it has no template to be parked under and must stay
  // where it is.
  auto& loose = engine.CreateChild(parent.transform(), "loose");
  pool->Despawn(&loose);
  EXPECT_FALSE(loose.activeSelf());
  EXPECT_EQ(loose.transform().parent(), &parent.transform());
  pool->Despawn(nullptr);  // nothing to do
}

TEST_F(SmartPoolTest, ParkedCopiesDestroyedFromOutsideAreSkipped) {
  // One is gone for good, the other is still being destroyed this frame.
  GameObject* a = pool->Spawn(boom, nullptr);
  GameObject* b = pool->Spawn(boom, nullptr);
  GameObject* c = pool->Spawn(boom, nullptr);
  pool->Despawn(a);
  pool->Despawn(b);
  pool->Despawn(c);
  // The frame between the two Destroy calls produces the two states: c is already gone, while b
  // still exists but is marked for destruction. The pool must pass over both and reach a.
  engine.Destroy(c);
  RunFrames(1);
  engine.Destroy(b);
  EXPECT_EQ(pool->Spawn(boom, nullptr), a);
  // Numbers 00 to 02 are used up even though two of those copies were lost, so the new copy gets
  // 03.
  EXPECT_EQ(pool->Spawn(boom, nullptr)->name(), "Boom_03");
}

TEST_F(SmartPoolTest, SpawnAtAPlaceUsesTheSceneRootAndWorldValues) {
  const glm::vec3 where(1, 2, 3);
  const glm::quat turn = engine::QuatFromEuler({0, 45, 0});
  GameObject* obj = pool->Spawn(boom, where, turn);
  EXPECT_EQ(obj->transform().parent(), nullptr);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(obj->transform().position(), where, 1e-4f)));
  pool->Despawn(obj);
  // Differs from the first place, so a reused copy that kept its old position would be noticed.
  const glm::vec3 there(-5, 0, 9);
  EXPECT_EQ(pool->Spawn(boom, there, turn), obj);
  EXPECT_EQ(obj->transform().parent(), nullptr);
  EXPECT_TRUE(obj->activeSelf());
  EXPECT_TRUE(glm::all(glm::epsilonEqual(obj->transform().position(), there, 1e-4f)));
  // A quaternion and its negative describe the same rotation, so the size of the dot product is
  // compared, not its sign.
  EXPECT_NEAR(glm::abs(glm::dot(obj->transform().rotation(), turn)), 1.0f, 1e-4f);
}

TEST_F(SmartPoolTest, PreloadParksCopiesUpToTheLargerCount) {
  pool->Preload(boom, 3);
  EXPECT_EQ(ParkedNames(), (std::vector<std::string>{"Boom_00", "Boom_01", "Boom_02"}));
  // The count is a total to reach, not a number to add: after 3, asking for 2 changes nothing, and
  // asking for 5 makes two more.
  pool->Preload(boom, 2);
  EXPECT_EQ(ParkedNames().size(), 3u);
  pool->Preload(boom, 5);
  EXPECT_EQ(ParkedNames().size(), 5u);
  EXPECT_EQ(pool->Spawn(boom, nullptr)->name().substr(0, 5), "Boom_");  // reused, not a sixth
  EXPECT_EQ(ParkedNames().size(), 4u);
}

TEST_F(SmartPoolTest, AnEmptyTemplateIsLoggedAndYieldsNothing) {
  engine::LogCapture log(engine.Logger());
  EXPECT_EQ(pool->Spawn(nullptr, nullptr), nullptr);
  EXPECT_EQ(pool->Spawn(nullptr, glm::vec3(0), glm::quat(1, 0, 0, 0)), nullptr);
  pool->Preload(nullptr, 3);
  // One entry for each of the three calls; the preload logs once, not once per requested copy.
  EXPECT_EQ(log.Entries().size(), 3u);
  EXPECT_TRUE(pool->Container().transform().children().empty());
}

TEST_F(SmartPoolTest, PreloadResourceTakesTheTemplateAtThePathAndTheFolderBelowIt) {
  engine.Prefabs().Register("Effect/Boom/Small", nullptr);
  // Shares the leading text "Effect/Boom" without lying below that folder, so a plain prefix match
  // would wrongly include it.
  engine.Prefabs().Register("Effect/Boomerang", nullptr);  // a different folder
  pool->PreloadResource("Effect/Boom", 2);
  EXPECT_EQ(ParkedNames(), (std::vector<std::string>{"Boom_00", "Boom_01", "Small_00", "Small_01"}));

  engine::LogCapture log(engine.Logger());
  pool->PreloadResource("Nothing/Here", 1);
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "SmartPool: no templates to preload at 'Nothing/Here'"));
}

TEST_F(SmartPoolTest, PreloadSpawnTemplatesFillsThePoolWhenItsSceneStarts) {
  // These paths have to match the ones the component asks for. The templates get no setup step,
  // since only the names are checked.
  for (const char* path : {"Bullets/Player/Bullet_Ashe", "Effect/DashEnd", "Effect/DashStart",
                           "Effect/DropInWater", "Effect/IngameItem"})
    engine.Prefabs().Register(path, nullptr);
  engine.CreateGameObject("preload").AddComponent<PreloadSpawnTemplates>();
  // The component does its work when it starts, so the pool is filled only once a frame has run.
  RunFrames(1);
  const std::vector<std::string> expected{"Bullet_Ashe_00", "Bullet_Ashe_01", "Bullet_Ashe_02",
                                          "Bullet_Ashe_03", "Bullet_Ashe_04", "DashEnd_00",
                                          "DashStart_00",   "DropInWater_00", "IngameItem_00"};
  EXPECT_EQ(ParkedNames(), expected);
}

TEST_F(SmartPoolTest, ACopyThatOutlivesItsPoolIsOnlySwitchedOff) {
  // The fixture's pool pointer must not be used after this; the rest of the test reaches the pools
  // through SmartPool::Instance.
  engine.Destroy(&pool->gameObject());  // only the scenes' own pools here
  engine.RegisterScene(1, "race",
                       [](engine::Engine& e) { e.CreateGameObject("Pool").AddComponent<SmartPool>(); });
  engine.RegisterScene(2, "home", nullptr);
  engine.LoadSceneNow(1);
  auto& keeper = engine.CreateGameObject("keeper");
  // Survives the scene load together with its child, while the pool that made the child goes away
  // with scene 1.
  engine.DontDestroyOnLoad(keeper);
  GameObject* obj = SmartPool::Instance(engine)->Spawn(boom, &keeper.transform());
  engine.LoadSceneNow(2);
  ASSERT_EQ(SmartPool::Instance(), nullptr);

  // Creates a fresh pool, since scene 2 has none. The old copy is unknown to it, so it must not be
  // parked there and handed out later.
  SmartPool* next = SmartPool::Instance(engine);
  next->Despawn(obj);
  EXPECT_FALSE(obj->activeSelf());
  EXPECT_EQ(obj->transform().parent(), &keeper.transform());
  EXPECT_EQ(next->Spawn(boom, nullptr)->name(), "Boom_00");  // the new scene's pools start empty
}

}  // namespace
}  // namespace Oxwelle::Tools
