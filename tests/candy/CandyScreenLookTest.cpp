// The candy screen as drawn in a hidden window at phone sizes: before play, with its rule, while
// carving, when the hold has gone on long, won and lost. Every text readable against the pixels
// behind it, nothing cut at the edge, the controls and labels clear of each other and of the candy.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "src/home/Language.h"
#include "tests/candy/CandyFixture.h"
#include "tests/support/HiddenWindowFrame.h"
#include "tests/support/ScreenLook.h"

namespace candy_tests {
namespace {

using screen_look::Rect;

// A phone's screen; the tallest and the smallest are checked by their layout only, the others in
// pictures too.
struct Size {
  int width, height;
  bool pictured = true;
};
void PrintTo(const Size& size, std::ostream* out) { *out << size.width << "x" << size.height; }

class CandyScreenLookTest : public CandyFixture, public testing::WithParamInterface<Size> {
protected:
  void SetUp() override {
    testing_support::UseOffscreenGL();
    input = &engine.AddSystem<engine::Input>();
    engine::EventSystem::Install(engine);
    engine::FontLibrary::Install(engine, FREEZELINE_ASSETS_DIR);
    CandyFixture::SetUp();
    Language::ChangeLanguage(Languages::en, engine.GetSystem<engine::PlatformServices>()->Assets());
  }
  void TearDown() override { Language::Unload(); }

  glm::vec2 Screen() const { return {GetParam().width, GetParam().height}; }

  /// Draws the screen as it stands; false when there is no GL here (see screen_look::RenderScreen).
  bool Render(const std::string& name) {
    return screen_look::RenderScreen(engine, clock, data.Path(), GetParam().width, GetParam().height, 0.1,
                                     "candy-" + name, picture);
  }

  /// Lays the screen out for the parameter's size and, when it is pictured, draws it; false when
  /// it is to be pictured and there is no GL here.
  bool Look(const std::string& name) {
    if (GetParam().pictured) return Render(name);
    input->SetScreenSize(Screen());
    RunFrames(1, kExactFrame);
    return true;
  }

  /// The layer's controls clear of each other and of what must stay in sight, and readable
  /// where the screen is pictured.
  void ExpectLookRight(engine::GameObject& layer, const std::vector<std::pair<std::string, Rect>>& keepClear) {
    if (GetParam().pictured)
      screen_look::ExpectReadableAndClear(engine, layer, picture, Screen(), keepClear);
    else
      screen_look::ExpectClear(engine, layer, Screen(), keepClear);
  }

  /// Where the candy is drawn: its shapes' points through the main camera.
  Rect CandyOnScreen() {
    engine::Camera* camera = nullptr;
    for (auto* c : engine.FindObjectsOfType<engine::Camera>()) camera = c;
    Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (auto* shape : screen->candy->GetComponentsInChildren<engine::MeshRenderer>())
      if (shape->gameObject().name() == "Disc" && shape->mesh)
        for (const auto& v : shape->mesh->vertices()) {
          const glm::vec3 at =
              camera->WorldToScreenPoint(shape->transform().TransformPoint(v.position), Screen());
          r.min = glm::min(r.min, glm::vec2(at));
          r.max = glm::max(r.max, glm::vec2(at));
        }
    return r;
  }

