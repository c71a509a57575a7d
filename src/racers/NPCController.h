#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/routine/Routine.h"
#include "src/race/GAME_STATUS.h"

class AdvancedWalkerController;
class CharacterKeyboardInput;
class GameplayController;

/// A computer racer: it plays its racer by random draws, steering only through the input source.
///
/// How it works. A routine makes one decision a frame:
///  - during the start countdown it wanders: a new random direction every 1 to 2 s (now and then
///    backwards a little), with a jump at four changes in ten;
///  - in the race, while the doll looks away, it runs forward with a slight sideways drift and
///    re-decides every 0.1 to 0.3 s, jumping at one decision in twenty; in the last second of
///    green it re-decides every frame, and in the last 0.1 s it stops at 85 frames in 100;
///  - while the doll looks it stands and re-checks every 0.1 to 0.3 s;
///  - once across the finish line it wanders again.
/// Each frame, before the routine, a ray 1.5 m long looks ahead for obstacles (layer 10). One
/// seen while the racer may move is jumped (95 %), or, when it is tagged "CantJump", stepped
/// round sideways (each "CantJump" obstacle right beside the racer turns its side round once);
/// near the end of the green it makes the racer stop at once (95 %). An obstacle decision holds for 0.1 or
/// 0.3 s, so some racers are still moving when the doll turns, and are shot.
class NPCController : public engine::MonoBehaviour {
public:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(engine::Collision& collision) override;

  /// Starts the behaviour routine again (after the player continues the race).
  void ContinueGame();
  /// Jumps for a 0.1 s key press when the racer stands on the ground; dropped otherwise.
  void OnJump();
  /// Lets the jump key go.
  void ReleaseJump();
  void OnMove(const glm::vec2& direction);
  void OnDeath();
  void OnDoubleJump(int32_t count);
  void OnChangeWeapon();

  /// The start-countdown decision: wander when the current decision has run out.
  void GetAction();
  /// The in-race decision.
  void GetActionInGame();
  /// A random direction (forward part from delY to 1), a jump at four times in ten, and a new
  /// decision in 1 to 2 s.
  void DoWhatEver(float delY);
  /// The look ahead for obstacles.
  void CheckObstacle();

  /// The input source's direction.
  glm::vec2 VectorVelocity() const;
  void SetVectorVelocity(const glm::vec2& value);

  engine::Ref<AdvancedWalkerController> AWC;
  engine::Ref<CharacterKeyboardInput> CharacterInput;
  float Time2Action = 0.0f;  ///< seconds until the next decision
  int32_t LeftRight = 1;     ///< side to step to round an obstacle that cannot be jumped: -1 or +1
  engine::RaycastHit hit, hitLeft, hitRight;
  glm::vec2 dir{0.0f};  ///< the direction last chosen by the in-race decisions

  /// Length of the obstacle look-ahead, metres.
  static constexpr float kProbeLength = 1.5f;
  /// The layer of the obstacles the look-ahead sees.
  static constexpr int kObstacleLayer = 10;

private:
  engine::Routine NPCBehavier();
  GAME_STATUS Status() const;
  glm::vec2 Draw(float xMin, float xMax, float yMin, float yMax);
  void SideStep(const glm::vec3& origin);
  void Decide(const glm::vec2& direction, float time2Action);

  engine::Coroutine behaviour_;
};
