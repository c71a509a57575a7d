#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Canvas;
}

/// Moves some of a screen's controls to other places while the screen is wider than tall, so
/// they keep clear of the character in the middle; upright, they go back where they were built.
class LandscapeLayout : public engine::MonoBehaviour {
public:
  /// Where a control hangs: anchor (a fraction of its parent) and the offset from it.
  struct Spot {
    glm::vec2 anchor;
    glm::vec2 position;
  };
  /// Adds a control; its place upright is the one it has now.
  void Add(engine::RectTransform& rect, Spot landscape);

  void Start() override;
  void Update() override;

  engine::Ref<engine::Canvas> canvas;  ///< whose shape decides

private:
  struct Entry {
    engine::Ref<engine::RectTransform> rect;
    Spot portrait, landscape;
  };
  void Apply(bool landscape);

  std::vector<Entry> entries_;
  int applied_ = -1;  // -1 none yet, 0 upright, 1 landscape
};
