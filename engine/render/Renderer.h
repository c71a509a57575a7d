#pragma once

#include "engine/core/EngineSystem.h"

namespace engine {

/// Draws the scene at the draw phase of each frame. Headless runs use the null renderer, which
/// draws nothing; the window build adds the OpenGL one.
class Renderer : public EngineSystem {
public:
  /// Frames drawn so far.
  virtual long FramesDrawn() const = 0;
};

/// A renderer that only counts frames.
class NullRenderer final : public Renderer {
public:
  void Run(FramePhase phase, Engine&) override {
    if (phase == FramePhase::Draw) ++frames_;
  }
  long FramesDrawn() const override { return frames_; }

private:
  long frames_ = 0;
};

}  // namespace engine
