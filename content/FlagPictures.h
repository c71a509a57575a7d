#pragma once

#include <array>

namespace engine {
class Engine;
}

/// The flags shown beside the computer racers' names: simple striped and crossed flags of the
/// game's own, painted by code into the engine's texture library (there is no picture file).
class FlagPictures {
public:
  FlagPictures() = delete;

  /// The flags' texture names, in the order the race draws from.
  static constexpr std::array<const char*, 5> kNames = {"Flags/Red", "Flags/Blue", "Flags/Green",
                                                        "Flags/Yellow", "Flags/Purple"};
  /// Picture size in pixels (3 : 2, as the name tag's flag).
  static constexpr int kWidth = 48;
  static constexpr int kHeight = 32;

  /// Paints every flag into the engine's texture library; painting again replaces them.
  static void Register(engine::Engine& engine);
};
