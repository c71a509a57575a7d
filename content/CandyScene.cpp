#include "content/CandyScene.h"

#include <functional>
#include <string>

#include "content/CandyTapArea.h"
#include "content/CandyTemplates.h"
#include "content/LocalizedLabel.h"
#include "content/UIBuild.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/candy/UIGameCandyController.h"
#include "src/candy/UIGamePlayController.h"

namespace {

using Screen = engine::Ref<UIGameCandyController>;

/// A rectangle placed from the centre of its parent, in canvas units.
engine::GameObject& Box(engine::Transform& parent, const std::string& name, glm::vec2 offset,
                        glm::vec2 size) {
  return ui_build::Box(parent, name, {0.5f, 0.5f}, offset, size).gameObject();
}

engine::Image& Picture(engine::GameObject& object, const glm::vec4& color) {
  return ui_build::Fill(engine::RectTransform::Of(object), color);
}

engine::Text& Label(engine::Transform& parent, const std::string& name, glm::vec2 offset, glm::vec2 size,
                    const std::string& text, float fontSize = 64.0f) {
  auto& label = Box(parent, name, offset, size).AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.alignment = engine::TextAnchor::MiddleCenter;
  label.raycastTarget = false;
  return label;
}

engine::GameObject& MakeButton(engine::Transform& parent, const std::string& name, glm::vec2 offset,
                               const std::string& key, const glm::vec4& color,
                               std::function<void()> onClick) {
  engine::GameObject& object = Box(parent, name, offset, {420.0f, 150.0f});
  Picture(object, color);
  object.AddComponent<engine::Button>().onClick.AddListener(std::move(onClick));
  LocalizeLabel(Label(object.transform(), "Text", {0.0f, 0.0f}, {400.0f, 130.0f}, key, 56.0f), key);
  return object;
}

/// Binds a button to one of the screen's handlers.
std::function<void()> Call(const Screen& screen, void (UIGameCandyController::*handler)()) {
  return [screen, handler] {
    if (screen) (screen.Get()->*handler)();
  };
}

void BuildWorld(engine::Engine& engine) {
  engine::GameObject& camera = engine.CreateGameObject("Main Camera");
  camera.AddComponent<engine::Camera>();
  camera.transform().SetPosition({0.0f, 3.6f, -1.8f});
  camera.transform().LookAt({0.0f, 0.0f, 0.0f});
  engine::GameObject& light = engine.CreateGameObject("Directional Light");
  light.AddComponent<engine::Light>();
  light.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
}

void BuildPlayArea(engine::Transform& canvas, UIGameCandyController& screen, const Screen& ref) {
  engine::GameObject& tap = Box(canvas, "UITap", {0.0f, 0.0f}, {1080.0f, 1920.0f});
  Picture(tap, {0.0f, 0.0f, 0.0f, 0.0f});
  tap.AddComponent<CandyTapArea>();
  screen.UITap = &tap;

  engine::GameObject& timerBox = Box(canvas, "TimerBox", {0.0f, 800.0f}, {360.0f, 130.0f});
  Picture(timerBox, {0.1f, 0.1f, 0.15f, 0.7f}).raycastTarget = false;
  screen.txtTimer = &Label(timerBox.transform(), "txtTimer", {0.0f, 0.0f}, {340.0f, 120.0f}, "30:00", 80.0f);
  timerBox.SetActive(false);

  engine::GameObject& nail = Box(canvas, "movingNail", {0.0f, -620.0f}, {120.0f, 220.0f});
  Picture(nail, {0.85f, 0.85f, 0.9f, 1.0f}).raycastTarget = false;
  nail.SetActive(false);
  screen.movingNail = &nail;

  engine::GameObject& crack = Box(canvas, "crackCandy", {0.0f, 0.0f}, {700.0f, 700.0f});
  Picture(crack, {1.0f, 1.0f, 1.0f, 0.35f}).raycastTarget = false;
  crack.SetActive(false);
  screen.crackCandy = &crack;

  // The two rules of carving, between the timer and the candy, on a plate dark enough for white.
  engine::GameObject& rules = Box(canvas, "Instructions", {0.0f, 560.0f}, {960.0f, 280.0f});
  Picture(rules, {0.05f, 0.05f, 0.1f, 0.8f}).raycastTarget = false;
  LocalizeLabel(Label(rules.transform(), "HoldToCarve", {0.0f, 50.0f}, {920.0f, 160.0f}, "HOLD TO CARVE", 58.0f),
                "HOLD TO CARVE");
  auto& warning =
      Label(rules.transform(), "DoNotHoldTooLong", {0.0f, -85.0f}, {920.0f, 80.0f}, "DO NOT HOLD TOO LONG", 58.0f);
  warning.color = {1.0f, 0.85f, 0.3f, 1.0f};
  LocalizeLabel(warning, "DO NOT HOLD TOO LONG");
  screen.instructions = &rules;

  screen.BtnPlay = &MakeButton(canvas, "BtnPlay", {0.0f, -700.0f}, "PLAY", {0.2f, 0.7f, 0.3f, 1.0f},
                               Call(ref, &UIGameCandyController::OnBtnPlayClick));
}

void BuildWinPanel(engine::Transform& canvas, UIGameCandyController& screen, const Screen& ref) {
  engine::GameObject& panel = Box(canvas, "goGameWin", {0.0f, 0.0f}, {1080.0f, 1920.0f});
  Picture(panel, {0.0f, 0.0f, 0.0f, 0.6f});
  engine::Transform& t = panel.transform();
  LocalizeLabel(Label(t, "txtTitle", {0.0f, 500.0f}, {900.0f, 160.0f}, "WIN", 120.0f), "WIN");
  screen.txtCurrentLv = &Label(t, "txtCurrentLv", {-340.0f, 250.0f}, {140.0f, 100.0f}, "1");
  screen.txtNextLv = &Label(t, "txtNextLv", {340.0f, 250.0f}, {140.0f, 100.0f}, "2");
  Picture(Box(t, "ProgressBack", {0.0f, 250.0f}, {540.0f, 61.0f}), {0.2f, 0.2f, 0.2f, 1.0f});
  engine::GameObject& bar = Box(t, "imgProgressLv", {-270.0f, 250.0f}, {0.0f, 61.0f});
  engine::RectTransform::Of(bar).SetPivot({0.0f, 0.5f});
  screen.imgProgressLv = &Picture(bar, {0.3f, 0.8f, 1.0f, 1.0f});
  screen.txtGemWin = &Label(t, "txtGemWin", {0.0f, 50.0f}, {400.0f, 120.0f}, "100", 96.0f);
  MakeButton(t, "btnCollect", {0.0f, -300.0f}, "COLLECT", {0.9f, 0.6f, 0.2f, 1.0f},
             Call(ref, &UIGameCandyController::OnBtnCollectClick));
  MakeButton(t, "btnCollectx2", {0.0f, -500.0f}, "X2", {0.3f, 0.5f, 0.9f, 1.0f},
             Call(ref, &UIGameCandyController::OnBtnCollectx2Click));
  panel.SetActive(false);
  screen.goGameWin = &panel;
}

void BuildLosePanel(engine::Transform& canvas, UIGameCandyController& screen, const Screen& ref) {
  engine::GameObject& panel = Box(canvas, "goGameOver", {0.0f, 0.0f}, {1080.0f, 1920.0f});
  Picture(panel, {0.0f, 0.0f, 0.0f, 0.6f});
  engine::Transform& t = panel.transform();
  LocalizeLabel(Label(t, "txtTitle", {0.0f, 500.0f}, {900.0f, 160.0f}, "CANDY CRACKED", 120.0f), "CANDY CRACKED");
  MakeButton(t, "btnRetry", {0.0f, -300.0f}, "TRY AGAIN", {0.3f, 0.5f, 0.9f, 1.0f},
             Call(ref, &UIGameCandyController::OnBtnGORetryClick));
  MakeButton(t, "btnHome", {0.0f, -500.0f}, "HOME", {0.9f, 0.6f, 0.2f, 1.0f},
             Call(ref, &UIGameCandyController::OnBtnHomeClick));
  panel.SetActive(false);
  screen.goGameOver = &panel;
}

}  // namespace

void BuildCandyScene(engine::Engine& engine) {
  BuildWorld(engine);
  engine::Canvas& canvas = engine::Canvas::Create(engine, "CanvasCandy");
  engine::GameObject& holder = engine.CreateGameObject("UIGameCandyController");
  auto& screen = holder.AddComponent<UIGameCandyController>();
  holder.AddComponent<UIGamePlayController>();
  screen.ListCandy = CandyTemplates::Register(engine);
  const Screen ref = &screen;
  engine::Transform& root = canvas.transform();
  BuildPlayArea(root, screen, ref);
  BuildWinPanel(root, screen, ref);
  BuildLosePanel(root, screen, ref);
}
