/*
 * Lays out the race's labels on the canvas once a frame. LateUpdate empties taken_, finds the
 * camera and lets the marker, the signs and the figures claim rectangles before PlaceTags fits
 * name tags into what is left. That order matters, because a tag is tested only against rectangles
 * already in taken_. OnCanvas turns a racer's position into canvas units, and KeepInside moves the
 * label in from the edges before its rectangle is claimed. Without a camera nothing projects, so
 * the marker and tags are hidden.
 */
#include "src/race/RacerTags.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/race/GameplayController.h"
#include "src/racers/AdvancedWalkerController.h"

namespace {

void Show(engine::GameObject* object, bool visible) {
  if (object && object->activeSelf() != visible) object->SetActive(visible);
}

// Strict comparisons let labels touch: {0, 0, 10, 5} and {10, 0, 20, 5} do not overlap.
bool Overlaps(const glm::vec4& a, const glm::vec4& b) {
  return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}

// A size of 40 by 20 at (100, 50) gives {80, 50, 120, 70}.
glm::vec4 RectAt(glm::vec2 bottomCentre, glm::vec2 size) {
  return {bottomCentre.x - size.x * 0.5f, bottomCentre.y, bottomCentre.x + size.x * 0.5f, bottomCentre.y + size.y};
}

bool Alive(const AdvancedWalkerController& w) { return w.currentControllerState != ControllerState::Death; }

}  // namespace

std::string RacerTags::PlaceText(int place, int racers) {
  return std::to_string(place) + " / " + std::to_string(racers);
}

// Writes the point only when it returns true, so callers must test the result first. A viewport
// point of (0.5, 0.75) on a 1920 by 1080 canvas becomes (960, 810). The size check has to precede
// the division for the aspect ratio.
bool RacerTags::OnCanvas(const AdvancedWalkerController& racer, glm::vec2& at) const {
  const engine::Camera* camera = camera_;
  const engine::Canvas* screen = canvas.Get();
  if (!camera || !screen) return false;
  const glm::vec2 size = screen->size();
  if (size.x <= 0.0f || size.y <= 0.0f) return false;
  const glm::vec3 head = racer.transform().position() + glm::vec3(0.0f, headHeight, 0.0f);
  const glm::vec3 viewport = camera->WorldToViewportPoint(head, size.x / size.y);
  if (viewport.z <= camera->nearClipPlane) return false;
  if (viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f) return false;
  at = glm::vec2(viewport) * size;
  return true;
}

// On a canvas 1000 wide, a label 200 wide with margin 12 keeps x within 112 to 888, so 950 becomes
// 888. The std::max covers a label too big for the canvas: std::clamp needs an upper bound no
// lower than its lower one, and the label then sits at the lower bound.
glm::vec2 RacerTags::KeepInside(glm::vec2 at, glm::vec2 size) const {
  const glm::vec2 screen = canvas ? canvas->size() : glm::vec2(0.0f);
  const float half = size.x * 0.5f;
  at.x = std::clamp(at.x, half + margin, std::max(half + margin, screen.x - half - margin));
  at.y = std::clamp(at.y, margin, std::max(margin, screen.y - size.y - margin));
  return at;
}

void RacerTags::PlaceMarker(const AdvancedWalkerController* player) {
  engine::RectTransform* marker = youMarker.Get();
  if (!marker) return;
  glm::vec2 at;
  const bool shown = player && Alive(*player) && OnCanvas(*player, at);
  Show(&marker->gameObject(), shown);
  if (!shown) return;
  at = KeepInside(at, marker->sizeDelta());
  marker->SetAnchoredPosition(at);
  taken_.push_back(RectAt(at, marker->sizeDelta()));
}

