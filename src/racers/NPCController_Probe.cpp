/*
 * Looks ahead for obstacles on each Update and overrides the racer's current decision when one is
 * met while movement is allowed. The time left before the stop selects the reaction: stop, jump,
 * step aside or run on. The result goes through Decide, which also restarts Time2Action, so the
 * routine's own decisions wait.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "src/race/GameplayController.h"
#include "src/racers/NPCController.h"

namespace {
constexpr engine::LayerMask kObstacleMask = engine::LayerBit(NPCController::kObstacleLayer);

bool CantJump(const engine::RaycastHit& hit) {
  const engine::GameObject* object = hit.gameObject();
  return object && object->CompareTag("CantJump");
}
}  // namespace

void NPCController::Update() { CheckObstacle(); }

void NPCController::Decide(const glm::vec2& direction, float time2Action) {
  dir = direction;
  SetVectorVelocity(dir);
  Time2Action = time2Action;
}

void NPCController::CheckObstacle() {
  engine::PhysicsWorld* world = GetEngine().GetSystem<engine::PhysicsWorld>();
  if (!world) return;
  const glm::vec3 origin = transform().position();
  // With nothing ahead the current decision stands. While an obstacle stays in reach the choice is
  // made anew each frame, so the hold effectively counts from the last sighting.
  if (!world->Raycast(origin, transform().forward(), kProbeLength, kObstacleMask, hit)) return;
  const GameplayController* race = GameplayController::Instance();
  if (!race || !race->IsBossAllowMoving) return;

  const float remain = race->TimeRemainToStop;
  if (remain < 0.3f) {
    const bool stop = Rng().Range(0.0f, 1.0f) < 0.95f;
    // The hold can outlast the green: chosen with 0.2 s left, it runs about 0.1 s into the stop,
    // for a racer that stands and for one that runs.
    Decide(stop ? glm::vec2(0.0f) : Draw(-0.2f, 0.2f, 0.67f, 0.9f), 0.3f);
    return;
  }
  if (remain > 1.0f) {
    const bool jump = Rng().Range(0.0f, 1.0f) < 0.95f;
    if (jump && !CantJump(hit)) {
      const glm::vec2 ahead = Draw(-0.2f, 0.2f, 0.67f, 0.9f);
      OnJump();
      Decide(ahead, 0.3f);
      return;
    }
    if (CantJump(hit)) {
      SideStep(origin);
      return;
    }
  }
  // Reached with 0.3 to 1.0 s left, or when the 5 % draw skips the jump: the racer runs on at the
  // obstacle.
  Decide(Draw(-0.2f, 0.2f, 0.67f, 0.9f), 0.3f);
}

void NPCController::SideStep(const glm::vec3& origin) {
  // Dereferenced unchecked because CheckObstacle has already made sure the world exists.
  engine::PhysicsWorld& world = *GetEngine().GetSystem<engine::PhysicsWorld>();
  const glm::vec3 right = transform().right();
  // Each "CantJump" obstacle right beside the racer turns its side round once.
  if (world.Raycast(origin, -right, kProbeLength, kObstacleMask, hitLeft) && CantJump(hitLeft))
    LeftRight = -LeftRight;
  if (world.Raycast(origin, right, kProbeLength, kObstacleMask, hitRight) && CantJump(hitRight))
    LeftRight = -LeftRight;
  // LeftRight persists between calls, so the racer keeps its side until a flip. With obstacles on
  // both sides the two flips cancel: 1 becomes -1, then 1 again.
  const float side = Rng().Range(0.67f, 0.9f) * static_cast<float>(LeftRight);
  Decide({side, 0.0f}, 0.1f);
}
