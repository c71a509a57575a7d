/*
 * Builds the player's and the computer racer's prefabs into a live engine and checks how the
 * resulting objects are put together. The fixture registers the templates before each test; Make
 * then finds a prefab by its path and instantiates it. The tests walk the result by component type
 * and by child position, so the order of a racer's children is part of what they hold fixed.
 */
#include "content/RacerTemplates.h"

#include "content/CharacterModels.h"
#include "content/PlayerTouchInput.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorGraph.h"
#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/racers/AnimationControl.h"
#include "src/racers/ChangeModelController.h"
#include "src/racers/CharacterKeyboardInput.h"
#include "src/racers/Mover.h"
#include "src/racers/NPCController.h"
#include "src/racers/PlayerController.h"
#include "src/racers/TextMesh.h"
#include "tests/physics/PhysicsFixture.h"

namespace {

class RacerTemplatesTest : public testing_support::PhysicsFixture {
protected:
  void SetUp() override {
    RegisterRacerTemplates(engine);
    Ground();
  }
  engine::GameObject& Make(const char* path, const glm::vec3& at = glm::vec3(0.0f)) {
    const engine::Prefab* prefab = engine.Prefabs().Find(path);
    EXPECT_NE(prefab, nullptr) << path;
    // The quaternion is given w first, so this is the identity: the racer spawns unturned.
    return engine.Instantiate(*prefab, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
};

TEST_F(RacerTemplatesTest, EveryRacerCarriesTheWalkerSetAndItsModelUnderModel) {
  for (const char* path : {RacerTemplates::kPlayerPath, RacerTemplates::kNpcPath}) {
    engine::GameObject& racer = Make(path);
    EXPECT_EQ(racer.layer(), RacerTemplates::kRacerLayer) << path;
    ASSERT_NE(racer.GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_NE(racer.GetComponent<engine::CapsuleCollider>(), nullptr);
    EXPECT_NE(racer.GetComponent<CharacterKeyboardInput>(), nullptr);
    auto* walker = racer.GetComponent<AdvancedWalkerController>();
    ASSERT_NE(walker, nullptr);
    EXPECT_TRUE(walker->mover);
    EXPECT_TRUE(walker->characterInput);
    EXPECT_EQ(walker->AnimationControl.Get(), racer.GetComponent<AnimationControl>());
    ASSERT_TRUE(walker->tfModel);
    // The model has to be the first child, since the name tag test below reaches the rig through
    // the same index.
    EXPECT_EQ(walker->tfModel.Get(), racer.transform().GetChild(0));
    EXPECT_EQ(walker->tfModel->gameObject().name(), "Model");
    EXPECT_NE(walker->tfModel->gameObject().GetComponent<engine::AnimatorGraph>(), nullptr);
    // The animation control must point at the animator on the Model child, the object whose pose
    // is seen.
    EXPECT_EQ(walker->AnimationControl->animator.Get(),
              walker->tfModel->gameObject().GetComponent<engine::Animator>());
    ASSERT_TRUE(walker->Bloodpf);
    EXPECT_FALSE(walker->Bloodpf->activeSelf());
  }
}

TEST_F(RacerTemplatesTest, ThePlayerWearsTheRosterAndListensToThePlayersControls) {
  engine::GameObject& racer = Make(RacerTemplates::kPlayerPath);
  auto* models = racer.GetComponent<ChangeModelController>();
  ASSERT_NE(models, nullptr);
  EXPECT_EQ(models->NumberChar(), CharacterModels::kCount);
  EXPECT_TRUE(models->matLock && models->matUnlock);
  auto* player = racer.GetComponent<Tessaly::PlayerController>();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->AWC.Get(), racer.GetComponent<AdvancedWalkerController>());
  EXPECT_EQ(player->ChangeModelController.Get(), models);
  EXPECT_NE(racer.GetComponent<PlayerTouchInput>(), nullptr);
  Steps(1);
  // No progress record in this test: the first character, with the normal look.
  int visible = 0;
  // Counts the active models: one character shows while the rest of the roster stays in the list,
  // switched off.
  for (auto& model : models->ListModel) visible += model->activeSelf() ? 1 : 0;
  EXPECT_EQ(visible, 1);
  EXPECT_EQ(models->ListModel[0]->GetComponent<engine::MeshRenderer>()->sharedMaterial, models->matUnlock);
  EXPECT_FALSE(racer.GetComponent<AdvancedWalkerController>()->IsNPC);
}

TEST_F(RacerTemplatesTest, AComputerRacerHasANameTagAndOneCharacterDrawnAtRandom) {
  std::set<std::string> looks;
  for (int i = 0; i < 12; ++i) {
    // Twelve racers stand side by side 1.5 m apart, from x -9 to x 7.5, so no two share a spot.
    engine::GameObject& racer =
        Make(RacerTemplates::kNpcPath, {static_cast<float>(i) * 1.5f - 9.0f, 0.0f, 0.0f});
    EXPECT_NE(racer.GetComponent<NPCController>(), nullptr);
    engine::Transform& tag = *racer.transform().GetChild(1);
    EXPECT_EQ(tag.gameObject().name(), "NameTag");
    EXPECT_NE(tag.GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_NE(tag.GetChild(1)->gameObject().GetComponent<TextMesh>(), nullptr);
    // Racer, then Model (child 0), then the rig (its child 0). The rig must hold exactly one
    // child, whose name tells which character was drawn.
    engine::Transform& rig = *racer.transform().GetChild(0)->GetChild(0);
    ASSERT_EQ(rig.childCount(), 1);
    looks.insert(rig.GetChild(0)->gameObject().name());
  }
  // The set drops repeated names, so this asks for at least four different characters in twelve
  // draws; a fixed choice would leave only one.
  EXPECT_GT(looks.size(), 3u);
}

}  // namespace
