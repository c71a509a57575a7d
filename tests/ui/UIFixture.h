#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace ui_testing {

/// A headless engine with Input, the event system and the shipped fonts, on a 1080 x 1920 screen.
class UIFixture : public testing_support::EngineFixture {
protected:
  UIFixture()
      : input(engine.AddSystem<engine::Input>()),
        eventSystem(engine::EventSystem::Install(engine)),
        fonts(engine::FontLibrary::Install(engine, FREEZELINE_ASSETS_DIR)) {}

  /// A screen canvas.
  engine::Canvas& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
    engine::Canvas& c = engine::Canvas::Create(engine, name);
    c.sortOrder = sortOrder;
    return c;
  }
  /// A child rectangle with point or stretch anchors.
  engine::RectTransform& MakeRect(engine::Transform& parent, const std::string& name, glm::vec2 anchorMin,
                                  glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    engine::GameObject& o = engine.CreateChild(parent, name);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.SetAnchorMin(anchorMin);
    rt.SetAnchorMax(anchorMax);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
  }
  /// A rectangle of this size centred on a canvas point (bottom-left origin).
  engine::RectTransform& MakeBox(engine::Transform& parent, const std::string& name, glm::vec2 centre,
                                 glm::vec2 size) {
    return MakeRect(parent, name, {0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size);
  }

  /// A finger landing, then lifting one frame later, at a screen point.
  void Tap(glm::vec2 screen, int finger = 0) {
    input.QueueTouch(finger, screen, engine::TouchPhase::Began);
    RunFrames(1);
    input.QueueTouch(finger, screen, engine::TouchPhase::Ended);
    RunFrames(1);
  }
  /// The mouse moved to a point and clicked there.
  void Click(glm::vec2 screen) {
    input.QueueMousePosition(screen);
    RunFrames(1);
    input.QueueMouseButton(0, true);
    RunFrames(1);
    input.QueueMouseButton(0, false);
    RunFrames(1);
  }

  engine::Input& input;
  engine::EventSystem& eventSystem;
  engine::FontLibrary& fonts;
};

}  // namespace ui_testing
