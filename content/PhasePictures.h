#pragma once

namespace engine {
class Engine;
}

/// The phase signs' pictures, painted by code into the engine's texture library: a running
/// figure for green and a raised open hand for red, white on clear so the sign's colour tints
/// them. The two differ in shape, so the phase reads without telling red from green.
class PhasePictures {
public:
  PhasePictures() = delete;

  static constexpr const char* kRunner = "UI/Runner";
  static constexpr const char* kHand = "UI/Hand";
  static constexpr int kSize = 128;  ///< pixels across both

  /// Paints both pictures; painting again replaces them.
  static void Register(engine::Engine& engine);
};
