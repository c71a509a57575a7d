#pragma once

namespace engine {
class Engine;
}

/// The crack that runs through a candy that broke: jagged dark lines branching out from where
/// the needle stood, on a transparent ground, painted by code into the engine's texture library.
class CandyCrackPicture {
public:
  CandyCrackPicture() = delete;

  static constexpr const char* kName = "Candy/Crack";
  static constexpr int kSize = 128;  ///< pixels across

  /// Paints the crack, unless it is there already.
  static void Register(engine::Engine& engine);
};
