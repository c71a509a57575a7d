// The race's screens as drawn in a hidden window at phone sizes, upright and on its side: the
// countdown, a green and a red phase, the shot, the continue offer, the lose panel, the ranking
// and the win panel. Every control and text inside the screen and clear of the others, every
// text readable against the pixels behind it; and the doll big enough to read from the start.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/race/GlobalTimer.h"
#include "src/race/RaceAutoPlayer.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/racers/PlayerController.h"
#include "src/state/DataController.h"
#include "tests/race/RaceSceneFixture.h"
#include "tests/support/HiddenWindowFrame.h"
#include "tests/support/ScreenLook.h"

namespace {

using screen_look::Rect;

struct Size {
  int width, height;
  float dollPixels;  ///< the doll's height on this screen at the start line of level 1
};
void PrintTo(const Size& size, std::ostream* out) { *out << size.width << "x" << size.height; }

class RaceScreenLookTest : public testing_support::RaceSceneFixture, public testing::WithParamInterface<Size> {
protected:
  void SetUp() override {
    testing_support::UseOffscreenGL();
    engine.AddSystem<engine::Input>().SetScreenSize(Screen());
    engine::FontLibrary::Install(engine, FREEZELINE_ASSETS_DIR);
    auto& services = engine.CreateGameObject("Services");
    services.AddComponent<GlobalTimer>();
    dataController = &services.AddComponent<DataController>();
    RaceSceneFixture::SetUp();
    race->CurrentMap.GemReward = 100;
  }

  glm::vec2 Screen() const { return {GetParam().width, GetParam().height}; }

  /// Draws the screen as it stands; false when there is no GL here (see screen_look::RenderScreen).
  bool Render(const std::string& name) {
    return screen_look::RenderScreen(engine, clock, data.Path(), GetParam().width, GetParam().height, 1.0 / 60.0,
                                     "race-" + name, picture);
  }

  /// Where the objects' meshes are drawn: their points through the race camera.
  Rect OnScreen(engine::GameObject& root) const {
    const auto* camera = engine::Camera::main(engine);
    Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (auto* part : root.GetComponentsInChildren<engine::MeshRenderer>())
      if (part->mesh)
        for (const auto& v : part->mesh->vertices()) {
          const glm::vec3 at = camera->WorldToScreenPoint(part->transform().TransformPoint(v.position), Screen());
          r.min = glm::min(r.min, glm::vec2(at));
          r.max = glm::max(r.max, glm::vec2(at));
        }
    return r;
  }

  AdvancedWalkerController& Player() { return *Tessaly::PlayerController::Instance()->AWC; }

  /// The race's screen canvas: every control and text inside the screen, clear of one another
  /// and of the given areas (the doll too while the race is on), readable against its pixels.
  void ExpectScreenClear(const char* what, bool dollInSight,
                         std::vector<std::pair<std::string, Rect>> keepClear = {}) {
    SCOPED_TRACE(what);
    if (dollInSight) keepClear.emplace_back("the doll", OnScreen(*engine.Find("DollFigure")));
    screen_look::ExpectReadableAndClear(engine, *engine.Find("Canvas"), picture, Screen(), keepClear);
  }

  /// The countdown board's number against the board, from the pixels where it is drawn.
  void ExpectCountdownReadable() {
    auto& label = *race->txtTimeCountDown;
    const auto* camera = engine::Camera::main(engine);
    Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const glm::vec3& corner : engine::RectTransform::Of(label.gameObject()).GetWorldCorners()) {
      const glm::vec3 at = camera->WorldToScreenPoint(corner, Screen());
      r.min = glm::min(r.min, glm::vec2(at));
      r.max = glm::max(r.max, glm::vec2(at));
    }
    EXPECT_TRUE(r.Inside(Screen())) << "the countdown board";
    EXPECT_GE(screen_look::TextContrast(picture, r, glm::vec3(label.color) * 255.0f), 4.5)
        << "\"" << label.text << "\" on the countdown board";
  }

  DataController* dataController = nullptr;
  engine::TextureImage picture;
};

// At the start line of level 1 the giant doll stands a tenth of the screen's height at least
// (she was about 26 pixels at 540 x 960 before; now 105), whole on the screen, and still whole
// with the player at the finish line.
TEST_P(RaceScreenLookTest, TheDollStandsTallOnTheScreenFromTheStartLineToTheFinish) {
  RunFrames(2);
  const glm::vec2 screen = Screen();
  const Rect atStart = OnScreen(*engine.Find("DollFigure"));
  const float tall = atStart.max.y - atStart.min.y;
  std::printf("the doll at the start line, %dx%d: %.0f x %.0f pixels\n", GetParam().width, GetParam().height,
              atStart.max.x - atStart.min.x, tall);
  EXPECT_GE(tall, 0.1f * screen.y) << "a tenth of the screen's height";
  EXPECT_NEAR(tall, GetParam().dollPixels, 0.03f * GetParam().dollPixels);
  EXPECT_TRUE(atStart.Inside(screen)) << "whole on the screen";
  // At the finish line (z = 80) she is nearer, larger, and must not grow out of the top.
  auto& player = Player();
  player.transform().SetPosition({player.transform().position().x, 0.0f, 79.0f});
  RunFrames(30);
  const Rect atFinish = OnScreen(*engine.Find("DollFigure"));
  EXPECT_GT(atFinish.max.y - atFinish.min.y, tall);
  EXPECT_TRUE(atFinish.Inside(screen)) << "whole on the screen at the finish";
}

