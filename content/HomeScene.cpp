#include "content/HomeScene.h"

#include <string>

#include <glm/glm.hpp>

#include "content/CharacterModels.h"
#include "content/LocalizedLabel.h"
#include "content/PromoViews.h"
#include "content/UIBuild.h"
#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/home/GrayAllImage.h"
#include "src/home/HomeController.h"
#include "src/racers/ChangeModelController.h"

namespace {

using Handler = void (HomeController::*)();

constexpr glm::vec4 kPanelColor{0.08f, 0.1f, 0.18f, 0.85f};
constexpr glm::vec4 kGemColor{0.2f, 0.85f, 1.0f, 1.0f};
constexpr glm::vec4 kBarColor{0.35f, 0.9f, 0.3f, 1.0f};
constexpr glm::vec4 kPlayColor{0.2f, 0.75f, 0.3f, 1.0f};
constexpr glm::vec4 kBuyColor{1.0f, 0.72f, 0.15f, 1.0f};
constexpr glm::vec4 kAdsColor{0.6f, 0.3f, 0.9f, 1.0f};
constexpr glm::vec4 kBadgeColor{0.9f, 0.15f, 0.2f, 1.0f};
constexpr glm::vec4 kButtonColor{0.25f, 0.35f, 0.6f, 1.0f};

/// Where a rectangle hangs in its parent: the anchor point (a fraction of the parent) and the
/// pivot's offset from it, canvas units.
struct Place {
  glm::vec2 anchor;
  glm::vec2 position;
  glm::vec2 size;
};

engine::RectTransform& Box(engine::Transform& parent, const std::string& name, const Place& place,
                           glm::vec2 pivot = glm::vec2(0.5f)) {
  return ui_build::Box(parent, name, place.anchor, place.position, place.size, pivot);
}

// A layer that covers the whole canvas.
engine::GameObject& Layer(engine::Transform& parent, const std::string& name) {
  engine::GameObject& object = parent.gameObject().GetEngine().CreateChild(parent, name);
  auto& rect = engine::RectTransform::Of(object);
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  return object;
}

engine::Text& AddText(engine::RectTransform& rect, const std::string& text, float fontSize) {
  auto& label = rect.gameObject().AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.fontStyle = engine::FontStyle::Bold;
  label.alignment = engine::TextAnchor::MiddleCenter;
  label.wrap = false;
  label.raycastTarget = false;
  return label;
}

// A label filling its parent that shows a language key's text.
engine::Text& AddKeyLabel(engine::Transform& parent, const std::string& key, float fontSize,
                          const Place& place) {
  engine::RectTransform& rect = Box(parent, "Label " + key, place);
  engine::Text& label = AddText(rect, key, fontSize);
  LocalizeLabel(label, key);
  return label;
}

engine::Button& AddButton(engine::RectTransform& rect, const glm::vec4& color, HomeController& home,
                          Handler handler) {
  ui_build::Fill(rect, color);
  auto& button = rect.gameObject().AddComponent<engine::Button>();
  engine::Ref<HomeController> target(home);
  button.onClick.AddListener([target, handler] {
    if (auto* controller = target.Get()) (controller->*handler)();
  });
  return button;
}

// The fourteen models on a pedestal, turned to face the camera, a light and the camera on its rig.
void BuildShowcase(engine::Engine& engine, HomeController& home) {
  engine.CreateGameObject("RenderSettings").AddComponent<engine::RenderSettings>().ambientLight = {
      0.5f, 0.5f, 0.58f, 1.0f};
  engine::GameObject& sun = engine.CreateGameObject("Light");
  sun.transform().SetLocalEulerAngles({40.0f, 20.0f, 0.0f});  // from above the camera, onto the front
  sun.AddComponent<engine::Light>().intensity = 1.1f;

  engine::GameObject& showcase = engine.CreateGameObject("Showcase");
  showcase.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  engine::GameObject& pedestal = engine.CreateChild(showcase.transform(), "Pedestal");
  pedestal.transform().SetLocalPosition({0.0f, -0.05f, 0.0f});
  pedestal.transform().SetLocalScale({1.8f, 0.05f, 1.8f});
  pedestal.AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Of(engine).Get("Cylinder"),
                                              engine::Material::Create("Pedestal", {0.3f, 0.4f, 0.7f, 1.0f}));
  auto& models = showcase.AddComponent<ChangeModelController>();
  models.matUnlock = CharacterModels::UnlockMaterial();
  models.matLock = CharacterModels::LockMaterial();
  for (int i = 0; i < CharacterModels::kCount; ++i)
    models.ListModel.emplace_back(&CharacterModels::Build(engine, showcase.transform(), i, models.matUnlock));
  home.ChangeModelController = &models;

