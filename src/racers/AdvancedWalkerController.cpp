/*
 * Update runs per frame and gathers jump key edges and running time, while FixedUpdate runs
 * ControllerUpdate, which uses those edges up. Within a step the order is fixed: ground probe,
 * state, momentum, jump, then the velocity for the mover. The momentum field and
 * currentControllerState link these stages, each reading what the one before it left.
 */
#include "src/racers/AdvancedWalkerController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/race/GameplayController.h"
#include "src/racers/CeilingDetector.h"
#include "src/racers/CharacterInput.h"
#include "src/racers/Mover.h"
#include "src/racers/WalkerMath.h"

// A missing input or mover is only logged: without a mover ControllerUpdate does nothing, and
// without an input the direction is zero and no jump starts.
void AdvancedWalkerController::Awake() {
  mover = GetComponent<Mover>();
  characterInput = GetComponent<CharacterInput>();
  ceilingDetector = GetComponent<CeilingDetector>();
  tfRoot = &transform();
  if (!characterInput)
    Logger().Warning("No character input script has been attached to this gameobject: '" +
                     gameObject().name() + "'");
  if (!mover)
    Logger().Warning("No mover has been attached to this gameobject: '" + gameObject().name() + "'");
  Setup();
  timeCount = 0.0f;
}

void AdvancedWalkerController::Update() {
  HandleJumpKeyInput();
  const GameplayController* race = GameplayController::Instance();
  if (race && race->GameStatus == GAME_STATUS::playing && !IsFinish &&
      currentControllerState != ControllerState::Death)
    timeCount += static_cast<float>(Time().deltaTime);
}

void AdvancedWalkerController::FixedUpdate() { ControllerUpdate(); }

// Edges stay set until a physics step clears them, because several frames may pass between two
// steps. A tap that starts and ends between steps still starts a jump through jumpKeyWasPressed.
void AdvancedWalkerController::HandleJumpKeyInput() {
  const bool pressed = IsJumpKeyPressed();
  if (pressed && !jumpKeyIsPressed) jumpKeyWasPressed = true;
  if (!pressed && jumpKeyIsPressed) {
    jumpKeyWasLetGo = true;
    // Only a release unlocks jumping, so holding the key through a landing does not start a second
    // jump.
    jumpInputIsLocked = false;
  }
  jumpKeyIsPressed = pressed;
}

void AdvancedWalkerController::ControllerUpdate() {
  Mover* probe = mover.Get();
  if (!probe) return;
  probe->CheckForGround();
  currentControllerState = DetermineControllerState();
  HandleMomentum();
  HandleJumping();

  glm::vec3 velocity(0.0f);
  // Off the ground the input velocity is left out because OnGroundContactLost has already put it
  // into the momentum. Adding it here too would make a 7 m/s run leave the ground at 14 m/s.
  if (currentControllerState == ControllerState::Grounded) velocity = CalculateMovementVelocity();
  velocity += GetMomentum();

  probe->SetExtendSensorRange(IsGrounded());
  probe->SetVelocity(velocity);
  savedVelocity = velocity;
  // Saved in every state, and read by OnGroundContactLost in the next step, before this line runs
  // again.
  savedMovementVelocity = CalculateMovementVelocity();
  // Cleared last, since both DetermineControllerState and HandleJumping read these flags during
  // the step.
  jumpKeyWasLetGo = false;
  jumpKeyWasPressed = false;
  if (auto* ceiling = ceilingDetector.Get()) ceiling->ResetFlags();
}

void AdvancedWalkerController::HandleJumping() {
  if (currentControllerState != ControllerState::Grounded) return;
  if ((jumpKeyIsPressed || jumpKeyWasPressed) && !jumpInputIsLocked) {
    // Contact is lost first, so the momentum OnJumpStart passes to its listeners already holds the
    // running speed.
    OnGroundContactLost();
    OnJumpStart();
    currentControllerState = ControllerState::Jumping;
  }
}

bool AdvancedWalkerController::IsGrounded() const {
  return currentControllerState == ControllerState::Grounded ||
         currentControllerState == ControllerState::Sliding;
}

glm::vec3 AdvancedWalkerController::GetMomentum() const {
  return useLocalMomentum ? ToWorld(momentum) : momentum;
}

bool AdvancedWalkerController::IsJumpKeyPressed() const {
  const CharacterInput* input = characterInput.Get();
  return input && input->IsJumpKeyPressed();
}

glm::vec3 AdvancedWalkerController::CalculateMovementDirection() const {
  const CharacterInput* input = characterInput.Get();
  if (!input || currentControllerState == ControllerState::Death) return glm::vec3(0.0f);
  const float h = input->GetHorizontalMovementInput();
  const float v = input->GetVerticalMovementInput();
  glm::vec3 direction(0.0f);
  if (const engine::Transform* camera = cameraTransform.Get()) {
    const glm::vec3 up = Up();
    // The camera's axes are flattened onto the ground plane and brought back to unit length, so a
    // camera tilted down does not slow the racer.
    direction += walker_math::SafeNormalize(walker_math::ProjectOnPlane(camera->right(), up)) * h;
    direction += walker_math::SafeNormalize(walker_math::ProjectOnPlane(camera->forward(), up)) * v;
  } else {
    const engine::Transform& root = tfRoot ? *tfRoot : transform();
    direction += root.right() * h;
    direction += root.forward() * v;
  }
  // Full input on both axes would give a length of about 1.41, so it is cut to 1. Shorter input is
  // kept: half input gives 3.5 m/s at the default speed.
  if (glm::length(direction) > 1.0f) direction = glm::normalize(direction);
  return direction;
}

glm::vec3 AdvancedWalkerController::CalculateMovementVelocity() const {
  return CalculateMovementDirection() * movementSpeed;
}

float AdvancedWalkerController::GameTime() const {
  // Inside a physics step the game clock is the step's own time, as each step covers its share.
  const engine::TimeState& time = Time();
  return static_cast<float>(time.inFixedTimeStep ? time.fixedTime : time.time);
}

glm::vec3 AdvancedWalkerController::Up() const { return tfRoot ? tfRoot->up() : transform().up(); }

glm::vec3 AdvancedWalkerController::ToWorld(const glm::vec3& v) const {
  return (tfRoot ? *tfRoot : transform()).TransformDirection(v);
}

glm::vec3 AdvancedWalkerController::ToLocal(const glm::vec3& v) const {
  return (tfRoot ? *tfRoot : transform()).InverseTransformDirection(v);
}
