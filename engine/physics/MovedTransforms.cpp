#include "engine/physics/MovedTransforms.h"

namespace engine {

MovedTransforms::~MovedTransforms() {
  // Transforms can outlive the world; none may call back into it afterwards.
  for (Transform* transform : watched_) transform->SetWatcher(nullptr);
}

void MovedTransforms::WatchChain(Transform& transform) {
  for (Transform* t = &transform; t; t = t->parent()) {
    if (t->watcher() == this) continue;
    t->SetWatcher(this);
    watched_.insert(t);
  }
}

void MovedTransforms::Add(Transform& transform) {
  if (Watches(transform)) TransformChanged(transform);
}

void MovedTransforms::Take(std::vector<Transform*>& moved, bool& everything) {
  everything = overflowed_;
  overflowed_ = false;
  moved.clear();
  moved.swap(moved_);
  // A listed transform may have been freed since; only those still watched are alive.
  std::erase_if(moved, [this](Transform* t) { return !watched_.contains(t); });
}

void MovedTransforms::TransformChanged(Transform& transform) {
  if (muted_ || overflowed_) return;
  if (!moved_.empty() && moved_.back() == &transform) return;
  if (moved_.size() >= kMinimumCapacity + kMovesPerWatched * watched_.size()) {
    overflowed_ = true;
    moved_.clear();
    moved_.shrink_to_fit();
    return;
  }
  moved_.push_back(&transform);
}

void MovedTransforms::TransformGone(Transform& transform) { watched_.erase(&transform); }

}  // namespace engine
