#pragma once

#include <cstdint>

namespace engine {

/// A set of layers as bits: bit n stands for layer n (layer 10 is 1 << 10 = 1024).
using LayerMask = uint32_t;

/// Number of object layers (0..31).
inline constexpr int kLayerCount = 32;
/// The layer that ray casts leave out unless asked for it.
inline constexpr int kIgnoreRaycastLayer = 2;
/// Every layer.
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
/// Every layer but the ignore-raycast one: what a query sees when no mask is given.
inline constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);

/// The mask bit of one layer (0 for a layer outside 0..31).
constexpr LayerMask LayerBit(int layer) {
  return layer >= 0 && layer < kLayerCount ? (1u << static_cast<unsigned>(layer)) : 0u;
}

/// Whether a query reports trigger volumes.
enum class QueryTriggerInteraction {
  Ignore,   ///< triggers are passed through (the default)
  Collide,  ///< triggers are hit like solid colliders
};

}  // namespace engine
