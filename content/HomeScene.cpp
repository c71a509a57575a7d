#include "content/HomeScene.h"

#include <string>

#include <glm/glm.hpp>

#include "content/CharacterModels.h"
#include "content/GameSounds.h"
#include "content/IconPictures.h"
#include "content/LandscapeLayout.h"
#include "content/LocalizedLabel.h"
#include "content/NarrowScreenView.h"
#include "content/PromoViews.h"
#include "content/UIBuild.h"
#include "content/WheelPicture.h"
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
#include "src/home/DailySpin.h"
#include "src/home/FortuneWheelManager.h"
#include "src/home/GrayAllImage.h"
#include "src/home/HomeController.h"
#include "src/home/LanguageSetting.h"
#include "src/racers/ChangeModelController.h"

namespace {

using Handler = void (HomeController::*)();

// The daily wheel's sectors, in sector order: the gems each pays and its chance in percent.
struct WheelSector {
  int gems;
  int chance;
  glm::vec4 color;
};
constexpr WheelSector kWheelSectors[] = {
    {20, 20, {0.95f, 0.35f, 0.3f, 1.0f}},  {50, 15, {1.0f, 0.7f, 0.2f, 1.0f}},
    {30, 20, {0.35f, 0.8f, 0.35f, 1.0f}},  {100, 10, {0.25f, 0.6f, 0.95f, 1.0f}},
    {20, 20, {0.72f, 0.52f, 1.0f, 1.0f}},   {200, 4, {0.95f, 0.4f, 0.7f, 1.0f}},
    {50, 10, {0.3f, 0.85f, 0.85f, 1.0f}},  {500, 1, {1.0f, 0.85f, 0.1f, 1.0f}},
};

// Colours chosen so white labels (or kInk ones on the light gold and the wheel) read at 4.5 : 1 or better.
constexpr glm::vec4 kPanelColor{0.08f, 0.1f, 0.18f, 0.92f};
constexpr glm::vec4 kBackdropColor{0.02f, 0.03f, 0.06f, 0.9f};  // under a panel: the home screen only hinted
constexpr glm::vec4 kBarBackColor{0.02f, 0.03f, 0.06f, 1.0f};
constexpr glm::vec4 kBarColor{0.35f, 0.9f, 0.3f, 1.0f};
constexpr glm::vec4 kPlayColor{0.1f, 0.5f, 0.2f, 1.0f};
constexpr glm::vec4 kBuyColor{1.0f, 0.72f, 0.15f, 1.0f};
constexpr glm::vec4 kAdsColor{0.45f, 0.2f, 0.75f, 1.0f};
constexpr glm::vec4 kBadgeColor{0.8f, 0.1f, 0.15f, 1.0f};
constexpr glm::vec4 kButtonColor{0.25f, 0.35f, 0.6f, 1.0f};
constexpr glm::vec4 kInk{0.08f, 0.09f, 0.15f, 1.0f};
constexpr glm::vec4 kWarnColor{0.62f, 0.08f, 0.1f, 0.95f};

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

// One of the screen's drawn icons, fitted into its rectangle.
engine::Image& AddIcon(engine::Transform& parent, const std::string& name, const Place& place, const char* icon) {
  engine::Image& image = ui_build::Fill(Box(parent, name, place), glm::vec4(1.0f));
  image.sprite = icon;
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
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

// A button that calls a method of another component of the screen.
template <typename Target>
void AddButtonFor(engine::RectTransform& rect, const glm::vec4& color, Target& target, void (Target::*handler)()) {
  ui_build::Fill(rect, color);
  engine::Ref<Target> ref(target);
  rect.gameObject().AddComponent<engine::Button>().onClick.AddListener([ref, handler] {
    if (auto* t = ref.Get()) (t->*handler)();
  });
}

// The fourteen models on a pedestal, turned to face the camera, a light and the camera on its rig.
// The home shows one model at a time: each is built the first time it is shown.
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
    models.ListModel.emplace_back(
        &CharacterModels::BuildHidden(engine, showcase.transform(), i, models.matUnlock, CharacterDetail::CloseUp));
  home.ChangeModelController = &models;

  // The camera's poses are relative to the rig, which stands level with the model's chest.
  engine::GameObject& rig = engine.CreateGameObject("CharCameraRig");
  rig.transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
  engine::GameObject& camera = engine.CreateChild(rig.transform(), "CharCamera");
  camera.SetTag("MainCamera");
  camera.transform().SetLocalPosition(HomeController::kHomeCameraPosition);
  camera.transform().SetLocalRotation(engine::QuatFromEuler(HomeController::kHomeCameraAngles));
  camera.AddComponent<engine::Camera>().backgroundColor = {0.55f, 0.75f, 0.95f, 1.0f};
  camera.AddComponent<NarrowScreenView>();
  home.tfCharCamera = &camera.transform();
}

// The level, its experience bar and the next level on one dark plate, so they read over the sky.
void BuildLevelPanel(engine::Transform& layer, HomeController& home) {
  engine::RectTransform& plate = Box(layer, "LevelPlate", {{0.5f, 1.0f}, {0.0f, -245.0f}, {900.0f, 180.0f}});
  ui_build::Fill(plate, kPanelColor).raycastTarget = false;
  engine::Transform& root = plate.transform();
  AddKeyLabel(root, "LEVEL", 44.0f, {{0.5f, 1.0f}, {0.0f, -38.0f}, {400.0f, 56.0f}});
  engine::RectTransform& current = Box(root, "LevelCurrent", {{0.5f, 0.5f}, {-380.0f, -30.0f}, {90, 90}});
  ui_build::Fill(current, kButtonColor);
  home.txtLevelCurrent = &AddText(
      Box(current.transform(), "txtLevelCurrent", {{0.5f, 0.5f}, {0.0f, 0.0f}, {90, 90}}), "1", 48.0f);
  engine::RectTransform& next = Box(root, "LevelNext", {{0.5f, 0.5f}, {380.0f, -30.0f}, {90, 90}});
  ui_build::Fill(next, kButtonColor);
  home.txtLevelNext = &AddText(Box(next.transform(), "txtLevelNext", {{0.5f, 0.5f}, {0.0f, 0.0f}, {90, 90}}), "2", 48.0f);

  engine::RectTransform& frame =
      Box(root, "ProgressFrame",
          {{0.5f, 0.5f}, {0.0f, -30.0f}, {HomeController::kBarWidth, HomeController::kBarHeight}});
  ui_build::Fill(frame, kBarBackColor);
  // Pinned at its left end, so setting the width fills the bar from the left.
  engine::RectTransform& bar =
      Box(frame.transform(), "imgProgressBar",
          {{0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, HomeController::kBarHeight}}, {0.0f, 0.5f});
  home.imgProgressBar = &ui_build::Fill(bar, kBarColor);
}

void BuildGemPanel(engine::Transform& layer, HomeController& home) {
  engine::RectTransform& panel = Box(layer, "GemPanel", {{1.0f, 1.0f}, {-200.0f, -90.0f}, {320.0f, 100.0f}});
  ui_build::Fill(panel, kPanelColor);
  home.goGemIcon =
      &AddIcon(panel.transform(), "goGemIcon", {{0.0f, 0.5f}, {55.0f, 0.0f}, {76.0f, 76.0f}}, IconPictures::kGem)
           .gameObject();
  home.txtGem =
      &AddText(Box(panel.transform(), "txtGem", {{0.0f, 0.5f}, {190.0f, 0.0f}, {210.0f, 90.0f}}), "0", 56.0f);
}

// The main layer; returns the daily spin's button, which the wheel's panel wires.
engine::GameObject& BuildMainLayer(engine::Transform& canvas, HomeController& home) {
  engine::GameObject& layer = Layer(canvas, "goUI");
  home.goUI = &layer;
  engine::Transform& root = layer.transform();
  BuildLevelPanel(root, home);
  BuildGemPanel(root, home);
  engine::RectTransform& setting = Box(root, "BtnSetting", {{0.0f, 1.0f}, {100.0f, -90.0f}, {120.0f, 120.0f}});
  AddButton(setting, kButtonColor, home, &HomeController::OnBtnSettingClick);
  AddIcon(setting.transform(), "Gear", {{0.5f, 0.5f}, {0.0f, 0.0f}, {92.0f, 92.0f}}, IconPictures::kGear);

  engine::RectTransform& select =
      Box(root, "BtnSelectChar", {{0.0f, 0.0f}, {170.0f, 420.0f}, {240.0f, 200.0f}});
  AddButton(select, kButtonColor, home, &HomeController::OnBtnSelectCharClick);
  AddKeyLabel(select.transform(), "CHARACTERS", 34.0f, {{0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 80.0f}});
  engine::RectTransform& badge =
      Box(select.transform(), "CharAdsNotification", {{1.0f, 1.0f}, {-10.0f, -5.0f}, {140.0f, 60.0f}});
  ui_build::Fill(badge, kBadgeColor);
  AddKeyLabel(badge.transform(), "FREE", 30.0f, {{0.5f, 0.5f}, {0.0f, 0.0f}, {140.0f, 60.0f}});
  home.CharAdsNotification = &badge.gameObject();

  engine::RectTransform& spin = Box(root, "BtnSpin", {{1.0f, 0.0f}, {-170.0f, 420.0f}, {240.0f, 200.0f}});
  ui_build::Fill(spin, kBuyColor);
  spin.gameObject().AddComponent<engine::Button>();  // wired to the daily spin below
  AddKeyLabel(spin.transform(), "SPIN", 40.0f, {{0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 80.0f}}).color = kInk;

  // Low on the screen, clear of the character's feet on its pedestal.
  engine::RectTransform& play = Box(root, "BtnTap2Play", {{0.5f, 0.0f}, {0.0f, 130.0f}, {600.0f, 140.0f}});
  AddButton(play, kPlayColor, home, &HomeController::OnBtnTap2PlayClick);
  AddKeyLabel(play.transform(), "TAP TO PLAY", 60.0f, {{0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 140.0f}});
  return spin.gameObject();
}

// The buy button (gem and price; greyed, with the reason under it, while the gems fall short),
// the "selected" mark that takes its place on an owned character, and the video trial above.
void BuildBuyButtons(engine::Transform& root, HomeController& home) {
  engine::RectTransform& cost = Box(root, "BtnCost", {{0.5f, 0.0f}, {0.0f, 380.0f}, {460.0f, 150.0f}});
  home.btnCost = &AddButton(cost, kBuyColor, home, &HomeController::OnBtnCostClick);
  home.goBtnCost = &cost.gameObject();
  home.GrayAllImage = &cost.gameObject().AddComponent<GrayAllImage>();
  AddIcon(cost.transform(), "GemIcon", {{0.0f, 0.5f}, {90.0f, 0.0f}, {84.0f, 84.0f}}, IconPictures::kGem);
  home.txtCost = &AddText(Box(cost.transform(), "txtCost", {{0.5f, 0.5f}, {40.0f, 0.0f}, {260.0f, 120.0f}}),
                          "300", 64.0f);
  home.txtCost->color = kInk;

  engine::RectTransform& short_ = Box(root, "goNotEnoughGems", {{0.5f, 0.0f}, {0.0f, 250.0f}, {520.0f, 76.0f}});
  ui_build::Fill(short_, kWarnColor).raycastTarget = false;
  AddKeyLabel(short_.transform(), "NOT ENOUGH GEMS", 38.0f, {{0.5f, 0.5f}, {0.0f, 0.0f}, {500.0f, 70.0f}});
  home.goNotEnoughGems = &short_.gameObject();
  short_.gameObject().SetActive(false);

  engine::RectTransform& selected = Box(root, "goCharSelected", {{0.5f, 0.0f}, {0.0f, 380.0f}, {460.0f, 120.0f}});
  ui_build::Fill(selected, kPlayColor).raycastTarget = false;
  AddIcon(selected.transform(), "Check", {{0.0f, 0.5f}, {60.0f, 0.0f}, {72.0f, 72.0f}}, IconPictures::kCheck);
  AddKeyLabel(selected.transform(), "SELECTED", 46.0f, {{0.5f, 0.5f}, {40.0f, 0.0f}, {330.0f, 100.0f}});
  home.goCharSelected = &selected.gameObject();

  engine::RectTransform& ads = Box(root, "BtnAdsChar", {{0.5f, 0.0f}, {0.0f, 570.0f}, {460.0f, 130.0f}});
  AddButton(ads, kAdsColor, home, &HomeController::OnBtnTryForFreeClick);
  AddIcon(ads.transform(), "Video", {{0.0f, 0.5f}, {58.0f, 0.0f}, {76.0f, 76.0f}}, IconPictures::kVideo);
  AddKeyLabel(ads.transform(), "TRY FOR FREE", 38.0f, {{0.5f, 0.5f}, {40.0f, 0.0f}, {340.0f, 110.0f}});
  home.BtnAdsChar = &ads.gameObject();
}

void BuildCharacterPanel(engine::Transform& canvas, HomeController& home) {
  engine::GameObject& layer = Layer(canvas, "goUISelectChar");
  home.goUISelectChar = &layer;
  engine::Transform& root = layer.transform();
  // Narrow enough to leave the close button its corner on the narrowest phones.
  engine::RectTransform& title = Box(root, "TitlePlate", {{0.5f, 1.0f}, {0.0f, -100.0f}, {500.0f, 110.0f}});
  ui_build::Fill(title, kPanelColor).raycastTarget = false;
  AddKeyLabel(title.transform(), "CHARACTERS", 56.0f, {{0.5f, 0.5f}, {0.0f, 0.0f}, {480.0f, 100.0f}});
  engine::RectTransform& quit =
      Box(root, "BtnSelectCharQuit", {{0.0f, 1.0f}, {110.0f, -100.0f}, {180.0f, 100.0f}});
  AddButton(quit, kButtonColor, home, &HomeController::OnBtnSelectCharQuitClick);
  AddKeyLabel(quit.transform(), "CLOSE", 36.0f, {{0.5f, 0.5f}, {0.0f, 0.0f}, {180.0f, 100.0f}});

  // The character's name, with a lock while it is not the player's.
  engine::RectTransform& name = Box(root, "NamePlate", {{0.5f, 1.0f}, {0.0f, -235.0f}, {480.0f, 100.0f}});
  ui_build::Fill(name, kPanelColor).raycastTarget = false;
  home.txtCharName =
      &AddText(Box(name.transform(), "txtCharName", {{0.5f, 0.5f}, {30.0f, 0.0f}, {360.0f, 90.0f}}), "", 52.0f);
  home.goCharLocked =
      &AddIcon(name.transform(), "Lock", {{0.0f, 0.5f}, {55.0f, 0.0f}, {76.0f, 76.0f}}, IconPictures::kLock)
           .gameObject();
  home.CharacterNames.clear();
  for (int i = 0; i < CharacterModels::kCount; ++i) home.CharacterNames.push_back(CharacterModels::Name(i));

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

// The settings panel behind the settings button: the language of the labels, each language named
// in itself.
void BuildSettingsPanel(engine::Transform& canvas, HomeController& home) {
  engine::GameObject& layer = Layer(canvas, "goSetting");
  ui_build::Fill(engine::RectTransform::Of(layer), kBackdropColor);
  auto& settings = home.gameObject().AddComponent<LanguageSetting>();
  settings.goPanel = &layer;
  home.goSetting = &layer;
  engine::Transform& root = layer.transform();
  engine::RectTransform& panel = Box(root, "SettingPanel", {{0.5f, 0.5f}, {0.0f, 0.0f}, {760.0f, 800.0f}});
  ui_build::Fill(panel, kPanelColor);
  AddKeyLabel(panel.transform(), "LANGUAGE", 60.0f, {{0.5f, 1.0f}, {0.0f, -90.0f}, {600.0f, 100.0f}});
  struct Choice {
    const char* name;
    const char* text;
    float y;
    void (LanguageSetting::*handler)();
    engine::Ref<engine::GameObject> LanguageSetting::*check;
  };
  const Choice choices[] = {
      {"BtnVietnamese", "TIẾNG VIỆT", 110.0f, &LanguageSetting::OnBtnVietnameseClick, &LanguageSetting::goCheckVn},
      {"BtnEnglish", "ENGLISH", -70.0f, &LanguageSetting::OnBtnEnglishClick, &LanguageSetting::goCheckEn},
  };
  for (const Choice& choice : choices) {
    engine::RectTransform& button = Box(panel.transform(), choice.name, {{0.5f, 0.5f}, {0.0f, choice.y}, {520.0f, 140.0f}});
    AddButtonFor(button, kButtonColor, settings, choice.handler);
    AddText(Box(button.transform(), "Name", {{0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 120.0f}}), choice.text, 52.0f);
    engine::RectTransform& check = Box(button.transform(), "Check", {{1.0f, 0.5f}, {-50.0f, 0.0f}, {64.0f, 64.0f}});
    ui_build::Fill(check, kPlayColor).raycastTarget = false;
    AddIcon(check.transform(), "Tick", {{0.5f, 0.5f}, {0.0f, 0.0f}, {52.0f, 52.0f}}, IconPictures::kCheck);
    settings.*choice.check = &check.gameObject();
  }
  engine::RectTransform& close = Box(panel.transform(), "BtnSettingClose", {{0.5f, 0.0f}, {0.0f, 90.0f}, {300.0f, 110.0f}});
  AddButtonFor(close, kButtonColor, settings, &LanguageSetting::OnBtnCloseClick);
  AddKeyLabel(close.transform(), "CLOSE", 40.0f, {{0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 110.0f}});
  layer.SetActive(false);
}

// The daily wheel: its painted face with each sector's gems turns under a pointer at the top;
// the prize and a close button below it upright, beside it on a screen on its side.
void BuildWheelPanel(engine::Transform& canvas, HomeController& home, engine::GameObject& spinButton) {
  engine::GameObject& layer = Layer(canvas, "goWheelPanel");
  ui_build::Fill(engine::RectTransform::Of(layer), kBackdropColor);
  engine::Transform& root = layer.transform();
  auto& layout = home.gameObject().AddComponent<LandscapeLayout>();
  layout.canvas = canvas.gameObject().GetComponent<engine::Canvas>();
  engine::Text& title = AddKeyLabel(root, "DAILY SPIN", 64.0f, {{0.5f, 0.5f}, {0.0f, 520.0f}, {800.0f, 110.0f}});
  layout.Add(*title.rectTransform(), {{0.5f, 0.5f}, {420.0f, 260.0f}});

  constexpr float kRadius = 300.0f;
  constexpr glm::vec2 kCentre{0.0f, 80.0f}, kCentreOnSide{-330.0f, -10.0f};
  constexpr int n = static_cast<int>(std::size(kWheelSectors));
  // Sector i stops after a turn of 360 / n x (i + 1) degrees, and must then sit under the pointer.
  auto middle = [](int i) { return 90.0f - 360.0f / static_cast<float>(n) * static_cast<float>(i + 1); };
  std::vector<WheelPicture::Wedge> wedges;
  for (int i = 0; i < n; ++i)
    wedges.push_back({middle(i), glm::u8vec4(glm::round(kWheelSectors[i].color * 255.0f))});
  WheelPicture::Register(canvas.gameObject().GetEngine(), wedges);
  engine::RectTransform& circle = Box(root, "Circle", {{0.5f, 0.5f}, kCentre, {2 * kRadius, 2 * kRadius}});
  engine::Image& face = ui_build::Fill(circle, glm::vec4(1.0f));
  face.sprite = WheelPicture::kFace;
  face.raycastTarget = false;
  layout.Add(circle, {{0.5f, 0.5f}, kCentreOnSide});
  auto& wheel = home.gameObject().AddComponent<FortuneWheelManager>();
  wheel.Circle = &circle.gameObject();
  auto& spin = home.gameObject().AddComponent<DailySpin>();
  spin.Wheel = &wheel;
  spin.HomeController = &home;
  spin.goPanel = &layer;
  spin.goBtnSpin = &spinButton;
  int threshold = 0;
  for (int i = 0; i < n; ++i) {
    const WheelSector& sector = kWheelSectors[i];
    threshold += sector.chance;
    wheel.RewardChance.push_back(threshold);
    spin.Prizes.push_back(sector.gems);
    // The gems read outwards from the hub; small boxes, so neighbours stay apart at any stop.
    const float at = glm::radians(middle(i));
    const glm::vec2 centre = 0.66f * kRadius * glm::vec2(std::cos(at), std::sin(at));
    engine::RectTransform& label =
        Box(circle.transform(), "Sector" + std::to_string(i), {{0.5f, 0.5f}, centre, {110.0f, 60.0f}});
    label.gameObject().transform().SetLocalEulerAngles({0.0f, 0.0f, middle(i) - 90.0f});
    AddText(label, std::to_string(sector.gems), 48.0f).color = kInk;
  }
  engine::RectTransform& pointer =
      Box(root, "Pointer", {{0.5f, 0.5f}, kCentre + glm::vec2(0.0f, kRadius + 10.0f), {70.0f, 80.0f}});
  engine::Image& tip = ui_build::Fill(pointer, glm::vec4(1.0f));
  tip.sprite = WheelPicture::kPointer;
  tip.raycastTarget = false;
  layout.Add(pointer, {{0.5f, 0.5f}, kCentreOnSide + glm::vec2(0.0f, kRadius + 10.0f)});
  engine::RectTransform& prize = Box(root, "txtPrize", {{0.5f, 0.5f}, {0.0f, -320.0f}, {500.0f, 110.0f}});
  spin.txtPrize = &AddText(prize, "", 80.0f);
  layout.Add(prize, {{0.5f, 0.5f}, {420.0f, 40.0f}});
  engine::RectTransform& close = Box(root, "BtnWheelClose", {{0.5f, 0.5f}, {0.0f, -480.0f}, {300.0f, 110.0f}});
  AddButtonFor(close, kButtonColor, spin, &DailySpin::OnBtnCloseClick);
  AddKeyLabel(close.transform(), "CLOSE", 40.0f, {{0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 110.0f}});
  layout.Add(close, {{0.5f, 0.5f}, {420.0f, -200.0f}});
  spin.goBtnClose = &close.gameObject();

  engine::Ref<DailySpin> target(spin);
  spinButton.GetComponent<engine::Button>()->onClick.AddListener([target] {
    if (auto* s = target.Get()) s->OnBtnSpinClick();
  });
  layer.SetActive(false);
}

// Wider than tall, the play button moves to the bottom right and the panel's name, price and
// buttons to a column on the right, clear of the character in the middle.
void AdaptToLandscape(engine::Canvas& canvas, HomeController& home) {
  auto& layout = home.gameObject().AddComponent<LandscapeLayout>();
  layout.canvas = &canvas;
  const struct {
    const char* name;
    LandscapeLayout::Spot landscape;
  } moves[] = {{"BtnTap2Play", {{1.0f, 0.0f}, {-360.0f, 130.0f}}},
               {"NamePlate", {{1.0f, 1.0f}, {-560.0f, -235.0f}}},
               {"BtnCost", {{1.0f, 0.0f}, {-560.0f, 380.0f}}},
               {"goNotEnoughGems", {{1.0f, 0.0f}, {-560.0f, 250.0f}}},
               {"goCharSelected", {{1.0f, 0.0f}, {-560.0f, 380.0f}}},
               {"BtnAdsChar", {{1.0f, 0.0f}, {-560.0f, 570.0f}}}};
  const auto rects = canvas.gameObject().GetComponentsInChildren<engine::RectTransform>(true);
  for (const auto& move : moves)
    for (auto* rect : rects)
      if (rect->gameObject().name() == move.name) layout.Add(*rect, move.landscape);
}

}  // namespace

void BuildHomeScene(engine::Engine& engine) {
  IconPictures::Register(engine);
  auto& home = engine.CreateGameObject("HomeController").AddComponent<HomeController>();
  BuildShowcase(engine, home);
  engine::Canvas& canvas = engine::Canvas::Create(engine, "Canvas");
  engine::GameObject& spinButton = BuildMainLayer(canvas.transform(), home);
  BuildCharacterPanel(canvas.transform(), home);
  BuildSettingsPanel(canvas.transform(), home);
  BuildWheelPanel(canvas.transform(), home, spinButton);
  // The maker's other game, on the main layer so it hides with it when the roster opens.
  BuildPromoIcon(home.goUI->transform());
  AdaptToLandscape(canvas, home);
  GameSounds::Register(engine);
  GameSounds::AddMusic(home.gameObject(), GameSounds::kHomeMusic);
  GameSounds::ClickButtonsUnder(canvas.transform());
}
