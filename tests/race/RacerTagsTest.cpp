// The labels over the racers in a headless race, at three screen shapes: the player's marker
// over its racer, the player's place, and name tags on the nearest racers only, never over one
// another and never cut by the screen's edges.

#include "src/race/RacerTags.h"

#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/race/RaceAutoPlayer.h"
#include "src/racers/AdvancedWalkerController.h"
#include "tests/race/RaceSceneFixture.h"

namespace {

struct ScreenCase {
  const char* name;
  glm::vec2 pixels;
};

void PrintTo(const ScreenCase& screen, std::ostream* out) { *out << screen.name; }

class RacerTagsTest : public testing_support::RaceSceneFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
  void SetUp() override {
    engine.AddSystem<engine::Input>().SetScreenSize(GetParam().pixels);
    RaceSceneFixture::SetUp();
    auto found = engine.FindObjectsOfType<RacerTags>();
    ASSERT_EQ(found.size(), 1u);
    tags = found.front();
    engine.CreateGameObject("AutoPlayer").AddComponent<RaceAutoPlayer>();
  }
  // A shown label's rectangle on the canvas: left, bottom, right, top (units from the bottom left).
  static glm::vec4 RectOf(const engine::RectTransform& plate) {
    const glm::vec2 at = plate.anchoredPosition(), size = plate.sizeDelta();
    return {at.x - size.x * 0.5f, at.y, at.x + size.x * 0.5f, at.y + size.y};
  }
  std::vector<glm::vec4> ShownLabels() const {
    std::vector<glm::vec4> shown;
    for (const auto& tag : tags->tags)
      if (tag.plate->gameObject().activeSelf()) shown.push_back(RectOf(*tag.plate));
    if (tags->youMarker->gameObject().activeSelf()) shown.push_back(RectOf(*tags->youMarker));
    return shown;
  }

  RacerTags* tags = nullptr;
};

TEST_P(RacerTagsTest, TheLabelsStayWholeOnTheScreenAndClearOfOneAnother) {
  RunFrames(2);
  const glm::vec2 canvas = tags->canvas->size();
  int framesWithTags = 0;
  // Ten seconds of the race from the start, frame by frame: racers pass near every edge.
  for (int frame = 0; frame < 60 * 10; ++frame) {
    RunFrames(1);
    const auto shown = ShownLabels();
    framesWithTags += shown.size() > 1 ? 1 : 0;
    for (size_t i = 0; i < shown.size(); ++i) {
      const glm::vec4& r = shown[i];
      ASSERT_GE(r.x, 0.0f) << "cut at the left, frame " << frame;
      ASSERT_GE(r.y, 0.0f) << "cut at the bottom, frame " << frame;
      ASSERT_LE(r.z, canvas.x) << "cut at the right, frame " << frame;
      ASSERT_LE(r.w, canvas.y) << "cut at the top, frame " << frame;
      for (size_t j = i + 1; j < shown.size(); ++j) {
        const glm::vec4& o = shown[j];
        ASSERT_FALSE(r.x < o.z && o.x < r.z && r.y < o.w && o.y < r.w) << "labels overlap, frame " << frame;
      }
    }
    ASSERT_LE(shown.size(), 5u + 1u) << "five name tags at most, and the player's marker";
  }
  EXPECT_GT(framesWithTags, 60 * 5) << "the crowd around the player is tagged";
  for (auto& racer : race->listAWC)
    if (racer->IsNPC) {
      EXPECT_FALSE(racer->NameTag()->gameObject().activeSelf()) << "the world tags stay hidden";
    }
}

TEST_P(RacerTagsTest, TheMarkerStandsOverThePlayersRacerAndThePlaceIsShownWhileRacing) {
  RunFrames(2);
  EXPECT_FALSE(tags->placeBox->activeSelf()) << "no place before the start";
  RunUntilLight(true);
  RunFrames(60);
  AdvancedWalkerController* player = nullptr;
  for (auto& racer : race->listAWC)
    if (!racer->IsNPC) player = racer.Get();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(tags->youMarker->gameObject().activeSelf());
  // The marker's foot is where the racer's head is on the screen, give or take the edge margin.
  const glm::vec2 canvas = tags->canvas->size();
  const auto* camera = engine::Camera::main(engine);
  const glm::vec3 head = camera->WorldToViewportPoint(player->transform().position() + glm::vec3(0.0f, 2.3f, 0.0f),
                                                      canvas.x / canvas.y);
  EXPECT_NEAR(tags->youMarker->anchoredPosition().x, head.x * canvas.x, 1.0f);
  EXPECT_NEAR(tags->youMarker->anchoredPosition().y, head.y * canvas.y, 1.0f);

  ASSERT_TRUE(tags->placeBox->activeSelf());
  const std::string text = tags->placeLabel->text;
  std::smatch parts;
  ASSERT_TRUE(std::regex_match(text, parts, std::regex(R"((\d+) / (\d+))"))) << text;
  EXPECT_EQ(std::stoi(parts[1]), race->PlayerPlace());
  EXPECT_EQ(std::stoi(parts[2]), 40) << "of the forty racers";
  EXPECT_GE(race->PlayerPlace(), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, RacerTagsTest,
                         ::testing::Values(ScreenCase{"Portrait540", {540.0f, 960.0f}},
                                           ScreenCase{"Portrait1080", {1080.0f, 1920.0f}},
                                           ScreenCase{"Landscape960", {960.0f, 540.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