void RacerTags::PlaceTags(GameplayController& race, const AdvancedWalkerController* player) {
  // The computer racers nearest the player first; the player's own label is the marker.
  const glm::vec3 from = player ? player->transform().position() : glm::vec3(0.0f);
  std::vector<std::pair<float, AdvancedWalkerController*>> nearest;
  for (auto& ref : race.listAWC) {
    AdvancedWalkerController* w = ref.Get();
    if (!w || !w->IsNPC || !Alive(*w) || w->IsFinish) continue;
    const float distance = glm::length(w->transform().position() - from);
    if (distance <= maxDistance) nearest.emplace_back(distance, w);
  }
  // Nearest first gives close racers first claim on the space; the stable sort keeps equal
  // distances in listAWC order.
  std::stable_sort(nearest.begin(), nearest.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Advances only when a tag is placed, so a skipped racer costs no slot: with three tags and only
  // the second-nearest racer blocked, the first, third and fourth get them.
  size_t used = 0;
  for (const auto& candidate : nearest) {
    if (used == tags.size()) break;
    Tag& tag = tags[used];
    engine::RectTransform* plate = tag.plate.Get();
    glm::vec2 at;
    if (!plate || !OnCanvas(*candidate.second, at)) continue;
    at = KeepInside(at, plate->sizeDelta());
    const glm::vec4 rect = RectAt(at, plate->sizeDelta());
    // A label that would lie over another is left out, so the nearer one stays whole.
    if (std::any_of(taken_.begin(), taken_.end(), [&rect](const glm::vec4& t) { return Overlaps(rect, t); }))
      continue;
    taken_.push_back(rect);
    plate->SetAnchoredPosition(at);
    if (auto* name = tag.name.Get()) name->text = candidate.second->NameID;
    if (auto* flag = tag.flag.Get()) {
      // The flag picture is read from the first child of the racer's world tag, although
      // LateUpdate keeps that tag hidden; without a picture the flag is switched off.
      const engine::Transform* world = candidate.second->NameTag();
      const auto* picture = world && world->childCount() > 0
                                ? world->GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>()
                                : nullptr;
      flag->sprite = picture ? picture->sprite : std::string();
      flag->gameObject().SetActive(picture && !picture->sprite.empty());
    }
    Show(&plate->gameObject(), true);
    ++used;
  }
  // Tags left over from a fuller frame would otherwise stay on the screen.
  for (size_t i = used; i < tags.size(); ++i)
    if (auto* plate = tags[i].plate.Get()) Show(&plate->gameObject(), false);
}

// A place of 0 or less hides the box. LateUpdate passes true only while playing, so unlike the
// tags the place is not shown in wait2Play.
void RacerTags::ShowPlace(const GameplayController& race, bool racing) {
  const int place = race.PlayerPlace();
  Show(placeBox.Get(), racing && place > 0);
  if (auto* label = placeLabel.Get(); label && racing && place > 0)
    label->text = PlaceText(place, static_cast<int>(race.listAWC.size()));
}

void RacerTags::TakeSigns() {
  for (auto& ref : keepClear) {
    const engine::RectTransform* sign = ref.Get();
    if (!sign || !sign->gameObject().activeInHierarchy()) continue;
    // Starting from an inside-out box lets the first corner set both ends.
    glm::vec2 low(1e9f), high(-1e9f);
    for (const glm::vec3& corner : sign->GetWorldCorners()) {
      low = glm::min(low, glm::vec2(corner));
      high = glm::max(high, glm::vec2(corner));
    }
    taken_.emplace_back(low.x, low.y, high.x, high.y);
  }
}

void RacerTags::TakeFigures() {
  const engine::Canvas* screen = canvas.Get();
  if (!camera_ || !screen || screen->size().x <= 0.0f || screen->size().y <= 0.0f) return;
  const glm::vec2 size = screen->size();
  for (const Figure& figure : keepClearFigures) {
    const engine::Transform* at = figure.at.Get();
    if (!at || !at->gameObject().activeInHierarchy()) continue;
    glm::vec2 low(1e9f), high(-1e9f);
    // Where the figure stands, found once for its eight corners.
    const glm::mat4 toWorld = at->localToWorldMatrix();
    // The bits of corner pick min or max per axis: corner 5, binary 101, is max x, min y, max z.
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 local{corner & 1 ? figure.bounds.max.x : figure.bounds.min.x,
                            corner & 2 ? figure.bounds.max.y : figure.bounds.min.y,
                            corner & 4 ? figure.bounds.max.z : figure.bounds.min.z};
      const glm::vec3 viewport =
          camera_->WorldToViewportPoint(glm::vec3(toWorld * glm::vec4(local, 1.0f)), size.x / size.y);
      // A corner behind the near plane has no usable screen point. With all eight skipped, low
      // stays above high and no rectangle is claimed.
      if (viewport.z <= camera_->nearClipPlane) continue;
      low = glm::min(low, glm::vec2(viewport) * size);
      high = glm::max(high, glm::vec2(viewport) * size);
    }
    if (low.x <= high.x) taken_.emplace_back(low.x, low.y, high.x, high.y);
  }
}

void RacerTags::LateUpdate() {
  GameplayController* race = GameplayController::Instance();
  taken_.clear();
  // Looked up once a frame: finding the main camera walks every component of the scene.
  camera_ = engine::Camera::main(GetEngine());
  const bool racing = race && (race->GameStatus == GAME_STATUS::wait2Play || race->GameStatus == GAME_STATUS::playing);
  const AdvancedWalkerController* player = nullptr;
  if (race)
    for (auto& ref : race->listAWC) {
      AdvancedWalkerController* w = ref.Get();
      if (!w) continue;
      if (!w->IsNPC) player = w;
      // The labels here stand in for the racers' own tags in the world.
      if (engine::Transform* world = w->NameTag(); world && w->IsNPC) Show(&world->gameObject(), false);
    }
  PlaceMarker(racing ? player : nullptr);
  TakeSigns();
  TakeFigures();
  if (racing) {
    PlaceTags(*race, player);
  } else {
    for (auto& tag : tags)
      if (auto* plate = tag.plate.Get()) Show(&plate->gameObject(), false);
  }
  if (race) ShowPlace(*race, race->GameStatus == GAME_STATUS::playing);
}
