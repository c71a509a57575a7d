/*
 * Forwards settings and controls to the shared TweenState, doing nothing when the handle is empty.
 * Setters return the handle itself so calls chain; the state acts on them later, when the tween
 * advances.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

namespace engine {

Tween& Tween::SetEase(Ease ease) {
  // Read at every write, so a change mid-run shows at the next value.
  if (state_) state_->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(double seconds) {
  if (state_) state_->delay = std::max(0.0, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (state_) {
    // Any negative count means for ever; none at all still plays once.
    state_->loops = loops < 0 ? -1 : std::max(1, loops);
    state_->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
  if (state_) state_->realTime = realTime;
  return *this;
}

Tween& Tween::SetId(const void* id) {
  if (state_) state_->id = id;
  return *this;
}

Tween& Tween::SetLink(const Object& owner) {
  if (state_) state_->Link(owner);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (state_) state_->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (state_) state_->onUpdate = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  if (state_) state_->Kill(complete);
}

void Tween::Pause() {
  // Advance returns early on this flag, so neither delay nor played time builds up.
  if (state_) state_->paused = true;
}

void Tween::Play() {
  if (state_) state_->paused = false;
}

}  // namespace engine
