/*
 * Runs three kinds of singleton on a live engine and checks which copy holds the slot. In the
 * plain kind the last copy to wake takes it, in the persistent kind the first one keeps it across
 * scene loads, and in the humble kind a newer copy pushes out an older one. Instance() only reads
 * the slot, while Instance(engine) also searches for an active copy and can create one.
 * Destruction takes effect at the end of a frame, so tests run a frame before checking what is
 * left.
 */
#include "src/tools/Singleton.h"

#include "src/tools/PersistentHumbleSingleton.h"
#include "src/tools/PersistentSingleton.h"
#include "tests/support/EngineFixture.h"

namespace Oxwelle::Tools {
namespace {

class Manager : public Singleton<Manager> {};
class Keeper : public PersistentSingleton<Keeper> {
public:
  // Shows the inherited flag to the tests; it must stay true on the copy that won.
  bool Enabled() const { return _enabled; }
};
class Humble : public PersistentHumbleSingleton<Humble> {};

class SingletonTest : public testing_support::EngineFixture {
protected:
  template <typename T>
  T& Make(const char* name) {
    return engine.CreateGameObject(name).AddComponent<T>();
  }
  // The count is captured by value because the builder runs later, on every load of this scene,
  // after this call has returned.
  template <typename T>
  void RegisterSceneWith(int index, int copies) {
    engine.RegisterScene(index, "scene", [copies](engine::Engine& e) {
      for (int i = 0; i < copies; ++i) e.CreateGameObject("copy").AddComponent<T>();
    });
  }
};

TEST_F(SingletonTest, TheLastCopyToWakeHoldsTheSlotAndBothLive) {
  auto& first = Make<Manager>("a");
  auto& second = Make<Manager>("b");
  RunFrames(1);
  EXPECT_EQ(Manager::Instance(), &second);
  EXPECT_EQ(Manager::Instance(engine), &second);
  EXPECT_EQ(engine.FindObjectsOfType<Manager>(), (std::vector<Manager*>{&first, &second}));
}

TEST_F(SingletonTest, InstanceFindsACopyThatHasNotWokenYet) {
  Manager* built = nullptr;
  Manager* found = nullptr;
  {
    // While this scope is open, new components do not wake. The slot therefore reads empty, and
    // only the search in Instance(engine) can find the copy; closing the scope wakes it.
    engine::Engine::BuildScope scope(engine);
    built = &Make<Manager>("built");
    EXPECT_EQ(Manager::Instance(), nullptr);
    found = Manager::Instance(engine);
  }
  EXPECT_EQ(found, built);
  EXPECT_EQ(Manager::Instance(), built);
  EXPECT_EQ(engine.FindObjectsOfType<Manager>().size(), 1u);
}

TEST_F(SingletonTest, InstanceMakesANewObjectWhenNoneIsActive) {
  auto& asleep = engine.CreateGameObject("inactive");
  // Must come before AddComponent: on an active object the component would wake at once and take
  // the slot.
  asleep.SetActive(false);
  auto& inactive = asleep.AddComponent<Manager>();  // never wakes, so never registers
  ASSERT_EQ(Manager::Instance(), nullptr);

  Manager* made = Manager::Instance(engine);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, &inactive);
  EXPECT_EQ(made->gameObject().name(), "New Game Object");
  EXPECT_EQ(Manager::Instance(), made);
  // The second call has to return the object just made, not create another.
  EXPECT_EQ(Manager::Instance(engine), made);
}

TEST_F(SingletonTest, ADestroyedCopyReadsEmptyAndTheNextReadFindsAnother) {
  auto& first = Make<Manager>("a");
  auto& second = Make<Manager>("b");
  engine.Destroy(&second.gameObject());
  EXPECT_EQ(Manager::Instance(), &second);  // gone only at the end of the frame
  RunFrames(1);
  EXPECT_EQ(Manager::Instance(), nullptr);
  // The first copy lost the slot when the second one woke, but it is still alive, so the search
  // returns it instead of making a new object.
  EXPECT_EQ(Manager::Instance(engine), &first);
}

TEST_F(SingletonTest, ASceneChangeEmptiesTheSlot) {
  RegisterSceneWith<Manager>(1, 1);
  engine.RegisterScene(2, "empty", nullptr);
  engine.LoadSceneNow(1);
  ASSERT_NE(Manager::Instance(), nullptr);
  engine.LoadSceneNow(2);
  EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(SingletonTest, PersistentFirstCopyWinsAcrossReloads) {
  RegisterSceneWith<Keeper>(1, 1);
  engine.LoadSceneNow(1);
  Keeper* first = Keeper::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->Enabled());
  EXPECT_EQ(first->gameObject().scene(), engine::kDontDestroyOnLoadScene);

  // The reload builds a second Keeper, which has to give way to the registered one; the frame that
  // follows lets its destruction finish.
  engine.LoadSceneNow(1);
  RunFrames(1);
  EXPECT_EQ(Keeper::Instance(), first);
  EXPECT_TRUE(first->Enabled());
  EXPECT_EQ(engine.FindObjectsOfType<Keeper>(), (std::vector<Keeper*>{first}));
}

TEST_F(SingletonTest, PersistentCopyMadeByInstanceIsKept) {
  Keeper* made = Keeper::Instance(engine);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->Enabled());
  engine.RegisterScene(2, "empty", nullptr);
  // The copy was created on demand, not by a scene, yet it must outlive this load as well.
  engine.LoadSceneNow(2);
  EXPECT_EQ(Keeper::Instance(), made);
}

