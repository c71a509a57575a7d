/*
 * Runs a particle effect in bursts: each cycle emits emissionCount particles at once, and Update
 * moves and ages them until they expire. Play, Stop and Clear go through ForEach to reach child
 * effects when asked, while OnEnable and OnDisable touch this effect alone. The playing_ flag
 * governs only the cycle's bursts, so after a plain Stop or the end of a single cycle the
 * remaining particles fly on, and IsAlive stays true until they are gone.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
// A shorter cycle would make a looping effect burst every frame or spin on a zero length.
constexpr double kMinDuration = 0.05;

// A uniformly random direction on the unit sphere.
glm::vec3 RandomDirection(Random& random) {
  // Equal slices of z cover equal areas of a sphere, so a uniform z with a uniform angle does not
  // crowd directions at the poles.
  const float z = random.Range(-1.0f, 1.0f);
  const float angle = random.Range(0.0f, 6.2831853f);
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}
}  // namespace

template <typename F>
void ParticleSystem::ForEach(bool withChildren, F f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (auto* ps : gameObject().GetComponentsInChildren<ParticleSystem>()) f(*ps);
  // An inactive object's own effect is not in the list above but was asked for directly.
  if (!gameObject().activeInHierarchy()) f(*this);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::PlaySelf() {
  // An effect on an inactive object would count as alive while nothing can ever end it.
  if (!gameObject().activeInHierarchy()) return;
  // Restarting resets the cycle and bursts again at once, but keeps particles still in flight;
  // they count towards maxParticles.
  playing_ = true;
  cycleTime_ = 0;
  Emit(emissionCount);
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForEach(withChildren, [behavior](ParticleSystem& ps) {
    ps.playing_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps.particles_.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (playing_ || !particles_.empty()) return true;
  if (!withChildren) return false;
  for (auto* ps : gameObject().GetComponentsInChildren<ParticleSystem>())
    if (ps != this && (ps->playing_ || !ps->particles_.empty())) return true;
  return false;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  playing_ = false;
  particles_.clear();
}

void ParticleSystem::Update() {
  const double dt = GetEngine().Time().deltaTime * std::max(0.0, static_cast<double>(simulationSpeed));
  // Existing particles move before the cycle advances, so a burst born in this update is not aged
  // by the same step.
  Simulate(dt);
  if (playing_) AdvanceCycle(dt);
}

void ParticleSystem::Emit(int count) {
  if (startLifetime <= 0.0f) return;
  // With maxParticles 100 and 90 alive, a request for 30 adds 10. The outer max keeps room from
  // going negative if the limit was lowered below the current count.
  const int room = std::max(0, maxParticles - particleCount());
  const int n = std::clamp(count, 0, room);
  const glm::vec3 origin = transform().position();
  Random& random = GetEngine().Rng();
  for (int i = 0; i < n; ++i)
    particles_.push_back(Particle{origin, RandomDirection(random) * startSpeed, startLifetime});
}

void ParticleSystem::Emit(const EmitParams& params) {
  if (params.startLifetime <= 0.0f || particleCount() >= maxParticles) return;
  particles_.push_back(Particle{params.position, params.velocity, params.startLifetime, params.startLifetime,
                                params.startColor, params.startSize});
}

void ParticleSystem::Simulate(double dt) {
  const float step = static_cast<float>(dt);
  const glm::vec3 pull{0.0f, -9.81f * gravityModifier * step, 0.0f};
  for (auto& p : particles_) {
    // Velocity changes before position, so gravity already acts on the movement of this step.
    p.velocity += pull;
    p.position += p.velocity * step;
    p.remainingLifetime -= step;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
}

void ParticleSystem::AdvanceCycle(double dt) {
  const double length = std::max(kMinDuration, static_cast<double>(duration));
  cycleTime_ += dt;
  // A long step can span several cycles: with a looping duration of 1 and dt of 2.5 from 0, two
  // bursts are emitted and 0.5 carries over. The minimum length keeps this loop finite for a zero
  // duration.
  while (cycleTime_ >= length) {
    if (!loop) {
      playing_ = false;
      cycleTime_ = length;
      return;
    }
    cycleTime_ -= length;
    Emit(emissionCount);
  }
}

}  // namespace engine
