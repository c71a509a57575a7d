/*
 * These tests check the object model: transforms and their cached matrices, handles, active state,
 * component lookup, scene loading and prefabs. Many compare what the engine keeps or caches with a
 * value worked out independently, either by hand or by walking up the parents. Destruction and
 * scene loads take effect at the end of a frame, so tests that use them run a frame before looking
 * at the result.
 */
#include <cmath>
#include <functional>
#include <vector>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Light.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class Marker : public MonoBehaviour {
public:
  // Set to the creation index, so a list of ids shows the order in which components were found.
  int id = 0;
};

class ObjectModelTest : public testing_support::EngineFixture {};

// Compares each component by absolute difference and does not wrap angles: 359.999 and 0 count as
// far apart.
bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
  return glm::all(glm::epsilonEqual(a, b, eps));
}

TEST_F(ObjectModelTest, EulerAnglesRoundTripInTheEngineConvention) {
  struct Case {
    glm::vec3 in, out;
  };
  // Angles read back lie from 0 up to but not including 360, so -90 becomes 270, -10 becomes 350
  // and 360 becomes 0.
  const Case cases[] = {
      {{0, -90, 0}, {0, 270, 0}},    {{30, 45, 60}, {30, 45, 60}},   {{-10, 0, 0}, {350, 0, 0}},
      {{0, 0, -45}, {0, 0, 315}},    {{10, 200, 5}, {10, 200, 5}},   {{0, 360, 0}, {0, 0, 0}},
  };
  auto& t = engine.CreateGameObject().transform();
  for (const auto& c : cases) {
    t.SetLocalEulerAngles(c.in);
    const glm::vec3 got = t.localEulerAngles();
    EXPECT_TRUE(Near(got, c.out, 1e-2f)) << c.in.x << "," << c.in.y << "," << c.in.z << " -> " << got.x
                                         << "," << got.y << "," << got.z;
  }
}

TEST_F(ObjectModelTest, EulerOrderIsZThenXThenY) {
  auto& t = engine.CreateGameObject().transform();
  // Turning 90 about y makes forward point right; then 90 about x (applied first) points it down.
  t.SetEulerAngles({0, 90, 0});
  EXPECT_TRUE(Near(t.forward(), {1, 0, 0}));
  t.SetEulerAngles({90, 90, 0});
  EXPECT_TRUE(Near(t.forward(), {0, -1, 0}));
  // The z turn comes first and takes right to up, which the y turn then leaves alone. With y
  // first, right would end at (0, 0, -1).
  t.SetEulerAngles({0, 90, 90});
  EXPECT_TRUE(Near(t.right(), {0, 1, 0}));
}

TEST_F(ObjectModelTest, WorldValuesFollowTheParent) {
  auto& parent = engine.CreateGameObject("p").transform();
  auto& child = engine.CreateChild(parent, "c").transform();
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  child.SetLocalPosition({0, 0, 1});
  // The local (0, 0, 1) is scaled to (0, 0, 2), turned by 90 about y to (2, 0, 0) and moved by 10
  // along x.
  EXPECT_TRUE(Near(child.position(), {12, 0, 0}));
  child.SetPosition({10, 5, 0});
  // The way back: (10, 5, 0) less the parent's position is (0, 5, 0), which the turn does not
  // affect, and halving it for the scale gives 2.5.
  EXPECT_TRUE(Near(child.localPosition(), {0, 2.5f, 0}));

  // With true the world placement is kept, so the parent's scale of 2 moves into the child's own
  // values.
  child.SetParent(nullptr, true);
  EXPECT_TRUE(Near(child.position(), {10, 5, 0}));
  EXPECT_TRUE(Near(child.lossyScale(), {2, 2, 2}));
  // With false the local values are kept instead: (10, 5, 0) is now read relative to the parent,
  // and the world position changes.
  child.SetParent(&parent, false);
  EXPECT_TRUE(Near(child.localPosition(), {10, 5, 0}));
}

