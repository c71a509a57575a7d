#include "engine/tween/TweenState.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Durations add up from many frame times; a tween ends when its end is reached within this margin.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void TweenState::Link(const Object& owner) {
  link_ = owner.Token();
  linked_ = true;
}

void TweenState::Advance(double seconds) {
  if (finished_ || paused) return;
  if (LinkLost()) {
    finished_ = true;
    return;
  }
  double step = seconds;
  if (waited_ < delay) {
    waited_ += step;
    if (waited_ < delay - kTimeEpsilon) return;
    step = std::max(0.0, waited_ - delay);
    waited_ = delay;
  }
  if (!Begin()) return;
  elapsed_ += step;
  if (loops >= 0 && elapsed_ >= duration * loops - kTimeEpsilon) {
    Complete();
    return;
  }
  if (duration <= 0.0) {  // endless loops of nothing: hold the end value
    ApplyAt(1.0f);
    return;
  }
  const double cycles = std::floor(elapsed_ / duration);
  const float progress = static_cast<float>((elapsed_ - cycles * duration) / duration);
  const bool backward = loopType == LoopType::Yoyo && std::fmod(cycles, 2.0) >= 1.0;
  ApplyAt(backward ? 1.0f - progress : progress);
}

void TweenState::Kill(bool complete) {
  if (finished_) return;
  if (!complete || LinkLost()) {
    finished_ = true;
    return;
  }
  if (Begin()) Complete();
}

bool TweenState::Begin() {
  if (started_) return true;
  started_ = true;
  if (begin && !begin()) {
    finished_ = true;
    return false;
  }
  return true;
}

bool TweenState::ApplyAt(float progress) {
  if (apply && !apply(EvaluateEase(ease, progress))) {
    finished_ = true;
    return false;
  }
  if (onUpdate) {
    auto fn = onUpdate;  // the callback may replace itself
    fn();
  }
  return true;
}

void TweenState::Complete() {
  // Marked first, so a callback that kills or completes this tween again does nothing.
  finished_ = true;
  if (!ApplyAt(FinalProgress())) return;
  if (onComplete) {
    auto fn = onComplete;
    fn();
  }
}

float TweenState::FinalProgress() const {
  // An even number of yoyo cycles ends where it began.
  return loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0 ? 0.0f : 1.0f;
}

}  // namespace engine
