/*
 * Measures a smoothed frame time in Update and writes it to a label in LateUpdate. ReadoutFor
 * works purely in screen pixels; LateUpdate turns its sizes into canvas units. The overlay is made
 * on the first LateUpdate, so the methods that show, hide or destroy it must cope with it not
 * existing yet.
 */
#include "src/home/FPSDisplay.h"

#include <charconv>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

// A number with a fixed count of decimals, halves away from zero.
std::string Fixed(double value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "\u221E" : "-\u221E";
  // Rounds before formatting because fixed formatting alone takes an exact half to the even digit:
  // 2.5 with no decimals becomes 3 here, not 2.
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(value * scale) / scale;
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}

}  // namespace

// The average starts at 0, so it needs some frames to settle: with steady 20 ms frames it reads 2,
// then 3.8, then 5.42 ms.
void FPSDisplay::Update() { deltaTime += (static_cast<float>(Time().unscaledDeltaTime) - deltaTime) * 0.1f; }

FPSDisplay::Readout FPSDisplay::ReadoutFor(glm::ivec2 screenPixels) const {
  // Whole-number division: a screen 1080 pixels high gives a strip of 21, whose lower edge lies at
  // 1059.
  const int strip = screenPixels.y / 50;
  Readout out;
  out.rect = {0.0f, static_cast<float>(screenPixels.y - strip), static_cast<float>(screenPixels.x),
              static_cast<float>(strip)};
  out.fontSize = strip;
  const float ms = deltaTime * 1000.0f;
  const float fps = 1.0f / deltaTime;
  out.text = Fixed(ms, 1) + " ms (" + Fixed(fps, 0) + " fps)";
  return out;
}

void FPSDisplay::LateUpdate() {
  EnsureOverlay();
  engine::Text* label = label_.Get();
  engine::Canvas* canvas = overlay_ ? overlay_->GetComponent<engine::Canvas>() : nullptr;
  if (!label || !canvas) return;
  const glm::ivec2 screen(canvas->screenSize());
  const Readout readout = ReadoutFor(screen);
  // The canvas scales its units up to pixels, so pixel sizes are divided by its factor: at 1.5, 21
  // pixels become 14 units.
  const float unitsPerPixel = 1.0f / canvas->scaleFactor();
  label->fontSize = static_cast<float>(readout.fontSize) * unitsPerPixel;
  label->text = readout.text;
  engine::RectTransform::Of(label->gameObject()).SetSizeDelta(readout.rect.size() * unitsPerPixel);
}

void FPSDisplay::EnsureOverlay() {
  if (overlay_) return;
  engine::Engine& engine = GetEngine();
  engine::Canvas& canvas = engine::Canvas::Create(engine, "FPS Display");
  canvas.sortOrder = kOverlaySortOrder;
  // A persistent component needs a persistent overlay, or the next scene load would take the label
  // away.
  if (gameObject().scene() == engine::kDontDestroyOnLoadScene) engine.DontDestroyOnLoad(canvas.gameObject());
  engine::GameObject& child = engine.CreateChild(canvas.transform(), "Readout");
  auto& rect = child.AddComponent<engine::RectTransform>();
  rect.SetAnchorMin({0.0f, 1.0f});
  rect.SetAnchorMax({0.0f, 1.0f});
  rect.SetPivot({0.0f, 1.0f});
  rect.SetAnchoredPosition({0.0f, 0.0f});
  auto& text = child.AddComponent<engine::Text>();
  text.color = glm::vec4(1.0f);
  text.alignment = engine::TextAnchor::UpperLeft;
  text.wrap = false;
  text.raycastTarget = false;
  overlay_ = &canvas.gameObject();
  label_ = &text;
}

void FPSDisplay::OnEnable() { ShowOverlay(true); }

void FPSDisplay::OnDisable() { ShowOverlay(false); }

void FPSDisplay::ShowOverlay(bool shown) {
  if (engine::GameObject* overlay = overlay_.Get(); overlay && !overlay->destroyPending())
    overlay->SetActive(shown);
}

void FPSDisplay::OnDestroy() {
  if (engine::GameObject* overlay = overlay_.Get()) GetEngine().Destroy(overlay);
}
