#pragma once

namespace engine {
class Engine;
struct Prefab;
}  // namespace engine

/// The race's own sounds, made procedurally: the doll's head turn, the "allow moving" tune, the
/// gunshot and the electric death. Clip names are the constants below.
class RaceSounds {
public:
  RaceSounds() = delete;

  static constexpr const char* kTurnHead = "RaceTurnHead";
  static constexpr const char* kAllowMoving = "RaceAllowMoving";
  static constexpr const char* kGunshot = "RaceGunshot";
  static constexpr const char* kElectric = "RaceElectric";
  static constexpr const char* kGunshotPath = "Sounds/AWPSound";

  /// Adds the four clips to the engine's clip library and registers the pooled gunshot template,
  /// which plays when it is spawned and gives itself back after a second.
  static const engine::Prefab& Register(engine::Engine& engine);
};
