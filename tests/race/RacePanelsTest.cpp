// The race's end panels as built: opaque, and the ranking's rows numbered with medals.

#include <gtest/gtest.h>

#include <string>

#include "content/RacePictures.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/race/RaceSceneFixture.h"

namespace {

class RacePanelsTest : public testing_support::RaceSceneFixture {
protected:
  // Finds a descendant by exact name and returns the first match, or null when there is none, so
  // callers assert on the result before using it.
  engine::GameObject* Child(engine::GameObject& parent, const std::string& name) {
    for (auto* t : parent.GetComponentsInChildren<engine::Transform>(true))
      if (t->gameObject().name() == name) return &t->gameObject();
    return nullptr;
  }
};

TEST_F(RacePanelsTest, EveryEndPanelIsOpaqueSoTheWorldDoesNotShowThrough) {
  for (auto* panel : {race->Continue.Get(), race->Win.Get(), race->Gameover.Get(), race->Ranking.Get()}) {
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetComponent<engine::Image>()->color.a, 1.0f) << panel->name();
  }
}

TEST_F(RacePanelsTest, TheRankingNumbersItsThreeRowsWithGoldSilverAndBronzeMedals) {
  const struct {
    const char* place;
    glm::vec3 color;  // RGB 0..1
  } kMedals[] = {{"1", {1.0f, 0.78f, 0.1f}}, {"2", {0.78f, 0.8f, 0.84f}}, {"3", {0.85f, 0.52f, 0.25f}}};
  // Starts far above the panel so that the first medal passes; after that each disc must lie lower
  // than the one before it.
  float lastY = 1e9f;
  for (const auto& medal : kMedals) {
    engine::GameObject* disc = Child(*race->Ranking, std::string("Medal") + medal.place);
    ASSERT_NE(disc, nullptr) << medal.place;
    const auto* image = disc->GetComponent<engine::Image>();
    EXPECT_EQ(image->sprite, RacePictures::kDisc);
    // Measures the distance between the two RGB colours as vectors; the conversion to vec3 leaves
    // alpha out.
    EXPECT_NEAR(glm::length(glm::vec3(image->color) - medal.color), 0.0f, 1e-4f) << medal.place;
    // Searches below the disc rather than the whole panel, which proves that the number belongs to
    // this medal.
    engine::GameObject* number = Child(*disc, std::string("MedalNumber") + medal.place);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->GetComponent<engine::Text>()->text, medal.place);
    const float y = disc->transform().position().y;
    EXPECT_LT(y, lastY) << "the places run down the panel";
    lastY = y;
  }
}

}  // namespace