  // The camera's poses are relative to the rig, which stands level with the model's chest.
  engine::GameObject& rig = engine.CreateGameObject("CharCameraRig");
  rig.transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
  engine::GameObject& camera = engine.CreateChild(rig.transform(), "CharCamera");
  camera.SetTag("MainCamera");
  camera.transform().SetLocalPosition(HomeController::kHomeCameraPosition);
  camera.transform().SetLocalRotation(engine::QuatFromEuler(HomeController::kHomeCameraAngles));
  camera.AddComponent<engine::Camera>().backgroundColor = {0.55f, 0.75f, 0.95f, 1.0f};
  home.tfCharCamera = &camera.transform();
}

void BuildLevelPanel(engine::Transform& layer, HomeController& home) {
  AddKeyLabel(layer, "LEVEL", 48.0f, {{0.5f, 1.0f}, {0.0f, -150.0f}, {400.0f, 70.0f}});
  engine::RectTransform& current = Box(layer, "LevelCurrent", {{0.5f, 1.0f}, {-340.0f, -250.0f}, {110, 110}});
  ui_build::Fill(current, kButtonColor);
  home.txtLevelCurrent = &AddText(
      Box(current.transform(), "txtLevelCurrent", {{0.5f, 0.5f}, {0.0f, 0.0f}, {110, 110}}), "1", 52.0f);
  engine::RectTransform& next = Box(layer, "LevelNext", {{0.5f, 1.0f}, {340.0f, -250.0f}, {110, 110}});
  ui_build::Fill(next, kButtonColor);
  home.txtLevelNext =
      &AddText(Box(next.transform(), "txtLevelNext", {{0.5f, 0.5f}, {0.0f, 0.0f}, {110, 110}}), "2", 52.0f);

  engine::RectTransform& frame =
      Box(layer, "ProgressFrame",
          {{0.5f, 1.0f}, {0.0f, -250.0f}, {HomeController::kBarWidth, HomeController::kBarHeight}});
  ui_build::Fill(frame, kPanelColor);
  // Pinned at its left end, so setting the width fills the bar from the left.
  engine::RectTransform& bar =
      Box(frame.transform(), "imgProgressBar",
          {{0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, HomeController::kBarHeight}}, {0.0f, 0.5f});
  home.imgProgressBar = &ui_build::Fill(bar, kBarColor);
}

void BuildGemPanel(engine::Transform& layer, HomeController& home) {
  engine::RectTransform& panel = Box(layer, "GemPanel", {{1.0f, 1.0f}, {-200.0f, -90.0f}, {320.0f, 100.0f}});
  ui_build::Fill(panel, kPanelColor);
  engine::RectTransform& icon =
      Box(panel.transform(), "goGemIcon", {{0.0f, 0.5f}, {55.0f, 0.0f}, {70.0f, 70.0f}});
  ui_build::Fill(icon, kGemColor);
  home.goGemIcon = &icon.gameObject();
  home.txtGem =
      &AddText(Box(panel.transform(), "txtGem", {{0.0f, 0.5f}, {190.0f, 0.0f}, {210.0f, 90.0f}}), "0", 56.0f);
}

void BuildMainLayer(engine::Transform& canvas, HomeController& home) {
  engine::GameObject& layer = Layer(canvas, "goUI");
  home.goUI = &layer;
  engine::Transform& root = layer.transform();
  BuildLevelPanel(root, home);
  BuildGemPanel(root, home);
  AddButton(Box(root, "BtnSetting", {{0.0f, 1.0f}, {100.0f, -90.0f}, {120.0f, 120.0f}}), kButtonColor, home,
            &HomeController::OnBtnSettingClick);

  engine::RectTransform& select =
      Box(root, "BtnSelectChar", {{0.0f, 0.0f}, {170.0f, 420.0f}, {240.0f, 200.0f}});
  AddButton(select, kButtonColor, home, &HomeController::OnBtnSelectCharClick);
  AddKeyLabel(select.transform(), "CHARACTERS", 34.0f, {{0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 80.0f}});
  engine::RectTransform& badge =
      Box(select.transform(), "CharAdsNotification", {{1.0f, 1.0f}, {-10.0f, -5.0f}, {140.0f, 60.0f}});
  ui_build::Fill(badge, kBadgeColor);
  AddKeyLabel(badge.transform(), "FREE", 30.0f, {{0.5f, 0.5f}, {0.0f, 0.0f}, {140.0f, 60.0f}});
  home.CharAdsNotification = &badge.gameObject();

  engine::RectTransform& play = Box(root, "BtnTap2Play", {{0.5f, 0.0f}, {0.0f, 200.0f}, {620.0f, 170.0f}});
  AddButton(play, kPlayColor, home, &HomeController::OnBtnTap2PlayClick);
  AddKeyLabel(play.transform(), "TAP TO PLAY", 64.0f, {{0.5f, 0.5f}, {0.0f, 0.0f}, {620.0f, 170.0f}});
}