// The world matrix is kept between changes: read before and after each kind of change above or
// at a transform, it must always be the chain's product worked out afresh.
TEST_F(ObjectModelTest, TheWorldMatrixFollowsEveryChangeAboveItEvenWhenReadBetween) {
  auto& top = engine.CreateGameObject("top").transform();
  auto& middle = engine.CreateChild(top, "middle").transform();
  auto& leaf = engine.CreateChild(middle, "leaf").transform();
  auto& elsewhere = engine.CreateGameObject("elsewhere").transform();
  // An offset and an uneven scale make this parent differ from the others, so a matrix kept from
  // the old parent would show.
  elsewhere.SetPosition({-4, 1, 2});
  elsewhere.SetLocalScale({1, 3, 1});
  leaf.SetLocalPosition({0, 1, 2});
  // Walks from the transform up to its root, putting each parent's matrix on the left. Each local
  // matrix scales first, then turns, then moves.
  const auto fresh = [](const Transform& t) {
    glm::mat4 world(1.0f);
    for (const Transform* at = &t; at; at = at->parent()) {
      const glm::mat4 local = glm::translate(glm::mat4(1.0f), at->localPosition()) *
                              glm::mat4_cast(at->localRotation()) * glm::scale(glm::mat4(1.0f), at->localScale());
      world = local * world;
    }
    return world;
  };
  // The changes build on one another and must run in this order: the last one, for example,
  // reaches the leaf only because the step before put it under elsewhere.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"top moves", [&] { top.SetPosition({5, 0, 0}); }},
      {"top turns", [&] { top.SetEulerAngles({0, 90, 0}); }},
      {"top grows", [&] { top.SetLocalScale({2, 2, 2}); }},
      {"middle turns", [&] { middle.Rotate({30, 0, 0}); }},
      {"leaf moves", [&] { leaf.SetLocalPosition({1, 0, 0}); }},
      {"middle moves elsewhere, keeping its place", [&] { middle.SetParent(&elsewhere, true); }},
      {"middle moves back, keeping its local values", [&] { middle.SetParent(&top, false); }},
      {"leaf leaves, keeping its place", [&] { leaf.SetParent(nullptr, true); }},
      {"leaf joins elsewhere", [&] { leaf.SetParent(&elsewhere, true); }},
      {"elsewhere looks at the top", [&] { elsewhere.LookAt({5, 0, 0}); }},
  };
  // A watcher reads the placement as soon as it hears of a change, as the physics does.
  struct ReadingWatcher : TransformWatcher {
    // Reading here makes the engine work out a matrix in the middle of a change. If something
    // above were not yet up to date, a wrong matrix could be kept and the comparison below would
    // find it.
    void TransformChanged(Transform& t) override { (void)t.localToWorldMatrix(); }
    void TransformGone(Transform&) override {}
  } watcher;
  middle.SetWatcher(&watcher);
  leaf.SetWatcher(&watcher);
  // Both matrices are read before each change so that there is a kept value which the change has
  // to replace.
  for (const auto& [what, change] : changes) {
    (void)leaf.localToWorldMatrix();
    (void)middle.localToWorldMatrix();
    change();
    for (const Transform* t : {&top, &middle, &leaf}) {
      // Only agreement between the kept matrix and the chain is checked, not whether a move that
      // keeps its place did so exactly.
      const glm::mat4 kept = t->localToWorldMatrix(), worked = fresh(*t);
      for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(glm::all(glm::epsilonEqual(kept[c], worked[c], 1e-4f)))
            << what << ": " << t->gameObject().name() << " column " << c;
    }
  }
  // The watcher is a local of this test and the engine outlives it, so it must be taken off before
  // it goes out of scope.
  middle.SetWatcher(nullptr);
  leaf.SetWatcher(nullptr);
}

TEST_F(ObjectModelTest, HandlesReadEmptyOnceTheObjectIsGone) {
  auto& go = engine.CreateGameObject("a");
  auto& marker = go.AddComponent<Marker>();
  Ref<Marker> handle(marker);
  Ref<GameObject> objectHandle(go);
  // Only the component goes. From the next frame on the marker reference must not be used, while
  // its object and the handle to it remain valid.
  engine.Destroy(&marker);
  RunFrames(1);
  EXPECT_FALSE(handle);
  EXPECT_TRUE(objectHandle);
  EXPECT_EQ(go.GetComponent<Marker>(), nullptr);
  engine.Destroy(&go);
  RunFrames(1);
  EXPECT_FALSE(objectHandle);
  EXPECT_EQ(objectHandle.Get(), nullptr);
}

