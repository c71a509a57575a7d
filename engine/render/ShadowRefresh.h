#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

/// When a shadow map that is not drawn every frame is drawn again: at once for another scene, a
/// moved sun or a resized map; otherwise only once what casts into it has moved or changed, and
/// then no sooner than a few frames after the last time (the map is read only far off, where a
/// shadow a moment late shows least). While nothing in it moves it is never drawn again.
class ShadowRefresh {
public:
  /// Whether to draw the map this frame, for its light's view, the scene's settings it belongs
  /// to, its size in texels and the digest of what casts into it; a yes counts as drawn.
  bool Due(const glm::mat4& view, const void* scene, const glm::ivec2& size, uint64_t casters, int everyFrames);
  /// Frames since the map was last drawn.
  int age() const { return age_; }

private:
  bool drawn_ = false;
  glm::mat4 view_{0.0f};
  const void* scene_ = nullptr;
  glm::ivec2 size_{0};
  uint64_t casters_ = 0;
  int age_ = 0;
};

}  // namespace engine
