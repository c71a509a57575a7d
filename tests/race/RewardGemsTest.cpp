// The win panel's reward in a headless race on the manual clock: the reward counts up from
// nothing, then six gems pulse and fly one after another to the gem counter, which counts each
// one in until it shows the balance with the reward.

#include "src/race/RewardGems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/state/DataController.h"
#include "tests/race/RaceSceneFixture.h"

namespace {

TEST(RewardGemsCountTest, TheCounterTakesInAnEqualShareOfTheRewardWithEachGem) {
  const struct {
    int landed;
    int shown;
  } kCases[] = {{0, 240}, {1, 256}, {2, 273}, {3, 290}, {4, 306}, {5, 323}, {6, 340}, {7, 340}};
  for (const auto& c : kCases) EXPECT_EQ(RewardGems::BalanceAfter(240, 100, c.landed, 6), c.shown) << c.landed;
  EXPECT_EQ(RewardGems::BalanceAfter(240, 100, 0, 0), 340) << "without gems the reward is there at once";
}

class RewardGemsTest : public testing_support::RaceSceneFixture {
protected:
  void SetUp() override {
    auto& services = engine.CreateGameObject("Services");
    data = &services.AddComponent<DataController>();
    data->gameData.Gem = 240;
    RaceSceneFixture::SetUp();
    race->CurrentMap.GemReward = 100;
  }
  int Shown(engine::Text& label) { return std::stoi(label.text); }

  DataController* data = nullptr;
};

TEST_F(RewardGemsTest, TheRewardCountsUpAndItsGemsFlyToTheCounterOneAfterAnother) {
  RunFrames(2);
  RunUntilLight(true);
  race->OnGameOver();  // the player, standing at the start, is alive: the finish
  ASSERT_GT(FramesUntil([&] { return race->Ranking->activeSelf(); }, 60 * 4), 0);
  race->OnRankingClick();
  RewardGems* gems = race->WinGems.Get();
  ASSERT_NE(gems, nullptr);
  ASSERT_EQ(gems->gems.size(), 6u);
  engine::Text& reward = *race->txtGemWin;
  engine::Text& counter = *gems->txtBalance;
  EXPECT_LT(Shown(reward), 5) << "the reward starts from nothing (a frame's count at most)";
  EXPECT_EQ(counter.text, "240") << "the counter starts at the balance";

  // Frame by frame for three seconds: the reward only climbs and is whole after 0.8 s; the
  // counter only climbs, a gem's share at a time, once the reward is whole.
  const glm::vec3 landing = gems->to->transform().position();
  int lastReward = 0, lastCounter = 240, counterSteps = 0, midReward = 0;
  bool sawFlight = false;
  for (int frame = 1; frame <= 180; ++frame) {
    RunFrames(1);
    const double t = frame * kFrame;
    EXPECT_GE(Shown(reward), lastReward);
    EXPECT_GE(Shown(counter), lastCounter);
    if (Shown(counter) > lastCounter) {
      ++counterSteps;
      EXPECT_GT(t, 0.8 + 1.0 - 0.02) << "a gem lands a pulse and a flight (1 s) after the count";
    }
    if (t > 0.39 && t < 0.41) midReward = Shown(reward);
    lastReward = Shown(reward);
    lastCounter = Shown(counter);
    // The first gem in the air heads for the counter.
    engine::RectTransform& first = *gems->gems[0];
    if (first.gameObject().activeSelf() && t > 0.8 + 0.45 && t < 0.8 + 0.95) {
      sawFlight = true;
      EXPECT_LT(glm::length(first.transform().position() - landing),
                glm::length(gems->from->transform().position() - landing));
    }
  }
  EXPECT_GT(midReward, 0) << "counting at 0.4 s";
  EXPECT_LT(midReward, 100);
  EXPECT_EQ(reward.text, "100") << "the race's gem reward, as the panel shows it";
  EXPECT_TRUE(sawFlight);
  EXPECT_EQ(counterSteps, 6) << "one step per gem";
  EXPECT_EQ(counter.text, "340");
  for (auto& gem : gems->gems) EXPECT_FALSE(gem->gameObject().activeSelf()) << "landed gems are gone";
  EXPECT_EQ(data->gameData.Gem, 240) << "the reward is paid by collect, not by the show";
}

}  // namespace