TEST_F(ObjectModelTest, FindObjectsOfTypeGivesActiveComponentsInCreationOrder) {
  for (int i = 0; i < 4; ++i) engine.CreateGameObject().AddComponent<Marker>().id = i;
  // The second object created, so id 1 drops out of the plain search but is still counted when
  // inactive objects are asked for.
  engine.Objects()[1]->SetActive(false);
  std::vector<int> ids;
  for (auto* m : engine.FindObjectsOfType<Marker>()) ids.push_back(m->id);
  EXPECT_EQ(ids, (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(engine.FindObjectsOfType<Marker>(true).size(), 4u);
}

// Whatever changes the hierarchy, the cached active state matches a walk up the parents, and the
// registry lists what a search of the scene finds enabled, in the same order.
TEST_F(ObjectModelTest, ActiveStateAndRegistryFollowEveryChange) {
  GameObject& root = engine.CreateGameObject("root");
  GameObject& mid = engine.CreateChild(root.transform(), "mid");
  GameObject& leaf = engine.CreateChild(mid.transform(), "leaf");
  GameObject& other = engine.CreateGameObject("other");
  for (GameObject* o : {&root, &mid, &leaf, &other}) o->AddComponent<Light>();
  // Set by one step and destroyed by a later one, so the steps depend on running in order.
  Light* late = nullptr;
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"root off", [&] { root.SetActive(false); }},
      {"leaf moves to other", [&] { leaf.transform().SetParent(&other.transform()); }},
      {"root on", [&] { root.SetActive(true); }},
      {"other off", [&] { other.SetActive(false); }},
      {"leaf back under mid", [&] { leaf.transform().SetParent(&mid.transform()); }},
      {"mid's light off", [&] { mid.GetComponent<Light>()->SetEnabled(false); }},
      {"a second light on root, after the others", [&] { late = &root.AddComponent<Light>(); }},
      {"mid off, then its light on", [&] {
         // Enabling the light while its object is inactive must not list it. It may appear only
         // once mid is switched on again.
         mid.SetActive(false);
         mid.GetComponent<Light>()->SetEnabled(true);
       }},
      {"mid on", [&] { mid.SetActive(true); }},
      {"leaf to the root, then other on", [&] {
         // Taking the leaf out first also lets it survive the step that destroys other.
         leaf.transform().SetParent(nullptr);
         other.SetActive(true);
       }},
      {"the late light goes", [&] { engine.Destroy(late); }},
      {"other goes", [&] { engine.Destroy(&other); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    // Destroy takes effect at the end of a frame, so the comparison has to wait for one.
    RunFrames(1);
    for (const auto& o : engine.Objects()) {
      bool walked = true;
      // The walk starts at the object itself: one inactive link anywhere up to the root makes it
      // inactive.
      for (const Transform* t = &o->transform(); t; t = t->parent()) walked = walked && t->gameObject().activeSelf();
      EXPECT_EQ(o->activeInHierarchy(), walked) << o->name();
    }
    std::vector<Light*> searched;
    // The search goes by active objects and also returns disabled lights, so these are filtered
    // out before comparing.
    for (Light* light : engine.FindObjectsOfType<Light>())
      if (light->enabled()) searched.push_back(light);
    EXPECT_EQ(engine.Registered<Light>(), searched);
  }
  EXPECT_EQ(engine.Registered<Light>().size(), 3u) << "root's, mid's and leaf's";
}

TEST_F(ObjectModelTest, SceneLoadsAtTheEndOfTheFrameAndKeepsPersistentObjects) {
  engine.RegisterScene(0, "Boot", [](Engine& e) {
    auto& keeper = e.CreateGameObject("keeper");
    e.CreateChild(keeper.transform(), "keeperChild");
    e.DontDestroyOnLoad(keeper);
    e.CreateGameObject("bootOnly");
  });
  engine.RegisterScene(1, "Home", [](Engine& e) { e.CreateGameObject("homeOnly"); });
  engine.LoadSceneNow(0);
  std::vector<int> loaded;
  // Added after the first scene was loaded, so only the load of scene 1 is recorded.
  engine.AddSceneLoadedListener([&](int i) { loaded.push_back(i); });

  struct LoadOnUpdate : MonoBehaviour {
    void Update() override {
      if (!asked) GetEngine().LoadScene(1);
      asked = true;
      // Looked up after the request within the same Update: the old scene must still be there,
      // which shows that the load is deferred.
      seenAfterRequest = GetEngine().Find("bootOnly") != nullptr;
    }
    bool asked = false;
    bool seenAfterRequest = false;
  };
  // It sits on the persistent object, so the reference is still valid after the scene change.
  auto& loader = engine.Find("keeper")->AddComponent<LoadOnUpdate>();
  RunFrames(1);
  EXPECT_TRUE(loader.seenAfterRequest);
  EXPECT_EQ(engine.ActiveSceneIndex(), 1);
  EXPECT_EQ(loaded, (std::vector<int>{1}));
  EXPECT_EQ(engine.Find("bootOnly"), nullptr);
  EXPECT_NE(engine.Find("keeper"), nullptr);
  // Never marked itself: it is kept because its parent is.
  EXPECT_NE(engine.Find("keeperChild"), nullptr);
  EXPECT_NE(engine.Find("homeOnly"), nullptr);
}

TEST_F(ObjectModelTest, UnknownSceneIsAnErrorAndNothingChanges) {
  LogCapture log(engine.Logger());
  engine.LoadScene(7);
  RunFrames(1);
  // With no scene loaded before, the index stays at -1.
  EXPECT_EQ(engine.ActiveSceneIndex(), -1);
  EXPECT_TRUE(log.Contains("build index 7"));
}

TEST_F(ObjectModelTest, PrefabsAreFoundByFolder) {
  engine.Prefabs().Register("Effect/DashEnd", nullptr);
  engine.Prefabs().Register("Effect/DashStart", nullptr);
  engine.Prefabs().Register("Effects/Other", nullptr);
  const auto found = engine.Prefabs().LoadAll("Effect");
  // "Effects/Other" shares the first letters but lies in another folder, so a match by mere prefix
  // would give three.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->name, "DashEnd");
  auto& copy = engine.Instantiate(*found[1], {1, 2, 3}, QuatFromEuler({0, 90, 0}));
  // The copy takes the last part of the prefab's path as its name, even though the prefab has no
  // build function.
  EXPECT_EQ(copy.name(), "DashStart");
  EXPECT_TRUE(Near(copy.transform().position(), {1, 2, 3}));
}

}  // namespace
}  // namespace engine
