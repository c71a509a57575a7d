#include "content/RaceSceneUI.h"

#include <string>
#include <tuple>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "content/LocalizedLabel.h"
#include "content/PanelFit.h"
#include "content/RacePictures.h"
#include "content/RingPicture.h"
#include "content/UIBuild.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/race/GameplayController.h"
#include "src/race/LeaderBoardController.h"
#include "src/race/PhaseIndicator.h"
#include "src/race/RaceTeaching.h"
#include "src/race/RacerTags.h"
#include "src/race/RewardGems.h"
#include "src/tools/AutoDespawnAfterSeconds.h"

namespace {

using Handler = void (GameplayController::*)();

// Opaque: the world (and the name tags over it) must not show through a panel.
constexpr glm::vec4 kPanelColor{0.08f, 0.1f, 0.18f, 1.0f};
// Deep enough that the buttons' white words read at 4.5 : 1 at least.
constexpr glm::vec4 kButtonColor{0.04f, 0.38f, 0.12f, 1.0f};
constexpr glm::vec4 kAdsColor{0.42f, 0.16f, 0.72f, 1.0f};
constexpr glm::vec4 kLevelBadgeColor{0.95f, 0.55f, 0.15f, 1.0f};
constexpr glm::vec4 kTrackColor{0.0f, 0.0f, 0.0f, 0.45f};
constexpr glm::vec4 kGemColor{0.3f, 0.85f, 1.0f, 1.0f};
constexpr glm::vec4 kDeclineColor{0.32f, 0.34f, 0.4f, 1.0f};
constexpr glm::vec4 kSoftWhite{0.85f, 0.88f, 0.95f, 1.0f};
constexpr glm::vec4 kYouColor{1.0f, 0.84f, 0.1f, 1.0f};
constexpr glm::vec4 kDarkText{0.1f, 0.05f, 0.0f, 1.0f};  ///< on the gold and orange plates
// Room kept at the top of the screen for the death caption over the continue offer.
constexpr float kCaptionClearance = 360.0f;
constexpr int kNameTags = 5;  ///< the nearest racers tagged at once

using ui_build::Box;

engine::Text& AddText(engine::RectTransform& rect, const std::string& text, float fontSize) {
  auto& label = rect.gameObject().AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.alignment = engine::TextAnchor::MiddleCenter;
  label.raycastTarget = false;
  return label;
}

engine::GameObject& AddButton(engine::Transform& parent, const std::string& name, const std::string& key,
                              glm::vec2 position, const glm::vec4& color, GameplayController& race, Handler handler) {
  engine::RectTransform& rect = Box(parent, name, {0.5f, 0.5f}, position, {360.0f, 120.0f});
  ui_build::Fill(rect, color);
  auto& button = rect.gameObject().AddComponent<engine::Button>();
  engine::Ref<GameplayController> target(race);
  button.onClick.AddListener([target, handler] {
    if (auto* controller = target.Get()) (controller->*handler)();
  });
  auto& label = AddText(Box(rect.transform(), name + "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, {340.0f, 110.0f}), key, 48.0f);
  label.fontStyle = engine::FontStyle::Bold;
  LocalizeLabel(label, key);
  return rect.gameObject();
}

// An end panel, centred and scaled to fit what the screen leaves it (a landscape screen is
// shorter than the panel).
engine::GameObject& Panel(engine::Transform& canvas, const std::string& name, const std::string& titleKey,
                          float clearTop = 20.0f) {
  engine::RectTransform& rect = Box(canvas, name, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 1100.0f});
  ui_build::Fill(rect, kPanelColor);
  LocalizeLabel(
      AddText(Box(rect.transform(), name + "Title", {0.5f, 1.0f}, {0.0f, -100.0f}, {480.0f, 120.0f}), titleKey, 72.0f),
      titleKey);
  auto& fit = rect.gameObject().AddComponent<PanelFit>();
  fit.canvas = canvas.gameObject().GetComponent<engine::Canvas>();
  fit.clearTop = clearTop;
  rect.gameObject().SetActive(false);
  return rect.gameObject();
}

void BuildBoard(engine::Transform& canvas, GameplayController& race) {
  // The race slides the board between x = 61 (shown) and x = 550 (gone). Measured from a point
  // 490 units in from the canvas's right edge, that is the top right corner (clear of the doll
  // on the narrowest screens) and past the right edge, whatever the screen's width.
  engine::RectTransform& area =
      Box(canvas, "LeaderBoardArea", {1.0f, 1.0f}, {-490.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 1.0f});
  // A margin round the rows, so the names read against the board alone.
  engine::RectTransform& rect =
      Box(area.transform(), "LeaderBoard", {0.0f, 1.0f}, {550.0f, -381.0f}, {400.0f, 340.0f}, {0.0f, 1.0f});
  ui_build::Fill(rect, {0.03f, 0.04f, 0.08f, 1.0f}).raycastTarget = false;
  auto& board = rect.gameObject().AddComponent<LeaderBoardController>();
  for (int row = 0; row < LeaderBoardController::kRows; ++row) {
    const float y = 120.0f - 60.0f * static_cast<float>(row);
    board.txtRank[static_cast<size_t>(row)] =
        &AddText(Box(rect.transform(), "Rank" + std::to_string(row + 1), {0.5f, 0.5f}, {25.0f, y}, {330.0f, 56.0f}),
                 "", 42.0f);
    engine::RectTransform& marker =
        Box(rect.transform(), "ShowPlayer" + std::to_string(row + 1), {0.5f, 0.5f}, {-175.0f, y}, {26.0f, 26.0f});
    ui_build::Fill(marker, {1.0f, 0.85f, 0.1f, 1.0f});
    marker.gameObject().SetActive(false);
    board.showPlayer[static_cast<size_t>(row)] = &marker.gameObject();
  }
  race.LeaderBoardController = &board;
  rect.gameObject().SetActive(false);  // until it slides in at the start
}

// The play sign at the left of a button that plays a video; the button's word moves over for it.
void AddVideoSign(engine::GameObject& button) {
  engine::Transform& tf = button.transform();
  engine::RectTransform& sign = Box(tf, button.name() + "Video", {0.5f, 0.5f}, {-125.0f, 0.0f}, {84.0f, 84.0f});
  auto& picture = ui_build::Fill(sign, glm::vec4(1.0f));
  picture.sprite = RacePictures::kVideo;
  picture.raycastTarget = false;
  engine::RectTransform& label = engine::RectTransform::Of(tf.GetChild(0)->gameObject());
  label.SetAnchoredPosition({45.0f, 0.0f});
  label.SetSizeDelta({250.0f, 110.0f});
}

void BuildContinue(engine::Transform& canvas, GameplayController& race) {
  engine::GameObject& panel = Panel(canvas, "Continue", "CONTINUE?", kCaptionClearance);
  engine::Transform& tf = panel.transform();
  // The ring empties clockwise from the top as the seconds to decide run out.
  engine::RectTransform& track = Box(tf, "WaitTrack", {0.5f, 0.5f}, {0.0f, 120.0f}, {300.0f, 300.0f});
  ui_build::Fill(track, {1.0f, 1.0f, 1.0f, 0.15f}).sprite = RingPicture::kName;
  engine::RectTransform& ring = Box(tf, "imgWaitContinue", {0.5f, 0.5f}, {0.0f, 120.0f}, {300.0f, 300.0f});
  auto& fill = ui_build::Fill(ring, {1.0f, 0.8f, 0.2f, 1.0f});
  fill.sprite = RingPicture::kName;
  fill.type = engine::ImageType::Filled;
  fill.fillMethod = engine::FillMethod::Radial360;
  fill.fillOrigin = engine::kOrigin360Top;
  race.imgWaitContinue = &fill;
  race.txtWaitContinue = &AddText(Box(tf, "txtWaitContinue", {0.5f, 0.5f}, {0.0f, 120.0f}, {300.0f, 300.0f}), "5", 120.0f);
  AddVideoSign(
      AddButton(tf, "Continue", "CONTINUE", {0.0f, -300.0f}, kAdsColor, race, &GameplayController::OnBtnContinueClick));
  AddButton(tf, "NoThanks", "NO THANKS", {0.0f, -450.0f}, kDeclineColor, race, &GameplayController::OnBtnNoThanksClick);
  race.Continue = &panel;
}

// The player's gems at the win panel's top right, and the gems that fly to it from the reward.
void BuildGemCounter(engine::Transform& panel, engine::RectTransform& rewardGem, GameplayController& race) {
  engine::RectTransform& plate = Box(panel, "GemCounter", {0.5f, 0.5f}, {340.0f, 470.0f}, {190.0f, 76.0f});
  ui_build::Fill(plate, {0.0f, 0.0f, 0.0f, 1.0f}).raycastTarget = false;
  engine::RectTransform& icon = Box(plate.transform(), "GemCounterIcon", {0.0f, 0.5f}, {34.0f, 0.0f}, {36.0f, 36.0f});
  icon.transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
  ui_build::Fill(icon, kGemColor).raycastTarget = false;
  auto& balance =
      AddText(Box(plate.transform(), "txtGemBalance", {1.0f, 0.5f}, {-8.0f, 0.0f}, {120.0f, 70.0f}, {1.0f, 0.5f}), "0", 44.0f);
  balance.alignment = engine::TextAnchor::MiddleRight;
  balance.fontStyle = engine::FontStyle::Bold;
  auto& effect = panel.gameObject().AddComponent<RewardGems>();
  effect.txtReward = race.txtGemWin;
  effect.txtBalance = &balance;
  effect.from = &rewardGem;
  effect.to = &icon;
  for (int i = 0; i < 6; ++i) {
    engine::RectTransform& flying = Box(panel, "FlyingGem" + std::to_string(i + 1), {0.5f, 0.5f},
                                        rewardGem.anchoredPosition(), {44.0f, 44.0f});
    flying.transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    ui_build::Fill(flying, kGemColor).raycastTarget = false;
    flying.gameObject().SetActive(false);
    effect.gems.emplace_back(&flying);
  }
  race.WinGems = &effect;
}

void BuildWin(engine::Transform& canvas, GameplayController& race) {
  engine::GameObject& panel = Panel(canvas, "Win", "WIN");
  engine::Transform& tf = panel.transform();
  for (auto [name, x, ref] : {std::tuple{"txtCurrentLv", -340.0f, &race.txtCurrentLv},
                              std::tuple{"txtNextLv", 340.0f, &race.txtNextLv}}) {
    engine::RectTransform& badge = Box(tf, std::string(name) + "Badge", {0.5f, 0.5f}, {x, 250.0f}, {110.0f, 110.0f});
    ui_build::Fill(badge, kLevelBadgeColor);
    *ref = &AddText(Box(badge.transform(), name, {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 110.0f}), "1", 56.0f);
    (*ref)->color = kDarkText;
    (*ref)->fontStyle = engine::FontStyle::Bold;
  }
  // The experience bar grows from the left end of its track: 540 units when full.
  engine::RectTransform& track = Box(tf, "ProgressTrack", {0.5f, 0.5f}, {0.0f, 250.0f}, {540.0f, 61.0f});
  ui_build::Fill(track, kTrackColor);
  engine::RectTransform& bar =
      Box(track.transform(), "imgProgressLv", {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 61.0f}, {0.0f, 0.5f});
  race.imgProgressLv = &ui_build::Fill(bar, {0.35f, 0.9f, 0.3f, 1.0f});
  race.txtGemWin = &AddText(Box(tf, "txtGemWin", {0.5f, 0.5f}, {40.0f, 60.0f}, {400.0f, 120.0f}), "0", 96.0f);
  engine::RectTransform& gem = Box(tf, "GemIcon", {0.5f, 0.5f}, {-150.0f, 60.0f}, {70.0f, 70.0f});
  gem.transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
  ui_build::Fill(gem, kGemColor);
  engine::RectTransform& levelUp = Box(tf, "LevelUp", {0.5f, 0.5f}, {0.0f, 345.0f}, {520.0f, 72.0f});
  ui_build::Fill(levelUp, kLevelBadgeColor).raycastTarget = false;
  auto& levelUpLabel =
      AddText(Box(levelUp.transform(), "LevelUpLabel", {0.5f, 0.5f}, {0.0f, 0.0f}, {500.0f, 66.0f}), "LEVEL UP", 52.0f);
  levelUpLabel.color = kDarkText;
  levelUpLabel.fontStyle = engine::FontStyle::Bold;
  LocalizeLabel(levelUpLabel, "LEVEL UP");
  levelUp.gameObject().SetActive(false);
  race.LevelUp = &levelUp.gameObject();
  AddButton(tf, "Collect", "COLLECT", {0.0f, -220.0f}, kButtonColor, race, &GameplayController::OnBtnCollectClick);
  AddButton(tf, "x2", "X2", {0.0f, -380.0f}, kAdsColor, race, &GameplayController::OnBtnx2Click);
  BuildGemCounter(tf, gem, race);
  race.Win = &panel;
}

void BuildGameover(engine::Transform& canvas, GameplayController& race) {
  engine::GameObject& panel = Panel(canvas, "Gameover", "LOSE");
  // How far the player got: the distance run and the place, each under its word.
  const struct {
    const char* key;
    float y;
    engine::Ref<engine::Text>* slot;
  } kHowFar[] = {{"DISTANCE", 310.0f, &race.txtLoseDistance}, {"PLACE", 100.0f, &race.txtLosePlace}};
  for (const auto& line : kHowFar) {
    auto& word = AddText(Box(panel.transform(), std::string(line.key) + "Word", {0.5f, 0.5f}, {0.0f, line.y},
                             {700.0f, 70.0f}),
                         line.key, 52.0f);
    word.color = kSoftWhite;
    LocalizeLabel(word, line.key);
    auto& value = AddText(Box(panel.transform(), std::string(line.key) + "Value", {0.5f, 0.5f}, {0.0f, line.y - 95.0f},
                              {700.0f, 100.0f}),
                          "", 84.0f);
    value.fontStyle = engine::FontStyle::Bold;
    *line.slot = &value;
  }
  AddButton(panel.transform(), "Replay", "REPLAY", {0.0f, -150.0f}, kButtonColor, race, &GameplayController::OnResetGame);
  AddButton(panel.transform(), "Home", "HOME", {0.0f, -310.0f}, kAdsColor, race, &GameplayController::onBtnMenuClick);
  race.Gameover = &panel;
}

void BuildRanking(engine::Transform& canvas, GameplayController& race) {
  engine::GameObject& panel = Panel(canvas, "Ranking", "RANKING");
  engine::Transform& tf = panel.transform();
  engine::Ref<engine::Text>* rows[] = {&race.txtRank1, &race.txtRank2, &race.txtRank3};
  // Gold, silver and bronze, each medal with its place number, at the left of its row.
  constexpr glm::vec4 kMedals[] = {{1.0f, 0.78f, 0.1f, 1.0f}, {0.78f, 0.8f, 0.84f, 1.0f}, {0.85f, 0.52f, 0.25f, 1.0f}};
  for (int i = 0; i < 3; ++i) {
    const float y = 250.0f - 130.0f * static_cast<float>(i);
    const std::string place = std::to_string(i + 1);
    engine::RectTransform& medal = Box(tf, "Medal" + place, {0.5f, 0.5f}, {-300.0f, y}, {100.0f, 100.0f});
    auto& disc = ui_build::Fill(medal, kMedals[i]);
    disc.sprite = RacePictures::kDisc;
    disc.raycastTarget = false;
    auto& number = AddText(Box(medal.transform(), "MedalNumber" + place, {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f}),
                           place, 56.0f);
    number.color = {0.08f, 0.06f, 0.02f, 1.0f};
    number.fontStyle = engine::FontStyle::Bold;
    *rows[i] = &AddText(Box(tf, "txtRank" + place, {0.5f, 0.5f}, {60.0f, y}, {560.0f, 110.0f}), "", 64.0f);
  }
  AddButton(tf, "Next", "NEXT", {0.0f, -330.0f}, kButtonColor, race, &GameplayController::OnRankingClick);
  race.Ranking = &panel;
}

// The banners that flash "green light" and "red light" as the doll turns; each hides itself a
// second after it shows.
void BuildAlerts(engine::Transform& canvas, GameplayController& race) {
  struct Alert {
    const char* name;
    const char* key;
    glm::vec4 color;
    engine::Ref<engine::GameObject>* slot;
  };
  for (const Alert& alert : {Alert{"AlertGreen", "GREEN LIGHT", {0.02f, 0.4f, 0.12f, 0.95f}, &race.AlertGreen},
                             Alert{"AlertRed", "RED LIGHT", {0.62f, 0.03f, 0.05f, 0.95f}, &race.AlertRed}}) {
    // Across the course under the doll and the board, above the racers: the doll's turn itself
    // stays in sight while the banner flashes.
    engine::RectTransform& banner = Box(canvas, alert.name, {0.5f, 0.58f}, {0.0f, 0.0f}, {680.0f, 150.0f});
    ui_build::Fill(banner, alert.color).raycastTarget = false;
    LocalizeLabel(AddText(Box(banner.transform(), std::string(alert.name) + "Label", {0.5f, 0.5f}, {0.0f, 0.0f},
                              {640.0f, 130.0f}),
                          alert.key, 84.0f),
                  alert.key);
    banner.gameObject().AddComponent<Oxwelle::Tools::AutoDespawnAfterSeconds>().delay = 1.0f;
    banner.gameObject().SetActive(false);
    *alert.slot = &banner.gameObject();
  }
}

// The phase sign at the top left, clear of the doll in the middle and the board at the right: a
// dark plate (white on it reads at well over 4.5 : 1) with the picture above the word.
engine::GameObject& PhaseSign(engine::Transform& canvas, const char* name, const char* picture, const char* key,
                              const glm::vec4& plate) {
  engine::RectTransform& rect = Box(canvas, name, {0.0f, 1.0f}, {30.0f, -40.0f}, {290.0f, 300.0f}, {0.0f, 1.0f});
  ui_build::Fill(rect, plate).raycastTarget = false;
  engine::RectTransform& icon =
      Box(rect.transform(), std::string(name) + "Picture", {0.5f, 1.0f}, {0.0f, -15.0f}, {190.0f, 190.0f}, {0.5f, 1.0f});
  auto& image = ui_build::Fill(icon, glm::vec4(1.0f));
  image.sprite = picture;
  image.raycastTarget = false;
  auto& label = AddText(Box(rect.transform(), std::string(name) + "Label", {0.5f, 0.0f}, {0.0f, 15.0f},
                            {270.0f, 80.0f}, {0.5f, 0.0f}),
                        key, 60.0f);
  label.fontStyle = engine::FontStyle::Bold;
  LocalizeLabel(label, key);
  rect.gameObject().SetActive(false);
  return rect.gameObject();
}

void BuildPhaseIndicator(engine::Transform& canvas) {
  engine::GameObject& object = canvas.gameObject().GetEngine().CreateChild(canvas, "PhaseIndicator");
  auto& indicator = object.AddComponent<PhaseIndicator>();
  indicator.runSign = &PhaseSign(canvas, "RunSign", RacePictures::kRunner, "RUN", {0.02f, 0.36f, 0.13f, 0.92f});
  indicator.freezeSign = &PhaseSign(canvas, "FreezeSign", RacePictures::kHand, "FREEZE", {0.55f, 0.03f, 0.05f, 0.92f});
  // Bars along the four edges of the screen: left, right, bottom, top.
  constexpr float kEdge = 36.0f;
  const struct {
    glm::vec2 anchorMin, anchorMax, pivot, size;
  } kEdges[] = {{{0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {kEdge, 0.0f}},
                {{1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {kEdge, 0.0f}},
                {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, kEdge}},
                {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, kEdge}}};
  int i = 0;
  for (const auto& edge : kEdges) {
    engine::RectTransform& rect = Box(object.transform(), "RedEdge" + std::to_string(i++), edge.anchorMin, {0.0f, 0.0f},
                                      edge.size, edge.pivot);
    rect.SetAnchorMax(edge.anchorMax);
    auto& bar = ui_build::Fill(rect, {0.95f, 0.1f, 0.1f, 0.0f});
    bar.raycastTarget = false;
    indicator.edges.emplace_back(&bar);
  }
}

// A line of the first race's lesson on a dark plate, at the bottom of the screen below the racer.
engine::GameObject& Hint(engine::Transform& canvas, const std::string& name, const std::string& key) {
  engine::RectTransform& rect = Box(canvas, name, {0.5f, 0.0f}, {0.0f, 150.0f}, {900.0f, 150.0f});
  ui_build::Fill(rect, {0.0f, 0.0f, 0.0f, 0.78f}).raycastTarget = false;
  auto& label = AddText(Box(rect.transform(), name + "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 130.0f}), key, 68.0f);
  label.fontStyle = engine::FontStyle::Bold;
  LocalizeLabel(label, key);
  rect.gameObject().SetActive(false);
  return rect.gameObject();
}

void BuildTeaching(engine::Transform& canvas) {
  engine::GameObject& object = canvas.gameObject().GetEngine().CreateChild(canvas, "RaceTeaching");
  auto& teaching = object.AddComponent<RaceTeaching>();
  teaching.holdHint = &Hint(canvas, "HoldToRun", "HOLD TO RUN");
  teaching.releaseHint = &Hint(canvas, "LetGoToFreeze", "LET GO TO FREEZE");
}

// The caption over the player's death, high on the screen, clear of the continue offer below.
void BuildEliminated(engine::Transform& canvas, GameplayController& race) {
  engine::RectTransform& band = Box(canvas, "Eliminated", {0.5f, 1.0f}, {0.0f, -260.0f}, {900.0f, 170.0f});
  ui_build::Fill(band, {0.45f, 0.02f, 0.04f, 1.0f}).raycastTarget = false;
  auto& label = AddText(Box(band.transform(), "EliminatedLabel", {0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 150.0f}),
                        "ELIMINATED", 96.0f);
  label.fontStyle = engine::FontStyle::Bold;
  LocalizeLabel(label, "ELIMINATED");
  band.gameObject().SetActive(false);
  race.Eliminated = &band.gameObject();
}

// The labels over the racers, first on the canvas so that everything else draws over them.
void BuildRacerTags(engine::Transform& canvas) {
  engine::RectTransform& area = Box(canvas, "RacerTags", {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  area.SetAnchorMax({1.0f, 1.0f});
  auto& tags = area.gameObject().AddComponent<RacerTags>();
  tags.canvas = canvas.gameObject().GetComponent<engine::Canvas>();
  for (int i = 0; i < kNameTags; ++i) {
    const std::string name = "RacerTag" + std::to_string(i + 1);
    engine::RectTransform& plate = Box(area.transform(), name, {0.0f, 0.0f}, {0.0f, 0.0f}, {330.0f, 70.0f}, {0.5f, 0.0f});
    ui_build::Fill(plate, {0.0f, 0.0f, 0.0f, 0.92f}).raycastTarget = false;
    engine::RectTransform& flag = Box(plate.transform(), name + "Flag", {0.0f, 0.5f}, {10.0f, 0.0f}, {54.0f, 36.0f}, {0.0f, 0.5f});
    auto& picture = ui_build::Fill(flag, glm::vec4(1.0f));
    picture.raycastTarget = false;
    // The name keeps a flag's width of plate from the flag, so the flag's stripes are not read
    // as the ground behind the letters.
    auto& label = AddText(Box(plate.transform(), name + "Name", {0.0f, 0.5f}, {82.0f, 0.0f}, {244.0f, 54.0f}, {0.0f, 0.5f}),
                          "", 38.0f);
    label.alignment = engine::TextAnchor::MiddleLeft;
    label.fontStyle = engine::FontStyle::Bold;
    plate.gameObject().SetActive(false);
    tags.tags.push_back({&plate, &label, &picture});
  }
  // The player's marker: a yellow plate with a point under it, dark text on it.
  engine::RectTransform& marker = Box(area.transform(), "YouMarker", {0.0f, 0.0f}, {0.0f, 0.0f}, {150.0f, 74.0f}, {0.5f, 0.0f});
  engine::RectTransform& point = Box(marker.transform(), "YouPoint", {0.5f, 0.0f}, {0.0f, 4.0f}, {36.0f, 36.0f});
  point.transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
  ui_build::Fill(point, kYouColor).raycastTarget = false;
  engine::RectTransform& plate = Box(marker.transform(), "YouPlate", {0.5f, 0.5f}, {0.0f, 6.0f}, {150.0f, 62.0f});
  ui_build::Fill(plate, kYouColor).raycastTarget = false;
  auto& you = AddText(Box(plate.transform(), "YouLabel", {0.5f, 0.5f}, {0.0f, 0.0f}, {140.0f, 58.0f}), "YOU", 46.0f);
  you.color = {0.05f, 0.05f, 0.05f, 1.0f};
  you.fontStyle = engine::FontStyle::Bold;
  LocalizeLabel(you, "YOU");
  marker.gameObject().SetActive(false);
  tags.youMarker = &marker;
  // The player's place, under the phase sign.
  engine::RectTransform& box = Box(canvas, "PlaceBox", {0.0f, 1.0f}, {30.0f, -360.0f}, {290.0f, 100.0f}, {0.0f, 1.0f});
  ui_build::Fill(box, {0.05f, 0.05f, 0.1f, 0.85f}).raycastTarget = false;
  auto& place = AddText(Box(box.transform(), "txtPlace", {0.5f, 0.5f}, {0.0f, 0.0f}, {270.0f, 90.0f}), "", 64.0f);
  place.fontStyle = engine::FontStyle::Bold;
  box.gameObject().SetActive(false);
  tags.placeBox = &box.gameObject();
  tags.placeLabel = &place;
}

// The name tags give way to the screen's own signs.
void KeepTagsOffTheSigns(engine::Transform& canvas) {
  auto* tags = canvas.gameObject().GetComponentInChildren<RacerTags>(true);
  if (!tags) return;
  const char* signs[] = {"RunSign", "FreezeSign", "PlaceBox", "AlertGreen", "AlertRed", "LeaderBoard",
                         "HoldToRun", "LetGoToFreeze", "Eliminated"};
  for (auto* rect : canvas.gameObject().GetComponentsInChildren<engine::RectTransform>(true))
    for (const char* sign : signs)
      if (rect->gameObject().name() == sign) tags->keepClear.emplace_back(rect);
  // Nor does a name tag ever hide the doll.
  if (engine::GameObject* doll = canvas.gameObject().GetEngine().Find("DollFigure"))
    for (auto* part : doll->GetComponentsInChildren<engine::MeshRenderer>(true))
      if (part->mesh) tags->keepClearFigures.push_back({&part->transform(), part->mesh->Bounds()});
}

}  // namespace

void BuildRaceUI(engine::Engine& engine, GameplayController& race) {
  RingPicture::Register(engine);
  RacePictures::Register(engine);
  engine::Transform& canvas = engine::Canvas::Create(engine, "Canvas").transform();
  BuildRacerTags(canvas);
  BuildBoard(canvas, race);
  BuildAlerts(canvas, race);
  BuildPhaseIndicator(canvas);
  BuildTeaching(canvas);
  BuildEliminated(canvas, race);
  BuildContinue(canvas, race);
  BuildWin(canvas, race);
  BuildGameover(canvas, race);
  BuildRanking(canvas, race);
  KeepTagsOffTheSigns(canvas);
}
