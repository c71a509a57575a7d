/*
 * Decides when a cached shadow map is redrawn, counting frames by calls; the digest is stored only
 * on a yes, so a change seen early stays pending.
 */
#include "engine/render/ShadowRefresh.h"

namespace engine {

bool ShadowRefresh::Due(const glm::mat4& view, const void* scene, const glm::ivec2& size, uint64_t casters,
                        int everyFrames) {
  ++age_;
  const bool stale = !drawn_ || view != view_ || scene != scene_ || size != size_;
  const bool moved = casters != casters_ && age_ >= everyFrames;
  if (!stale && !moved) return false;
  drawn_ = true;
  view_ = view;
  scene_ = scene;
  size_ = size;
  casters_ = casters;
  age_ = 0;
  return true;
}

}  // namespace engine
