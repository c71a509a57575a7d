#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "src/racers/ControllerState.h"

class AdvancedWalkerController;

namespace engine {
class Material;
class Mesh;
class ParticleSystem;
}  // namespace engine

/// The race's feedback, watched from the racers' states and drawn with three shared effects so
/// a crowd of 400 costs a draw call each: dust puffs at the feet of every racer running, a burst
/// of sparks where a racer is shot with a stain left on the sand under it, and confetti when a
/// racer crosses the finish line (a shower for the player, a pop for the others). The racers
/// themselves fall by their death animation. Looks only: the race never reads any of it, and its
/// randomness is its own, so a seeded race plays the same with or without it.
class RaceEffects : public engine::MonoBehaviour {
public:
  void Awake() override;
  void LateUpdate() override;

  /// Stains on the sand at most; the oldest goes first.
  static constexpr int kMaxStains = 48;
  /// Seconds between two puffs of dust at a running racer's feet.
  static constexpr float kDustInterval = 0.12f;
  /// Slower than this (metres per second) a racer raises no dust.
  static constexpr float kDustSpeed = 1.5f;

  /// Live particles of each effect, for tests.
  int DustCount() const;
  int SparkCount() const;
  int ConfettiCount() const;
  /// Stains on the sand.
  int StainCount() const { return static_cast<int>(stains_.size()); }

private:
  struct Watch {
    ControllerState state = ControllerState::Grounded;
    bool finished = false;
    float dustIn = 0.0f;
  };
  engine::ParticleSystem& MakeEffect(const char* name, const char* texture, bool additive, float size, int max);
  float Random01();
  void Dust(const AdvancedWalkerController& racer, Watch& watch, float dt);
  void Shot(const glm::vec3& feet);
  void Confetti(const glm::vec3& at, int count, bool shower);

  engine::Ref<engine::ParticleSystem> dust_, sparks_, confetti_;
  std::vector<Watch> watches_;
  std::vector<engine::Ref<engine::GameObject>> stains_;
  size_t nextStain_ = 0;
  std::shared_ptr<const engine::Mesh> stainMesh_;
  std::shared_ptr<engine::Material> stainLook_;
  uint32_t random_ = 0x9e3779b9u;
};
