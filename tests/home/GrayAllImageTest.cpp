#include "src/home/GrayAllImage.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawList.h"
#include "tests/support/EngineFixture.h"

namespace {

class GrayAllImageTest : public testing_support::EngineFixture {
protected:
  engine::Image& AddImage(engine::Transform& parent, const std::string& name) {
    engine::GameObject& object = engine.CreateChild(parent, name);
    engine::RectTransform::Of(object);
    return object.AddComponent<engine::Image>();
  }

  engine::GameObject& button = engine.CreateGameObject("BtnCost");
  GrayAllImage& gray = button.AddComponent<GrayAllImage>();
  engine::Image& own = button.AddComponent<engine::Image>();
  engine::Image& icon = AddImage(button.transform(), "GemIcon");
  engine::Image& hidden = AddImage(button.transform(), "Hidden");
};

TEST_F(GrayAllImageTest, GreysTheActiveImagesAndRestoresTheDefaultLook) {
  hidden.gameObject().SetActive(false);
  EXPECT_EQ(gray.Status, GrayAllImage::kNormal);

  gray.DoGray();
  EXPECT_EQ(gray.Status, GrayAllImage::kGray);
  EXPECT_EQ(own.material, engine::kUIGreyMaterial);
  EXPECT_EQ(icon.material, engine::kUIGreyMaterial);
  EXPECT_EQ(hidden.material, "");  // inactive images keep their look

  gray.UndoGray();
  EXPECT_EQ(gray.Status, GrayAllImage::kNormal);
  EXPECT_EQ(own.material, "");
  EXPECT_EQ(icon.material, "");
}

// The buy button is a white picture under a gold tint: greying the picture alone would leave it
// gold, so the tint turns grey with it (a flat 0.6, light enough for the dark price text).
TEST_F(GrayAllImageTest, AColouredFillTurnsVisiblyGreyAndGetsItsColourBack) {
  const glm::vec4 gold{1.0f, 0.72f, 0.15f, 0.9f};
  own.color = gold;
  icon.color = glm::vec4(1.0f);
  gray.DoGray();
  EXPECT_EQ(own.color, glm::vec4(0.6f, 0.6f, 0.6f, 0.9f)) << "grey, and as see-through as before";
  EXPECT_EQ(icon.color, glm::vec4(0.6f, 0.6f, 0.6f, 1.0f));
  gray.DoGray();
  gray.UndoGray();
  EXPECT_EQ(own.color, gold);
  EXPECT_EQ(icon.color, glm::vec4(1.0f));
}

TEST_F(GrayAllImageTest, GreyingTwiceDoesNothingTheSecondTimeButUndoAlwaysRuns) {
  gray.DoGray();
  icon.material = "Custom";  // changed while grey: a second DoGray leaves it alone
  gray.DoGray();
  EXPECT_EQ(icon.material, "Custom");

  // Undo runs whatever the status says, so an image greyed by someone else is restored too.
  gray.UndoGray();
  own.material = engine::kUIGreyMaterial;
  gray.UndoGray();
  EXPECT_EQ(own.material, "");
  EXPECT_EQ(icon.material, "");
}

}  // namespace