TEST_F(SingletonTest, PersistentCopyBuiltAndFoundBeforeWakingIsStillTheFirst) {
  Keeper* built = nullptr;
  {
    engine::Engine::BuildScope scope(engine);
    built = &Make<Keeper>("built");
    // If this lookup already fills the slot, the copy will find the slot taken when it wakes. It
    // must recognise itself there and not destroy itself as a duplicate.
    EXPECT_EQ(Keeper::Instance(engine), built);
  }
  RunFrames(1);
  EXPECT_EQ(Keeper::Instance(), built);
  EXPECT_TRUE(built->Enabled());
  EXPECT_FALSE(built->gameObject().destroyPending());
}

TEST_F(SingletonTest, HumbleNewestCopyWinsFromTheNextFrame) {
  RegisterSceneWith<Humble>(1, 1);
  RegisterSceneWith<Humble>(2, 1);
  engine.LoadSceneNow(1);
  Humble* older = Humble::Instance();
  ASSERT_NE(older, nullptr);
  EXPECT_EQ(older->gameObject().scene(), engine::kDontDestroyOnLoadScene);

  // Moves the clock on so that the two copies get different initialization times; with equal times
  // neither would give way.
  RunFrames(10);
  engine.LoadSceneNow(2);
  auto copies = engine.FindObjectsOfType<Humble>();
  ASSERT_EQ(copies.size(), 1u);  // the older one is going
  Humble* newer = copies[0];
  EXPECT_GT(newer->InitializationTime, older->InitializationTime);
  EXPECT_EQ(Humble::Instance(), older);  // still registered until the end of the frame

  RunFrames(1);
  // The slot empties with the older copy and the newer one does not claim it by itself. It takes
  // the search in Instance(engine) to find it.
  EXPECT_EQ(Humble::Instance(), nullptr);
  EXPECT_EQ(Humble::Instance(engine), newer);
}

TEST_F(SingletonTest, HumbleCopiesWokenAtTheSameTimeAllSurvive) {
  RegisterSceneWith<Humble>(1, 2);
  // Both copies wake in one load and share the same initialization time, so neither counts as
  // older and neither is removed.
  RunFrames(5);
  engine.LoadSceneNow(1);
  RunFrames(1);
  auto copies = engine.FindObjectsOfType<Humble>();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(Humble::Instance(), copies[0]);  // the slot is taken only when empty
}

}  // namespace
}  // namespace Oxwelle::Tools
