/*
 * Turns touches, mouse and keys into calls on the PlayerController of the same object. Update
 * sends OnMove when the held state changes, remembering the last one in running_, and OnJump in
 * each frame that asks for a jump.
 */
#include "content/PlayerTouchInput.h"

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "src/racers/PlayerController.h"

namespace {
constexpr const char* kRunKeys[] = {"up", "w", "space"};

bool Down(const engine::Touch& touch) {
  // A touch reported as Ended or Canceled no longer counts, so running stops in the frame the lift
  // is reported.
  return touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled;
}

int FingersDown(const engine::Input& input) {
  int count = 0;
  for (const auto& touch : input.touches()) count += Down(touch) ? 1 : 0;
  return count;
}
}  // namespace

bool PlayerTouchInput::RunHeld() const {
  const engine::Input* input = GetEngine().GetSystem<engine::Input>();
  if (!input) return false;
  if (FingersDown(*input) > 0 || input->GetMouseButton(0)) return true;
  for (const char* key : kRunKeys)
    if (input->GetKey(key)) return true;
  return false;
}

bool PlayerTouchInput::JumpAsked() const {
  const engine::Input* input = GetEngine().GetSystem<engine::Input>();
  if (!input) return false;
  if (input->GetKeyDown("j") || input->GetMouseButtonDown(1)) return true;
  // The new touch is itself counted, so a lone finger just runs, while two landing in the same
  // frame ask for a jump at once.
  if (FingersDown(*input) < 2) return false;
  for (const auto& touch : input->touches())
    if (touch.phase == engine::TouchPhase::Began) return true;
  return false;
}

void PlayerTouchInput::Update() {
  auto* player = GetComponent<Tessaly::PlayerController>();
  if (!player) return;
  // Only changes are passed on, so a direction set elsewhere (a scripted run) is left alone.
  const bool held = RunHeld();
  if (held != running_) {
    running_ = held;
    player->OnMove(held ? glm::vec2(0.0f, 1.0f) : glm::vec2(0.0f));
  }
  if (JumpAsked()) player->OnJump();
}