// The race while it runs: the countdown, then a green and a red phase with their banners up.
TEST_P(RaceScreenLookTest, TheCountdownAndTheLightPhasesAreClearAndReadable) {
  RunFrames(2 + 60 * 2);
  ASSERT_EQ(race->txtTimeCountDown->text, "3");
  if (!Render("countdown")) GTEST_SKIP() << "no GL context here";
  ExpectScreenClear("countdown", true);
  ExpectCountdownReadable();

  // The second green: the board has slid in with the first.
  RunUntilLight(true);
  RunUntilLight(false);
  RunUntilLight(true);
  RunFrames(15);
  ASSERT_TRUE(race->AlertGreen->activeSelf()) << "the banner is up";
  ASSERT_TRUE(Render("green"));
  ExpectScreenClear("green", true);
  ExpectCountdownReadable();

  RunUntilLight(false);
  RunFrames(15);
  ASSERT_TRUE(race->AlertRed->activeSelf()) << "the banner is up";
  ASSERT_TRUE(Render("red"));
  ExpectScreenClear("red", true);
  ExpectCountdownReadable();
}

// The player's death: the shot with its caption over the racer, the continue offer and the lose
// panel.
TEST_P(RaceScreenLookTest, TheShotTheContinueOfferAndTheLosePanelAreClearAndReadable) {
  // A reckless run from the start: the player is shot at the first red.
  engine.CreateGameObject("AutoPlayer").AddComponent<RaceAutoPlayer>().mode = RaceAutoPlayer::Mode::reckless;
  RunFrames(2);
  for (int i = 0; i < 60 * 20 && Player().currentControllerState != ControllerState::Death; ++i) RunFrames(1);
  ASSERT_EQ(Player().currentControllerState, ControllerState::Death);
  engine.Destroy(engine.Find("AutoPlayer"));
  RunFrames(150);  // the board has slid away in the slow motion
  ASSERT_TRUE(race->Eliminated->activeSelf());
  if (!Render("shot")) GTEST_SKIP() << "no GL context here";
  // The close-up frames the fallen racer: its middle in the lower two thirds of the screen, and
  // most of it on the screen (it lay cut at the bottom edge before, the sand filling the rest).
  const Rect racer = OnScreen(Player().gameObject());
  const glm::vec2 middle = (racer.min + racer.max) * 0.5f;
  EXPECT_GT(middle.y, 0.1f * Screen().y);
  EXPECT_LT(middle.y, 0.67f * Screen().y);
  const glm::vec2 shown = glm::min(racer.max, Screen()) - glm::max(racer.min, glm::vec2(0.0f));
  const glm::vec2 whole = racer.max - racer.min;
  EXPECT_GT(shown.x * shown.y, 0.8f * whole.x * whole.y) << "the racer on the screen";
  ExpectScreenClear("shot", false, {{"the player's racer", racer}});

  RunFrames(3 * 10, 0.1);  // the rest of the five seconds
  ASSERT_TRUE(race->Continue->activeSelf());
  ASSERT_TRUE(Render("continue"));
  ExpectScreenClear("continue", false);

  race->OnBtnNoThanksClick();
  RunFrames(75);
  ASSERT_TRUE(race->Gameover->activeSelf());
  ASSERT_TRUE(Render("lose"));
  ExpectScreenClear("lose", false);
}

// The finish: the ranking with its medals, then the win panel with the level-up, the reward
// and the gem counter.
TEST_P(RaceScreenLookTest, TheRankingAndTheWinPanelAreClearAndReadable) {
  dataController->gameData.CurrentEXP = 8;  // the finish levels up
  dataController->gameData.Gem = 240;
  RunFrames(2);
  RunUntilLight(true);
  RunFrames(30);
  race->OnGameOver();  // the player alive: the finish
  for (int i = 0; i < 60 * 4 && !race->Ranking->activeSelf(); ++i) RunFrames(1);
  ASSERT_TRUE(race->Ranking->activeSelf());
  if (!Render("ranking")) GTEST_SKIP() << "no GL context here";
  ExpectScreenClear("ranking", false);

  race->OnRankingClick();
  RunFrames(60 * 3);
  ASSERT_TRUE(race->Win->activeSelf());
  ASSERT_TRUE(race->LevelUp->activeSelf());
  ASSERT_TRUE(Render("win"));
  ExpectScreenClear("win", false);
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, RaceScreenLookTest,
                         testing::Values(Size{540, 960, 105.0f}, Size{1080, 1920, 209.0f}, Size{960, 540, 59.0f},
                                         Size{480, 800, 87.0f}, Size{1440, 3200, 349.0f}),
                         [](const testing::TestParamInfo<Size>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
