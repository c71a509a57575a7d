#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextureImage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/HiddenWindowFrame.h"
#include "tests/support/PictureMeasures.h"

/// Checks of a rendered screen: where its elements lie and how readable its texts are, measured
/// from the picture itself.
namespace screen_look {

/// Draws the screen as it stands in a hidden window of that size, after the given seconds of
/// frames, into picture; false when there is no GL here. The picture is kept in
/// FREEZELINE_LOOK_DIR as "<name>-<width>x<height>.png" when that is set, to be looked at.
inline bool RenderScreen(engine::Engine& engine, engine::ManualClock& clock, const std::filesystem::path& folder,
                         int width, int height, double seconds, const std::string& name,
                         engine::TextureImage& picture) {
  auto frame = testing_support::RenderHiddenWindow(engine, clock, folder, width, height, seconds);
  if (frame.noDisplay) return false;
  EXPECT_TRUE(frame.picture) << frame.result.message;
  if (!frame.picture) return false;
  picture = std::move(*frame.picture);
  if (const char* dir = std::getenv("FREEZELINE_LOOK_DIR"))
    picture.SavePng(std::filesystem::path(dir) /
                        (name + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png"),
                    engine.Logger());
  return true;
}

/// A rectangle in screen pixels, bottom-left origin.
struct Rect {
  glm::vec2 min, max;
  bool Overlaps(const Rect& o, float slack = 0.5f) const {
    return min.x + slack < o.max.x && o.min.x + slack < max.x && min.y + slack < o.max.y && o.min.y + slack < max.y;
  }
  bool Inside(glm::vec2 screen, float margin = 0.0f) const {
    return min.x >= margin && min.y >= margin && max.x <= screen.x - margin && max.y <= screen.y - margin;
  }
};

/// Where an element of a screen canvas is drawn, in screen pixels.
inline Rect ScreenRect(engine::GameObject& object) {
  const auto corners = engine::RectTransform::Of(object).GetWorldCorners();
  const auto* canvas = object.GetComponentInParent<engine::Canvas>();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (const auto& c : corners) {
    r.min = glm::min(r.min, glm::vec2(c) * scale);
    r.max = glm::max(r.max, glm::vec2(c) * scale);
  }
  return r;
}

using testing_support::Contrast;
using testing_support::Luminance;

/// The contrast of a text with what lies behind it, from the picture: the text drawn in
/// textColour over a screen rectangle (see testing_support::TextContrast).
inline double TextContrast(const engine::TextureImage& picture, const Rect& area, glm::vec3 textColour) {
  // Screen rectangles count rows from the bottom, the picture from the top.
  const int height = picture.height();
  const testing_support::PixelBox box{static_cast<int>(area.min.x), height - static_cast<int>(area.max.y),
                                      static_cast<int>(area.max.x), height - static_cast<int>(area.min.y)};
  return testing_support::TextContrast(picture, box, textColour);
}

// A plate and the label it carries, or a button and its own parts.
inline bool Nested(const Rect& a, const Rect& b) {
  auto within = [](const Rect& in, const Rect& out) {
    return in.min.x >= out.min.x - 0.5f && in.min.y >= out.min.y - 0.5f && in.max.x <= out.max.x + 0.5f &&
           in.max.y <= out.max.y + 0.5f;
  };
  return within(a, b) || within(b, a);
}

/// Every active text and button of a layer as laid out for the screen: inside it, clear of each
/// other (a button holds its own labels) and of what else must stay in sight (keepClear).
inline void ExpectClear(engine::Engine& engine, engine::GameObject& layer, glm::vec2 screen,
                        const std::vector<std::pair<std::string, Rect>>& keepClear = {}) {
  for (auto* canvas : engine.FindObjectsOfType<engine::Canvas>()) canvas->UpdateLayout();
  std::vector<std::pair<std::string, Rect>> boxes;
  for (auto* button : layer.GetComponentsInChildren<engine::Button>()) {
    const Rect r = ScreenRect(button->gameObject());
    EXPECT_TRUE(r.Inside(screen)) << button->gameObject().name() << " is cut at the screen's edge";
    boxes.emplace_back(button->gameObject().name(), r);
  }
  for (auto* label : layer.GetComponentsInChildren<engine::Text>()) {
    if (label->text.empty()) continue;
    const Rect r = ScreenRect(label->gameObject());
    const std::string what = "\"" + label->text + "\"";
    EXPECT_TRUE(r.Inside(screen)) << what << " is cut at the screen's edge";
    if (!label->gameObject().GetComponentInParent<engine::Button>()) boxes.emplace_back(what, r);
  }
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j)
      if (!Nested(boxes[i].second, boxes[j].second)) {
        EXPECT_FALSE(boxes[i].second.Overlaps(boxes[j].second)) << boxes[i].first << " overlaps " << boxes[j].first;
      }
  for (const auto& [name, box] : boxes)
    for (const auto& [other, area] : keepClear) EXPECT_FALSE(box.Overlaps(area, 2.0f)) << name << " covers " << other;
}

/// Every active text of a layer drawn in picture at least 4.5 : 1 against the pixels round it.
inline void ExpectReadable(engine::Engine& engine, engine::GameObject& layer, const engine::TextureImage& picture) {
  for (auto* canvas : engine.FindObjectsOfType<engine::Canvas>()) canvas->UpdateLayout();
  for (auto* label : layer.GetComponentsInChildren<engine::Text>()) {
    if (label->text.empty()) continue;
    const double contrast = TextContrast(picture, ScreenRect(label->gameObject()), glm::vec3(label->color) * 255.0f);
    EXPECT_GE(contrast, 4.5) << "\"" << label->text << "\" against what lies behind it";
  }
}

/// Both of the above: laid out clear, and readable in the picture.
inline void ExpectReadableAndClear(engine::Engine& engine, engine::GameObject& layer,
                                   const engine::TextureImage& picture, glm::vec2 screen,
                                   const std::vector<std::pair<std::string, Rect>>& keepClear = {}) {
  ExpectClear(engine, layer, screen, keepClear);
  ExpectReadable(engine, layer, picture);
}

}  // namespace screen_look
