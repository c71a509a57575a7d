/*
 * Keeps the list of running tweens and advances it once a frame. Start stamps a tween with the
 * current frame number and appends it; Run passes over it during that frame, steps it in later
 * ones and finally erases whatever is no longer active. The kill methods end tweens without
 * touching the list, so ended entries stay in it until the next sweep.
 */
#include "engine/tween/TweenSystem.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

void TweenSystem::Run(FramePhase phase, Engine& engine) {
  if (phase != FramePhase::Tweens) return;
  const TimeState& time = engine.Time();
  // Callbacks may add tweens (appended, they wait for the next frame) or kill any of them.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    // Copies the pointer, because a callback that starts a tween can make the vector reallocate
    // and would leave a reference into it dangling.
    std::shared_ptr<TweenState> tween = tweens_[i];
    if (!tween->active() || tween->createdFrame == time.frameCount) continue;
    try {
      tween->Advance(tween->realTime ? time.unscaledDeltaTime : time.deltaTime);
    } catch (const std::exception& e) {
      engine.Logger().Error(std::string("Exception in tween callback: ") + e.what());
      tween->Kill(false);
    } catch (...) {
      engine.Logger().Error("Exception in tween callback: unknown exception");
      tween->Kill(false);
    }
  }
  // Erasing waits until the loop is over, so that no index shifts while tweens are being advanced.
  std::erase_if(tweens_, [](const auto& t) { return !t->active(); });
}

TweenSystem* TweenSystem::Of(Engine& engine) {
  auto* system = engine.GetSystem<TweenSystem>();
  if (!system) engine.Logger().Error("No TweenSystem in the engine: the tween is dropped");
  return system;
}

Tween TweenSystem::Start(Engine& engine, std::shared_ptr<TweenState> state) {
  TweenSystem* system = Of(engine);
  if (!system) return Tween();
  state->createdFrame = engine.Time().frameCount;
  system->tweens_.push_back(state);
  return Tween(std::move(state));
}

int TweenSystem::Kill(const void* id, bool complete) {
  if (!id) return 0;  // tweens without an id are not one group
  // A snapshot: completing one tween may start or kill others.
  const auto snapshot = tweens_;
  int killed = 0;
  for (const auto& t : snapshot) {
    // Tested when its turn comes, so a tween already ended by an earlier one's completion is not
    // counted.
    if (!t->active() || t->id != id) continue;
    t->Kill(complete);
    ++killed;
  }
  return killed;
}

int TweenSystem::KillAll(bool complete) {
  const auto snapshot = tweens_;
  int killed = 0;
  for (const auto& t : snapshot) {
    if (!t->active()) continue;
    t->Kill(complete);
    ++killed;
  }
  return killed;
}

int TweenSystem::Count(const void* id) const {
  int n = 0;
  // Unlike Kill, a null id is accepted here and counts the active tweens that have none.
  for (const auto& t : tweens_) n += t->active() && t->id == id ? 1 : 0;
  return n;
}

int TweenSystem::ActiveCount() const {
  int n = 0;
  for (const auto& t : tweens_) n += t->active() ? 1 : 0;
  return n;
}

}  // namespace engine
