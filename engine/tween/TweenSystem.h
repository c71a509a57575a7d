#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/Tween.h"

namespace engine {

/// Advances every tween once a frame, at the tween step (after routines, before LateUpdate):
/// by the frame's scaled deltaTime, or its unscaled time for tweens set to real time. A tween
/// first moves in the frame after the one it was created in, so it covers exactly its duration
/// from its creation on, like a routine's wait.
///
/// Tweens are not tied to scenes: a scene load ends the tweens of the objects it frees (through
/// their targets and links) and leaves the others running. An exception from a tween's callback
/// is logged and ends that tween; the frame goes on.
class TweenSystem final : public EngineSystem {
public:
  /// Advances the tweens at the tween step and drops the ones that ended.
  void Run(FramePhase phase, Engine& engine) override;

  /// The engine's tween system; logs an error and gives nullptr when none was added.
  static TweenSystem* Of(Engine& engine);
  /// Hands a new tween to the engine's system and returns its handle (empty without a system).
  static Tween Start(Engine& engine, std::shared_ptr<TweenState> state);

  /// Ends every active tween with this id, completing them first when asked; returns how many.
  int Kill(const void* id, bool complete = false);
  /// Ends every active tween.
  int KillAll(bool complete = false);
  /// Number of active tweens with this id.
  int Count(const void* id) const;
  /// Number of active tweens.
  int ActiveCount() const;

private:
  std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace engine
