/*
 * Compares each racer's state with the one kept from the frame before, so a death or a finish sets
 * off its effect once, while dust repeats on a countdown of its own for each racer. Awake builds
 * the shared particle systems and the stain's mesh and material; LateUpdate then feeds them
 * through Dust, Shot and Confetti. The random numbers come from Random01, whose single state is
 * shared by all three, so an extra draw in one shifts the numbers the others get.
 */
#include "content/RaceEffects.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "src/race/GameplayController.h"
#include "src/racers/AdvancedWalkerController.h"

namespace {

constexpr glm::vec4 kDust{0.92f, 0.82f, 0.64f, 0.55f};
constexpr glm::vec4 kConfetti[] = {{1.0f, 0.25f, 0.35f, 1.0f}, {1.0f, 0.85f, 0.2f, 1.0f}, {0.25f, 0.7f, 1.0f, 1.0f},
                                   {0.4f, 0.9f, 0.35f, 1.0f},  {0.85f, 0.4f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
constexpr float kShotHeight = 1.3f;  // where the laser strikes a racer, above its feet

// A splash of scorched sand, flat on the ground, facing up, about 1.4 m across.
engine::Mesh StainMesh() {
  engine::Mesh mesh("Stain");
  constexpr int kRim = 20;
  const glm::vec3 up{0.0f, 1.0f, 0.0f};
  mesh.AddVertex({glm::vec3(0.0f), up, {0.5f, 0.5f}, glm::vec4(1.0f)});
  // One point more than the rim has corners: the last repeats the first one's angle, so the
  // triangles below can use i + 1 up to index 21 without wrapping round.
  for (int i = 0; i <= kRim; ++i) {
    const float angle = glm::two_pi<float>() * static_cast<float>(i % kRim) / kRim;
    // A ragged edge: every other point reaches out further.
    const float r = 0.7f * ((i % 2) ? 0.62f : 1.0f) * (0.85f + 0.15f * std::sin(static_cast<float>(i) * 2.3f));
    // Point 0 lies 0.7 * 1 * 0.85 = 0.595 m from the middle and point 1 only about 0.42 m.
    mesh.AddVertex({{std::cos(angle) * r, 0.0f, std::sin(angle) * r}, up, {0.5f, 0.5f}, glm::vec4(1.0f)});
  }
  // Clockwise seen from above.
  for (uint32_t i = 1; i <= kRim; ++i) mesh.AddTriangle(0, i + 1, i);
  return mesh;
}
}  // namespace

engine::ParticleSystem& RaceEffects::MakeEffect(const char* name, const char* texture, bool additive, float size,
                                                int max) {
  engine::GameObject& object = GetEngine().CreateChild(transform(), name);
  // Off while it is set up: an effect that played on waking would draw from the race's random
  // source.
  object.SetActive(false);
  auto& effect = object.AddComponent<engine::ParticleSystem>();
  // Has to be cleared before SetActive(true) below, while the object is still off.
  effect.playOnAwake = false;
  effect.maxParticles = max;
  auto& look = object.AddComponent<engine::ParticleSystemRenderer>();
  look.texture = texture;
  look.additive = additive;
  look.size = size;
  look.color = glm::vec4(1.0f);
  object.SetActive(true);
  return effect;
}

void RaceEffects::Awake() {
  dust_ = &MakeEffect("Dust", "Particle", false, 0.7f, 1500);
  sparks_ = &MakeEffect("Sparks", "Particle", true, 0.22f, 600);
  sparks_.Get()->gravityModifier = 0.8f;
  confetti_ = &MakeEffect("Confetti", "", false, 0.14f, 1200);
  confetti_.Get()->gravityModifier = 0.06f;  // paper flutters down slowly
  confetti_.Get()->GetComponent<engine::ParticleSystemRenderer>()->fadeOut = false;
  auto& meshes = engine::MeshLibrary::Of(GetEngine());
  // The library keeps the mesh by name, so a later RaceEffects on the same engine reuses it; the
  // material is made anew for each.
  stainMesh_ = meshes.Get("Effects/Stain");
  if (!stainMesh_) stainMesh_ = meshes.Register("Effects/Stain", StainMesh());
  stainLook_ = engine::Material::Create("Stain", {0.3f, 0.12f, 0.08f, 1.0f});
  stainLook_->castShadows = false;
}

// Gives 0 to 1 with both ends possible: the low 24 bits are divided by their largest value, and a
// float holds 24-bit integers exactly. The state must never be set to zero, because the shifts
// would then yield zero for ever; from any other value they don't reach it.
float RaceEffects::Random01() {
  // xorshift32: the effects' own numbers, never the race's.
  random_ ^= random_ << 13;
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  return static_cast<float>(random_ & 0xffffffu) / static_cast<float>(0xffffff);
}

int RaceEffects::DustCount() const { return dust_.Get() ? dust_.Get()->particleCount() : 0; }
int RaceEffects::SparkCount() const { return sparks_.Get() ? sparks_.Get()->particleCount() : 0; }
int RaceEffects::ConfettiCount() const { return confetti_.Get() ? confetti_.Get()->particleCount() : 0; }

void RaceEffects::LateUpdate() {
  const GameplayController* race = GameplayController::Instance();
  if (!race) return;
  const float dt = static_cast<float>(GetEngine().Time().deltaTime);
  // Watches are matched to racers by index, so a racer has to keep its place in the list. New
  // entries start as Grounded and unfinished, so a racer that is already dead or finished when
  // first seen still gets its effect.
  if (watches_.size() != race->listAWC.size()) watches_.resize(race->listAWC.size());
  for (size_t i = 0; i < race->listAWC.size(); ++i) {
    const AdvancedWalkerController* racer = race->listAWC[i].Get();
    if (!racer) continue;
    Watch& watch = watches_[i];
    const ControllerState state = racer->currentControllerState;
    const glm::vec3 feet = racer->transform().position();
    // The change is what counts: a racer that stays in Death isn't shot again, but one that leaves
    // that state and returns is. The watch is therefore updated after both tests.
    if (state == ControllerState::Death && watch.state != ControllerState::Death) Shot(feet);
    if (racer->IsFinish && !watch.finished) Confetti(feet, racer->IsNPC ? 24 : 320, !racer->IsNPC);
    watch.state = state;
    watch.finished = racer->IsFinish;
    Dust(*racer, watch, dt);
  }
}

void RaceEffects::Dust(const AdvancedWalkerController& racer, Watch& watch, float dt) {
  engine::ParticleSystem* dust = dust_.Get();
  if (!dust || racer.currentControllerState != ControllerState::Grounded) return;
  const glm::vec3 velocity = racer.GetVelocity();
  if (glm::length(glm::vec2(velocity.x, velocity.z)) < kDustSpeed) return;
  // Starts at zero, so the first puff comes at once. The countdown stands still while the racer is
  // slow or off the ground, as the returns above skip it.
  watch.dustIn -= dt;
  if (watch.dustIn > 0.0f) return;
  // Between 0.096 and 0.144 seconds, so that racers who start together soon puff out of step.
  watch.dustIn = kDustInterval * (0.8f + 0.4f * Random01());
  engine::ParticleSystem::EmitParams puff;
  const glm::vec3 feet = racer.transform().position();
  puff.position = feet + glm::vec3(Random01() - 0.5f, 0.1f, Random01() - 0.5f) * 0.5f;
  // The last term trails the dust behind the racer: at 5 m/s it drifts back at 0.4 m/s.
  puff.velocity = glm::vec3((Random01() - 0.5f) * 0.6f, 0.4f + 0.4f * Random01(), (Random01() - 0.5f) * 0.6f) -
                  velocity * 0.08f;
  puff.startLifetime = 0.55f + 0.25f * Random01();
  puff.startColor = kDust;
  puff.startSize = 0.7f + 0.6f * Random01();
  dust->Emit(puff);
}

void RaceEffects::Shot(const glm::vec3& feet) {
  if (engine::ParticleSystem* sparks = sparks_.Get()) {
    engine::ParticleSystem::EmitParams spark;
    spark.position = feet + glm::vec3(0.0f, kShotHeight, 0.0f);
    for (int i = 0; i < 28; ++i) {
      // The added 0.05 keeps the vector from having zero length, which normalize can't handle, and
      // makes each spark start upwards.
      const glm::vec3 dir = glm::normalize(glm::vec3(Random01() - 0.5f, Random01() * 0.8f, Random01() - 0.5f) +
                                           glm::vec3(0.0f, 0.05f, 0.0f));
      spark.velocity = dir * (2.5f + 3.5f * Random01());
      spark.startLifetime = 0.3f + 0.3f * Random01();
      spark.startColor = glm::mix(glm::vec4(1.0f, 0.9f, 0.5f, 1.0f), glm::vec4(1.0f, 0.35f, 0.15f, 1.0f), Random01());
      spark.startSize = 0.6f + 0.8f * Random01();
      sparks->Emit(spark);
    }
  }
  // The stain: a new one while there are few, else the oldest moves here.
  engine::GameObject* stain = nullptr;
  // The stain is placed even when the spark effect is gone, as it doesn't depend on it.
  if (stains_.size() < kMaxStains) {
    stain = &GetEngine().CreateChild(transform(), "Stain");
    stain->AddComponent<engine::MeshRenderer>(stainMesh_, stainLook_);
    stains_.emplace_back(stain);
  } else {
    // Once full, the list is used as a ring: shot 49 moves stain 0, shot 50 stain 1. The index
    // moves on before the null test, so a destroyed stain costs one shot its mark but doesn't hold
    // up the next.
    stain = stains_[nextStain_].Get();
    nextStain_ = (nextStain_ + 1) % stains_.size();
    if (!stain) return;
  }
  // The height is fixed and ignores feet.y, so a racer shot in mid-air still leaves its stain at
  // ground level; the small lift keeps it from flickering against a surface at zero.
  stain->transform().SetPosition({feet.x, 0.014f, feet.z});
  // A random turn and separate stretches in x and z make the one shared mesh look different each
  // time.
  stain->transform().SetLocalEulerAngles({0.0f, Random01() * 360.0f, 0.0f});
  stain->transform().SetLocalScale(glm::vec3(0.8f + 0.5f * Random01(), 1.0f, 0.8f + 0.5f * Random01()));
}

void RaceEffects::Confetti(const glm::vec3& at, int count, bool shower) {
  engine::ParticleSystem* confetti = confetti_.Get();
  if (!confetti) return;
  engine::ParticleSystem::EmitParams piece;
  for (int i = 0; i < count; ++i) {
    if (shower) {
      // Rains down round the player for a few seconds, ahead of the camera.
      piece.position = at + glm::vec3((Random01() - 0.5f) * 9.0f, 3.0f + 4.0f * Random01(), 5.0f * Random01() - 1.0f);
      piece.velocity = {(Random01() - 0.5f) * 2.0f, 1.5f * Random01(), (Random01() - 0.5f) * 1.5f};
      piece.startLifetime = 3.0f + 2.0f * Random01();
    } else {
      // A pop from the racer's shoulders.
      piece.position = at + glm::vec3((Random01() - 0.5f) * 1.0f, 1.6f, (Random01() - 0.5f) * 1.0f);
      piece.velocity = {(Random01() - 0.5f) * 4.0f, 2.0f + 3.0f * Random01(), (Random01() - 0.5f) * 4.0f};
      piece.startLifetime = 1.2f + 0.8f * Random01();
    }
    // The factor is just under 6 because Random01 can return exactly 1: 5.999 still truncates to
    // 5, the last colour. Adding a colour means raising it.
    piece.startColor = kConfetti[static_cast<int>(Random01() * 5.999f)];
    piece.startSize = 0.7f + 0.7f * Random01();
    confetti->Emit(piece);
  }
}