void BuildBuyButtons(engine::Transform& root, HomeController& home) {
  engine::RectTransform& cost = Box(root, "BtnCost", {{0.5f, 0.0f}, {0.0f, 380.0f}, {460.0f, 150.0f}});
  home.btnCost = &AddButton(cost, kBuyColor, home, &HomeController::OnBtnCostClick);
  home.goBtnCost = &cost.gameObject();
  home.GrayAllImage = &cost.gameObject().AddComponent<GrayAllImage>();
  ui_build::Fill(Box(cost.transform(), "GemIcon", {{0.0f, 0.5f}, {90.0f, 0.0f}, {70.0f, 70.0f}}), kGemColor);
  home.txtCost = &AddText(Box(cost.transform(), "txtCost", {{0.5f, 0.5f}, {40.0f, 0.0f}, {260.0f, 120.0f}}),
                          "300", 64.0f);

  engine::RectTransform& ads = Box(root, "BtnAdsChar", {{0.5f, 0.0f}, {0.0f, 570.0f}, {460.0f, 130.0f}});
  AddButton(ads, kAdsColor, home, &HomeController::OnBtnTryForFreeClick);
  AddKeyLabel(ads.transform(), "TRY FOR FREE", 40.0f, {{0.5f, 0.5f}, {0.0f, 0.0f}, {440.0f, 120.0f}});
  home.BtnAdsChar = &ads.gameObject();
}

void BuildCharacterPanel(engine::Transform& canvas, HomeController& home) {
  engine::GameObject& layer = Layer(canvas, "goUISelectChar");
  home.goUISelectChar = &layer;
  engine::Transform& root = layer.transform();
  AddKeyLabel(root, "CHARACTERS", 64.0f, {{0.5f, 1.0f}, {0.0f, -160.0f}, {700.0f, 100.0f}});
  engine::RectTransform& quit =
      Box(root, "BtnSelectCharQuit", {{0.0f, 1.0f}, {130.0f, -160.0f}, {200.0f, 100.0f}});
  AddButton(quit, kButtonColor, home, &HomeController::OnBtnSelectCharQuitClick);
  AddKeyLabel(quit.transform(), "CLOSE", 36.0f, {{0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 100.0f}});

  engine::RectTransform& back = Box(root, "BtnBack", {{0.0f, 0.5f}, {110.0f, 0.0f}, {140.0f, 140.0f}});
  AddButton(back, kButtonColor, home, &HomeController::OnBtnBackClick);
  AddText(Box(back.transform(), "Arrow", {{0.5f, 0.5f}, {0.0f, 0.0f}, {140.0f, 140.0f}}), "<", 90.0f);
  home.goBtnBack = &back.gameObject();
  engine::RectTransform& next = Box(root, "BtnNext", {{1.0f, 0.5f}, {-110.0f, 0.0f}, {140.0f, 140.0f}});
  AddButton(next, kButtonColor, home, &HomeController::OnBtnNextClick);
  AddText(Box(next.transform(), "Arrow", {{0.5f, 0.5f}, {0.0f, 0.0f}, {140.0f, 140.0f}}), ">", 90.0f);
  home.goBtnNext = &next.gameObject();

  BuildBuyButtons(root, home);
  layer.SetActive(false);
}

}  // namespace

void BuildHomeScene(engine::Engine& engine) {
  auto& home = engine.CreateGameObject("HomeController").AddComponent<HomeController>();
  BuildShowcase(engine, home);
  engine::Canvas& canvas = engine::Canvas::Create(engine, "Canvas");
  BuildMainLayer(canvas.transform(), home);
  BuildCharacterPanel(canvas.transform(), home);
  // The maker's other game, on the main layer so it hides with it when the roster opens.
  BuildPromoIcon(home.goUI->transform());
}
