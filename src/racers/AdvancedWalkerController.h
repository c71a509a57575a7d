#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "src/racers/Controller.h"
#include "src/racers/ControllerState.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class AnimationControl;
class CeilingDetector;
class CharacterInput;
class Mover;

/// The walker: what moves every racer, the player's and the computer's alike.
///
/// How it works. Each frame it notes the edges of the jump key (the input source's jump flag) and,
/// while the race is on and the racer is neither finished nor dead, adds the frame time to the
/// racer's running time. Each physics step it:
///  1. probes the ground (Mover);
///  2. moves to the next of its six states by a fixed table: the current state, whether the
///     momentum points up, whether the probe met ground and whether that ground is too steep;
///  3. works out the momentum the racer carries from step to step: gravity pulls it down, on the
///     ground it is cut to nothing pointing down, in the air the input steers it a little, on a
///     slide the slope pulls it along, and friction eats the horizontal part (hard on the ground
///     and when dead, gently in the air);
///  4. starts a jump when the racer is on the ground and the jump key went down;
///  5. hands the body the input-driven velocity (on the ground only) plus the momentum.
/// Leaving the ground turns the input-driven velocity into momentum, so a racer that runs off a
/// ledge or jumps keeps its speed in the air.
///
/// The race reaches every racer through its walker: it names the racers, reads their state and
/// velocity while the doll looks, kills them, refreshes their ranking records and makes the player
/// dance. The racers' controllers steer only through the input source.
class AdvancedWalkerController : public Controller {
public:
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

  glm::vec3 GetVelocity() const override { return savedVelocity; }
  glm::vec3 GetMovementVelocity() const override { return savedMovementVelocity; }
  bool IsGrounded() const override;
  /// Whether the racer slides down ground too steep to walk.
  bool IsSliding() const { return currentControllerState == ControllerState::Sliding; }
  /// The momentum in world space, metres per second.
  glm::vec3 GetMomentum() const;

  /// Hook run once at wake, before the running time is reset.
  virtual void Setup() {}
  /// Unit (or shorter) world direction the input asks for.
  virtual glm::vec3 CalculateMovementDirection() const;
  /// The input direction times movementSpeed, metres per second.
  virtual glm::vec3 CalculateMovementVelocity() const;
  /// Whether the input source holds the jump key (false without one).
  virtual bool IsJumpKeyPressed() const;

  /// Kills the racer: it stops taking input, shows its death and is shot by the doll's laser.
  void OnDeath();
  /// Plays the victory dance.
  void OnDance();
  /// Picks the racer's display name and adds its ranking record to the race.
  void SetUpName();
  /// A computer racer's name tag in the world (its flag, then its name); nullptr without one.
  engine::Transform* NameTag() const;
  /// Refreshes the racer's ranking record.
  void SetFinishDistance();
  /// Reads the velocity as zero until the next physics step.
  void ResetSavedVelocity() { savedVelocity = glm::vec3(0.0f); }

  engine::Ref<engine::GameObject> Bloodpf;  ///< blood effect shown at death; may be unset
  engine::Ref<engine::Transform> tfRoot;    ///< its up, right and forward axes are the walker's frame
  engine::Ref<Mover> mover;
  engine::Ref<CharacterInput> characterInput;
  engine::Ref<CeilingDetector> ceilingDetector;
  bool IsFinish = false;  ///< across the finish line; set by the racer's controller
  bool IsNPC = true;      ///< a computer racer; the player's controller clears it
  engine::Ref<::AnimationControl> AnimationControl;
  engine::Ref<engine::Transform> tfModel;  ///< the visible character model, a child of the racer
  bool jumpInputIsLocked = false;          ///< a jump started and the key has not been released since
  bool jumpKeyWasPressed = false;          ///< the key went down since the last physics step
  bool jumpKeyWasLetGo = false;            ///< the key went up since the last physics step
  bool jumpKeyIsPressed = false;           ///< the key's state in the last frame
  std::string NameID;                      ///< display name and ranking key
  float movementSpeed = 7.0f;              ///< ground speed at full input, metres per second
  float airControlRate = 2.0f;             ///< how fast the input steers horizontal momentum in the air
  float jumpSpeed = 10.0f;                 ///< upward speed while jumping, metres per second
  float jumpDuration = 0.2f;               ///< longest jump push, seconds
  float currentJumpStartTime = 0.0f;       ///< game time the current jump began, seconds
  float airFriction = 0.5f;               ///< horizontal momentum decay in the air, metres per second squared
  float groundFriction = 100.0f;          ///< horizontal momentum decay on the ground and when dead, m/s^2
  glm::vec3 momentum{0.0f};               ///< carried between steps, metres per second
  glm::vec3 savedVelocity{0.0f};          ///< the last velocity handed to the body, metres per second
  glm::vec3 savedMovementVelocity{0.0f};  ///< input-driven part of it, metres per second
  float gravity = 30.0f;                  ///< downward acceleration, metres per second squared
  float slideGravity = 5.0f;              ///< extra pull down a too-steep slope, metres per second squared
  float slopeLimit = 80.0f;               ///< steepest walkable ground, degrees from up
  bool useLocalMomentum = false;          ///< momentum is kept in the root's local space
  ControllerState currentControllerState = ControllerState::Falling;
  engine::Ref<engine::Transform> cameraTransform;  ///< when set, input is taken relative to it
  float timeCount = 0.0f;                          ///< running time, seconds of game time

  /// Local height the model comes back up to at the end of its death pose; the blood stays until then.
  static constexpr float kModelStandHeight = 0.52f;

private:
  // AdvancedWalkerController.cpp
  void HandleJumpKeyInput();
  void ControllerUpdate();
  void HandleJumping();
  float GameTime() const;
  glm::vec3 Up() const;
  glm::vec3 ToWorld(const glm::vec3& v) const;
  glm::vec3 ToLocal(const glm::vec3& v) const;

  // AdvancedWalkerController_States.cpp
  ControllerState DetermineControllerState();
  bool IsRisingOrFalling() const;
  bool IsRising() const;
  bool IsGroundTooSteep() const;
  bool IsSlidingGround() const;
  bool CeilingHit() const;
  void OnGroundContactLost();
  void OnGroundContactRegained();
  void OnJumpStart();
  void OnCeilingContact();

  // AdvancedWalkerController_Momentum.cpp
  void HandleMomentum();
  glm::vec3 SteerInAir(glm::vec3 horizontal, float dt) const;
  glm::vec3 SlideAlongSlope(glm::vec3 momentumWorld, float dt) const;

  // AdvancedWalkerController_Race.cpp
  engine::Routine IEFixAniPos();
  std::string PickNameID() const;
};
