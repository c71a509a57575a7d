#include "src/candy/CandyAutoPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "tests/candy/CandyFixture.h"

namespace candy_tests {
namespace {

struct CarveCase {
  const char* name;
  float holdSeconds;  ///< what the player is asked to hold
  bool doubleReward;
  bool videosFill;  ///< whether a rewarded video ever loads
  bool touchInput;  ///< the finger goes through Input and the event system, else the handlers
  int gemsWon;
  const char* button;
};

/// What the candy looked like over a whole game.
struct Watch {
  float longestHold = 0.0f;
  bool cracked = false;
  int frames = -1;  ///< frames until home, -1 when it never got there
};

/// The candy scene with the ad front, played by the automatic player on the persistent object.
class CandyAutoPlayerFixture : public CandyFixture {
protected:
  void Boot(bool touchInput, bool videosFill) {
    if (touchInput) {
      engine.AddSystem<engine::Input>();
      engine::EventSystem::Install(engine);
      engine::FontLibrary::Install(engine, FREEZELINE_ASSETS_DIR);
    }
    CandyFixture::SetUp();
    engine::GameObject& object = engine.CreateGameObject("AutoPlayer");
    engine.DontDestroyOnLoad(object);
    player = &object.AddComponent<CandyAutoPlayer>();
    dataController->gameData.Gem = 40;
    OpenCandy(2, kFrame);
    BootAds(FastAds(videosFill ? sdk::AdFill::Always() : sdk::AdFill::Never()));
  }
  void SetUp() override {}

  /// Runs until home (at most two minutes), watching the candy every frame.
  Watch PlayToHome() {
    Watch watch;
    watch.frames = FramesUntil(
        [&] {
          if (const GameCandyController* c = GameCandyController::Instance()) {
            watch.longestHold = std::max(watch.longestHold, c->TimeCount);
            watch.cracked = watch.cracked || c->NailState == 3;
          }
          return engine.ActiveSceneIndex() == 1;
        },
        60 * 120);
    RunFrames(1);  // the player notes the gems after on its first frame at home
    return watch;
  }

  CandyAutoPlayer* player = nullptr;
};

void PrintTo(const CarveCase& c, std::ostream* out) { *out << c.name; }

class CandyAutoPlayerCarveTest : public CandyAutoPlayerFixture,
                                 public ::testing::WithParamInterface<CarveCase> {};

TEST_P(CandyAutoPlayerCarveTest, WinsInHoldsShortOfTheCrackAndLeavesThroughTheRewardButton) {
  const CarveCase& c = GetParam();
  engine::LogCapture log(engine.Logger());
  Boot(c.touchInput, c.videosFill);
  player->doubleReward = c.doubleReward;
  player->holdSeconds = c.holdSeconds;
  const Watch watch = PlayToHome();
  ASSERT_GT(watch.frames, 0) << "the candy never went home";
  EXPECT_FALSE(watch.cracked);
  EXPECT_EQ(BrokenLines(log), 0);
  EXPECT_GT(watch.longestHold, 0.5f);
  EXPECT_LT(watch.longestHold, 1.8f);  // a longer hold cracks the candy
  EXPECT_EQ(dataController->gameData.Gem, 40 + c.gemsWon);
  ASSERT_EQ(player->candies.size(), 1u);
  const auto& record = player->candies[0];
  EXPECT_EQ(record["shape"], 2);
  EXPECT_EQ(record["outcome"], "win");
  EXPECT_EQ(record["button"], c.button);
  EXPECT_EQ(record["gemsBefore"], 40);
  EXPECT_EQ(record["gemsAfter"], 40 + c.gemsWon);
  EXPECT_GT(record["holds"].get<int>(), 1);
  EXPECT_FLOAT_EQ(record["longestHold"].get<float>(), std::round(watch.longestHold * 1000.0f) / 1000.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CandyAutoPlayerCarveTest,
    ::testing::Values(
        CarveCase{"Collect", 1.2f, false, true, true, 100, "collect"},
        CarveCase{"DoubleByVideo", 1.2f, true, true, true, 200, "x2Candy"},
        CarveCase{"DoubleWithoutVideosCollects", 1.2f, true, false, true, 100,
                  "collect"},
        CarveCase{"LongHoldAskedIsCut", 1.79f, false, true, true, 100, "collect"},
        CarveCase{"HoldBeyondTheCrackIsCut", 5.0f, true, true, false, 200,
                  "x2Candy"}),
    [](const ::testing::TestParamInfo<CarveCase>& info) { return std::string(info.param.name); });

using CandyAutoPlayerTest = CandyAutoPlayerFixture;

TEST_F(CandyAutoPlayerTest, CrackedCandyIsLeftThroughTheLosePanelsHomeButton) {
  Boot(true, true);
  player->doubleReward = true;
  ASSERT_GT(FramesUntil([this] { return candy->isPlaying && candy->countingTime; }, 600), 0);
  candy->GameTimeCountDown = 0.05f;  // the countdown runs out in the middle of a hold
  ASSERT_GT(FramesUntil([this] { return !candy->isPlaying; }, 10), 0);
  bool panelSeen = false;
  const int frames = FramesUntil(
      [&] {
        if (auto* s = UIGameCandyController::Instance()) panelSeen = panelSeen || s->goGameOver->activeSelf();
        return engine.ActiveSceneIndex() == 1;
      },
      60 * 10);
  ASSERT_GT(frames, 0) << "the player stayed on the lose panel";
  RunFrames(1);
  EXPECT_TRUE(panelSeen);
  EXPECT_GE(frames, static_cast<int>(1.5 * 60) - 1);  // the lose panel waits 1.5 s
  EXPECT_EQ(dataController->gameData.Gem, 40);
  ASSERT_EQ(player->candies.size(), 1u);
  const auto& record = player->candies[0];
  EXPECT_EQ(record["outcome"], "lose");
  EXPECT_EQ(record["button"], "home");
  EXPECT_EQ(record["gemsAfter"], 40);
  EXPECT_NEAR(record["time"].get<double>(), 30.0, 1e-3);  // the whole 30 s countdown
}

}  // namespace
}  // namespace candy_tests
