#pragma once

#include <array>

#include "engine/physics/PhysicsLayers.h"

namespace engine {

/// Which pairs of layers collide: 32 x 32, symmetric, every pair colliding at first.
class LayerCollisionMatrix {
public:
  LayerCollisionMatrix() { rows_.fill(kAllLayers); }

  /// Makes two layers pass through each other (or collide again). Layers outside 0..31 are refused.
  bool Ignore(int a, int b, bool ignore) {
    if (!Valid(a) || !Valid(b)) return false;
    Set(a, b, ignore);
    Set(b, a, ignore);
    return true;
  }
  /// Whether two layers pass through each other; false for layers outside 0..31.
  bool Ignored(int a, int b) const { return Valid(a) && Valid(b) && (rows_[a] & LayerBit(b)) == 0; }
  /// The layers that collide with a layer (nothing for a layer outside 0..31).
  LayerMask CollidesWith(int layer) const { return Valid(layer) ? rows_[layer] : 0u; }

  static bool Valid(int layer) { return layer >= 0 && layer < kLayerCount; }

private:
  void Set(int row, int column, bool ignore) {
    if (ignore)
      rows_[row] &= ~LayerBit(column);
    else
      rows_[row] |= LayerBit(column);
  }

  std::array<LayerMask, kLayerCount> rows_;
};

}  // namespace engine
