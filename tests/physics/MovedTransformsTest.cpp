/*
 * Checks the list that collects which watched transforms have moved since it was last read. A test
 * watches a chain from a transform up to its root, moves transforms and calls Take, which hands
 * the moves over and empties the list. When too many moves pile up, the list is replaced by a flag
 * saying that everything may have moved.
 */
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/MovedTransforms.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class MovedTransformsTest : public testing_support::EngineFixture {
protected:
  // root -> middle -> leaf, and a bystander nobody watches.
  void SetUp() override {
    root = &engine.CreateGameObject("root").transform();
    middle = &engine.CreateChild(*root, "middle").transform();
    leaf = &engine.CreateChild(*middle, "leaf").transform();
    bystander = &engine.CreateGameObject("bystander").transform();
  }

  std::vector<Transform*> Take(bool* everythingOut = nullptr) {
    std::vector<Transform*> moved;
    bool everything = false;
    list->Take(moved, everything);
    if (everythingOut) *everythingOut = everything;
    return moved;
  }

  Transform* root = nullptr;
  Transform* middle = nullptr;
  Transform* leaf = nullptr;
  Transform* bystander = nullptr;
  // Held by pointer so that a test can destroy it early. As a member of the derived fixture it
  // goes before the engine in the base, while the transforms it watches still exist.
  std::unique_ptr<MovedTransforms> list = std::make_unique<MovedTransforms>();
};

TEST_F(MovedTransformsTest, WatchingALeafHearsEveryMoveOnTheWayToTheRoot) {
  list->WatchChain(*leaf);
  EXPECT_TRUE(list->Watches(*root));
  EXPECT_FALSE(list->Watches(*bystander));
  root->SetPosition({1, 0, 0});
  leaf->SetLocalScale({2, 2, 2});
  leaf->SetLocalRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));  // right after: listed once
  bystander->SetPosition({5, 0, 0});
  middle->SetLocalPosition({0, 1, 0});
  bool everything = true;
  // The order is that of the moves, not of the hierarchy, and the bystander is missing because it
  // isn't watched.
  EXPECT_EQ(Take(&everything), (std::vector<Transform*>{root, leaf, middle}));
  EXPECT_FALSE(everything);
  EXPECT_TRUE(Take().empty());  // taking empties the list
}

TEST_F(MovedTransformsTest, MovesWhileMutedAreNotListedButCanBeAdded) {
  list->WatchChain(*leaf);
  list->SetMuted(true);
  root->SetPosition({1, 0, 0});
  list->SetMuted(false);
  EXPECT_TRUE(Take().empty());
  list->Add(*middle);
  list->Add(*bystander);  // not watched: left out
  EXPECT_EQ(Take(), (std::vector<Transform*>{middle}));
}

TEST_F(MovedTransformsTest, AFreedTransformIsNeverHandedOut) {
  list->WatchChain(*leaf);
  // The leaf is listed before it is freed, so its entry has to be removed from a list that already
  // holds it.
  leaf->SetPosition({1, 0, 0});
  root->SetPosition({2, 0, 0});
  engine.Destroy(&leaf->gameObject());
  RunFrames(1);  // the leaf is freed
  EXPECT_EQ(Take(), (std::vector<Transform*>{root}));
}

TEST_F(MovedTransformsTest, TooManyMovesDropTheListAndReportEverything) {
  list->WatchChain(*leaf);
  list->WatchChain(*bystander);
  // Four transforms are watched: the leaf's chain gives three and the bystander one.
  const size_t capacity = MovedTransforms::kMinimumCapacity + 4 * MovedTransforms::kMovesPerWatched;
  // Alternating the two keeps a move from following one of the same transform, which would not be
  // listed again. Counting from 0 up to and including capacity makes capacity + 1 moves, one too
  // many.
  for (size_t i = 0; i <= capacity; ++i) (i % 2 ? root : bystander)->SetPosition({float(i), 0, 0});
  bool everything = false;
  EXPECT_TRUE(Take(&everything).empty());
  EXPECT_TRUE(everything);
  // Once taken, moves are listed again.
  leaf->SetPosition({0, 0, 1});
  EXPECT_EQ(Take(&everything), (std::vector<Transform*>{leaf}));
  EXPECT_FALSE(everything);
}

TEST_F(MovedTransformsTest, TransformsForgetTheListWhenItGoes) {
  list->WatchChain(*leaf);
  list.reset();
  for (Transform* t : {root, middle, leaf}) EXPECT_EQ(t->watcher(), nullptr);
  leaf->SetPosition({1, 0, 0});  // must not reach the freed list
}

}  // namespace
}  // namespace engine
