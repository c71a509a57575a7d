#pragma once

namespace engine {
class Engine;
}

/// The white ring the continue offer's countdown sweeps round, painted by code into the engine's
/// texture library (there is no picture file).
class RingPicture {
public:
  RingPicture() = delete;

  static constexpr const char* kName = "UI/Ring";
  static constexpr int kSize = 128;            ///< pixels across
  static constexpr float kInnerRadius = 0.38f;  ///< fraction of the width; the outer one is 0.5

  /// Paints the ring into the engine's texture library; painting again replaces it.
  static void Register(engine::Engine& engine);
};
