#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "src/race/GameplayController.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/racers/CharacterKeyboardInput.h"
#include "src/racers/Mover.h"
#include "tests/physics/PhysicsFixture.h"

namespace testing_support {

/// A race controller that notes the laser shots and the game-over calls it gets.
class RecordingRace : public GameplayController {
public:
  void ShootToTranform(const glm::vec3& pos) override { shots.push_back(pos); }
  void OnGameOver() override { ++gameOvers; }

  std::vector<glm::vec3> shots;
  int gameOvers = 0;
};

/// A physics world with a flat floor (top at y = 0) and builders for bare racers: a body, its
/// capsule, the ground probe, the input source and the walker, steered by writing the input.
class RacerFixture : public PhysicsFixture {
protected:
  /// A bare racer standing (or, above the floor, falling) at a world position.
  AdvancedWalkerController& Walker(const glm::vec3& position = glm::vec3(0.0f), const char* name = "racer") {
    engine::GameObject& racer = engine.CreateGameObject(name);
    racer.transform().SetPosition(position);
    {
      engine::Engine::BuildScope scope(engine);
      racer.AddComponent<engine::Rigidbody>();
      racer.AddComponent<engine::CapsuleCollider>();
      racer.AddComponent<Mover>();
      racer.AddComponent<CharacterKeyboardInput>();
      racer.AddComponent<AdvancedWalkerController>();
    }
    return *racer.GetComponent<AdvancedWalkerController>();
  }
  static CharacterKeyboardInput& InputOf(const AdvancedWalkerController& walker) {
    return *walker.GetComponent<CharacterKeyboardInput>();
  }
  /// A race controller, in the start countdown.
  RecordingRace& Race() { return engine.CreateGameObject("race").AddComponent<RecordingRace>(); }
  /// Runs whole seconds (or parts) of game time in physics-step-sized frames.
  void Seconds(double seconds) { Steps(static_cast<int>(seconds / kStep + 0.5)); }
  /// Horizontal length of a vector.
  static float Flat(const glm::vec3& v) { return glm::length(glm::vec2(v.x, v.z)); }

  engine::GameObject& floor = Ground();
};

}  // namespace testing_support
