#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "src/tools/Singleton.h"

class AdvancedWalkerController;
class ChangeModelController;
class CharacterKeyboardInput;

namespace Tessaly {

/// The player's racer in the race scene. It dresses the racer in the chosen character, passes the
/// player's run and jump commands to the input source, notes the finish line, dies on deadly
/// obstacles (except for five seconds after a rebirth), shows the red outline at death and brings
/// the racer back when the player buys a continue.
class PlayerController : public Oxwelle::Tools::Singleton<PlayerController> {
public:
  void Awake() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(engine::Collision& collision) override;

  /// Run direction: x sideways, y forward, its length up to 1.
  void OnMove(const glm::vec2& direction);
  /// Jumps for a 0.1 s key press when the racer stands on the ground; dropped otherwise.
  void OnJump();
  /// Lets the jump key go.
  void ReleaseJump();
  /// Plays the victory dance.
  void OnDance();
  /// Kills the racer.
  void OnDeath();
  /// Shows the red outline of death.
  void OnShowRedOutLine();
  /// Brings the racer back to life where it lies.
  void OnReBorn();
  void OnDoubleJump(int32_t count);
  void OnChangeWeapon();

  /// The input source's direction.
  glm::vec2 VectorVelocity() const;
  void SetVectorVelocity(const glm::vec2& value);

  engine::Ref<AdvancedWalkerController> AWC;
  engine::Ref<CharacterKeyboardInput> CharacterInput;
  engine::Ref<::ChangeModelController> ChangeModelController;
  bool canDie = true;  ///< deadly obstacles kill the player only while set

  /// How long the jump key stays down for one jump request, seconds of game time.
  static constexpr double kJumpPulse = 0.1;
  /// How long deadly obstacles spare the player after a rebirth, seconds of game time.
  static constexpr double kRebirthGrace = 5.0;

private:
  engine::Routine DelayTrigger();
};

}  // namespace Tessaly
