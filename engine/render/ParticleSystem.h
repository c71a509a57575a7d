#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

/// What Stop does with the particles already out.
enum class ParticleSystemStopBehavior {
  StopEmittingAndClear,  ///< remove them at once
  StopEmitting,          ///< let them live out their lifetime
};

/// A particle effect, simulated headless: each cycle of `duration` seconds starts with a burst of
/// `emissionCount` particles at the object's world position, flying off in random directions at
/// `startSpeed` and living `startLifetime` seconds. A looping effect starts a new cycle (and burst)
/// every `duration` seconds until stopped; a single one stops emitting after one cycle. Time is the
/// engine's scaled time times `simulationSpeed`. With `playOnAwake` the effect plays each time its
/// object becomes active; deactivating the object stops and clears it. Drawing comes later and
/// reads Particles().
class ParticleSystem : public Behaviour {
public:
  /// The renderer finds these through the engine's registry.
  using RegisteredKind = ParticleSystem;
  const std::type_info* RegistryKind() const override { return &typeid(ParticleSystem); }

  /// One live particle.
  struct Particle {
    glm::vec3 position{0.0f};        ///< world position, metres
    glm::vec3 velocity{0.0f};        ///< metres per second
    float remainingLifetime = 0.0f;  ///< seconds left before it dies
    float startLifetime = 0.0f;      ///< seconds it was given; 0: the effect's startLifetime
    glm::vec4 color{1.0f};           ///< RGBA 0..1, times the look's colour
    float size = 1.0f;               ///< factor on the look's size
  };
  /// One particle emitted by hand (Emit(params)), where and how the caller says.
  struct EmitParams {
    glm::vec3 position{0.0f};  ///< world position, metres
    glm::vec3 velocity{0.0f};  ///< metres per second
    float startLifetime = 1.0f;
    glm::vec4 startColor{1.0f};
    float startSize = 1.0f;
  };

  float duration = 1.0f;         ///< seconds of one emission cycle (at least 0.05 is used)
  bool loop = false;             ///< start a new cycle when one ends
  float startLifetime = 1.0f;    ///< seconds each particle lives
  float startSpeed = 1.0f;       ///< metres per second at emission
  int emissionCount = 10;        ///< particles emitted at the start of each cycle
  int maxParticles = 1000;       ///< particles beyond this many are not emitted
  float simulationSpeed = 1.0f;  ///< factor on scaled time
  bool playOnAwake = true;       ///< play whenever the object becomes active
  float gravityModifier = 0.0f;  ///< share of the earth's 9.81 m/s^2 pulling the particles down

  /// Starts (or restarts) emitting from the start of a cycle, on this effect and, when asked, on
  /// the effects of the active objects below it. An effect on an inactive object does not play.
  void Play(bool withChildren = true);
  /// Stops emitting; the particles out either live on or are removed.
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  /// Adds one particle as given, whether the effect plays or not (up to maxParticles): one effect
  /// can then serve many places, such as the dust at every racer's feet.
  void Emit(const EmitParams& params);
  /// Removes every particle (emission goes on if playing).
  void Clear(bool withChildren = true);
  /// True while this effect (or, when asked, an effect of an active object below it) still emits
  /// or has a live particle.
  bool IsAlive(bool withChildren = true) const;

  /// Playing: between Play and the end of emission or Stop.
  bool isPlaying() const { return playing_; }
  /// Emitting right now (the same as playing in this simple model).
  bool isEmitting() const { return playing_; }
  /// Not playing and no particle left.
  bool isStopped() const { return !playing_ && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  /// Seconds into the current cycle.
  float time() const { return static_cast<float>(cycleTime_); }

  /// Plays when playOnAwake is set.
  void OnEnable() override;
  /// Stops and clears: a switched-off effect holds nothing.
  void OnDisable() override;
  /// Moves and ages the particles, then runs the emission cycle.
  void Update() override;

private:
  template <typename F>
  void ForEach(bool withChildren, F f);
  void PlaySelf();
  void Emit(int count);
  void Simulate(double dt);
  void AdvanceCycle(double dt);

  bool playing_ = false;
  double cycleTime_ = 0;  // seconds into the current cycle
  std::vector<Particle> particles_;
};

}  // namespace engine