  engine::Input* input = nullptr;
  engine::TextureImage picture;
};

// The crack is looked at in pictures only.
using CandyCrackLookTest = CandyScreenLookTest;

TEST_P(CandyScreenLookTest, EachMomentOfTheCandyIsClearAndReadable) {
  enum class Moment { Start, Rules, Carving, Warning, Win, Lose };
  struct Case {
    const char* name;
    Moment moment;
    bool rules, warning, keepCandyClear;
  };
  // Warnings come after 0.7 s of one hold, the crack after 1.8 s; the win and lose panels lie
  // over the candy on purpose.
  const Case cases[] = {{"start", Moment::Start, false, false, true},  {"rules", Moment::Rules, true, false, true},
                        {"carving", Moment::Carving, false, false, true}, {"warning", Moment::Warning, false, true, true},
                        {"win", Moment::Win, false, false, false},       {"lose", Moment::Lose, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenCandy(0);
    if (c.moment != Moment::Start) Play();
    switch (c.moment) {
      case Moment::Carving: screen->OnPonterDown(); RunFrames(1, kExactFrame); break;
      case Moment::Warning: screen->OnPonterDown(); RunFrames(3, kExactFrame); break;
      case Moment::Win:
        screen->OnPonterDown();
        candy->OnBreakIndex(static_cast<int>(candy->candyOutScripts.size()) - 1);
        RunFrames(6, kExactFrame);  // the experience bar has grown
        break;
      case Moment::Lose: screen->OnPonterDown(); RunFrames(16, kExactFrame); break;
      default: break;
    }
    EXPECT_EQ(screen->goHoldToCarve->activeSelf(), c.rules);
    EXPECT_EQ(screen->goHoldWarning->activeSelf(), c.warning);
    EXPECT_EQ(screen->goGameWin->activeSelf(), c.moment == Moment::Win);
    EXPECT_EQ(screen->goGameOver->activeSelf(), c.moment == Moment::Lose);
    if (!Look(c.name)) GTEST_SKIP() << "no GL context here";
    EXPECT_EQ(candy->NailState == 3, c.moment == Moment::Lose) << "only the lose moment has a cracked candy";
    auto* canvas = engine.Find("CanvasCandy");
    ASSERT_NE(canvas, nullptr);
    std::vector<std::pair<std::string, Rect>> keepClear;
    if (c.keepCandyClear) {
      keepClear.emplace_back("the candy", CandyOnScreen());
      EXPECT_TRUE(CandyOnScreen().Inside(Screen())) << "the candy, break points and all, is whole on the screen";
    }
    ExpectLookRight(*canvas, keepClear);
  }
}

// A hold past 1.8 s cracks the candy: dark fissures with pale rims run over it, not a flat square.
TEST_P(CandyCrackLookTest, ACrackedCandyShowsBranchingFissures) {
  OpenCandy(0);
  Play();
  screen->OnPonterDown();
  RunFrames(8, kExactFrame);
  ASSERT_EQ(candy->NailState, 3);
  if (!Render("cracked")) GTEST_SKIP() << "no GL context here";
  const Rect area = CandyOnScreen();
  int fissure = 0, rim = 0, total = 0;
  for (int y = static_cast<int>(area.min.y); y < static_cast<int>(area.max.y); ++y)
    for (int x = static_cast<int>(area.min.x); x < static_cast<int>(area.max.x); ++x) {
      if (x < 0 || y < 0 || x >= GetParam().width || y >= GetParam().height) continue;
      const glm::vec3 c(picture.At(x, GetParam().height - 1 - y));
      ++total;
      fissure += glm::length(c - glm::vec3(92, 52, 18)) < 40.0f ? 1 : 0;
      rim += glm::length(c - glm::vec3(255, 244, 214)) < 30.0f ? 1 : 0;
    }
  // Thin lines: well seen (over 0.3 % of the candy) but far from covering it (under 15 %).
  EXPECT_GT(fissure, total / 300);
  EXPECT_LT(fissure, total * 15 / 100);
  EXPECT_GT(rim, total / 1000) << "the fissures have pale chipped rims";
}

std::string SizeName(const testing::TestParamInfo<Size>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, CandyScreenLookTest,
                         testing::Values(Size{540, 960}, Size{1080, 1920}, Size{960, 540}, Size{480, 800, false},
                                         Size{1440, 3200, false}),
                         SizeName);
INSTANTIATE_TEST_SUITE_P(PhoneSizes, CandyCrackLookTest, testing::Values(Size{540, 960}, Size{1080, 1920}, Size{960, 540}),
                         SizeName);

}  // namespace
}  // namespace candy_tests
