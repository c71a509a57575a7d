/*
 * Checks a showcase of character models in which choosing one hides the others and gives the
 * chosen one its locked or unlocked material, and in which a red outline can be switched on and
 * off. SetUp() builds four models whose renderers sit on children, and the tests look at them by
 * their index in the list.
 */
#include "src/racers/ChangeModelController.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "src/racers/Outline.h"
#include "tests/support/EngineFixture.h"

namespace {

class ChangeModelControllerTest : public testing_support::EngineFixture {
protected:
  void SetUp() override {
    engine::GameObject& showcase = engine.CreateGameObject("showcase");
    models = &showcase.AddComponent<ChangeModelController>();
    models->matLock = engine::Material::Create("lock");
    models->matUnlock = engine::Material::Create("unlock");
    for (int i = 0; i < 4; ++i) {
      engine::GameObject& look = engine.CreateChild(showcase.transform(), "Look" + std::to_string(i));
      // The main body renderer sits on a child, below the model's own object.
      engine.CreateChild(look.transform(), "Body").AddComponent<engine::MeshRenderer>();
      // A second renderer, so that a test can tell a change to the first one from a change to all
      // of them.
      engine.CreateChild(look.transform(), "Hat").AddComponent<engine::MeshRenderer>();
      look.AddComponent<Outline>();
      models->ListModel.emplace_back(&look);
    }
  }
  engine::GameObject& Look(int i) const { return *models->ListModel[static_cast<size_t>(i)]; }
  engine::MeshRenderer& Body(int i) const {
    // Child 0 is the body only because SetUp() creates it before the hat; swapping the two would
    // make the tests look at the wrong renderer.
    return *Look(i).transform().GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>();
  }
  // Gives the index of the one active model, -1 if none is active and -2 if several are. With
  // models 1 and 3 active the value goes from -1 to 1 to -2, and a further active model leaves it
  // at -2.
  int Visible() const {
    int shown = -1;
    for (int i = 0; i < models->NumberChar(); ++i)
      if (Look(i).activeSelf()) shown = shown == -1 ? i : -2;
    return shown;
  }

  ChangeModelController* models = nullptr;
};

TEST_F(ChangeModelControllerTest, ExactlyTheChosenModelShowsInTheChosenLook) {
  EXPECT_EQ(models->NumberChar(), 4);
  models->ChangeModel(2, false);
  EXPECT_EQ(Visible(), 2);
  EXPECT_EQ(models->CurrentSelect, 2);
  EXPECT_EQ(Body(2).sharedMaterial, models->matLock);
  // The same index again: the material has to change even though the selection does not.
  models->ChangeModel(2, true);
  EXPECT_EQ(Body(2).sharedMaterial, models->matUnlock);
  models->ChangeModel(0, true);
  EXPECT_EQ(Visible(), 0);
  // Only the first renderer of the model takes the look.
  EXPECT_EQ(
      Look(0).transform().GetChild(1)->gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial,
      nullptr);
}

TEST_F(ChangeModelControllerTest, AnIndexOutsideTheListHidesEveryModelAndIsLogged) {
  models->ChangeModel(1, true);
  engine::LogCapture log(engine.Logger());
  // 4 is the first index past the four models, -1 lies below the list. The last valid choice stays
  // in CurrentSelect although no model shows, so the two can differ after a bad index.
  for (int bad : {4, -1}) {
    models->ChangeModel(bad, true);
    EXPECT_EQ(Visible(), -1) << bad;
    EXPECT_EQ(models->CurrentSelect, 1);
  }
  EXPECT_TRUE(log.Contains("no character model 4"));
}

TEST_F(ChangeModelControllerTest, TheRedOutlineShowsAndHidesOnTheVisibleModel) {
  models->ChangeModel(3, true);
  models->ShowRed();
  EXPECT_EQ(models->outLinie->OutlineWidth(), 5.0f);
  EXPECT_TRUE(Body(3).OutlineVisible());
  EXPECT_FALSE(Body(0).OutlineVisible());
  models->HideRed();
  // Hiding works through the width: at 0 the body's renderer no longer counts as outlined.
  EXPECT_EQ(models->outLinie->OutlineWidth(), 0.0f);
  EXPECT_FALSE(Body(3).OutlineVisible());
}

}  // namespace
