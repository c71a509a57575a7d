#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "engine/core/Transform.h"

namespace engine {

/// The physics world's list of transforms that moved since it last looked. The world watches the
/// transform of every object it has a record of and every transform above one, so a move anywhere
/// on the way to the root is heard; queries then bring only the objects below a moved transform up
/// to date instead of checking every object.
///
/// A transform that moves again before the list is taken is listed once when the moves follow each
/// other. Should the list grow far beyond the number of watched transforms (a long stretch without
/// a step or a query), it is dropped and Take reports that everything may have moved.
class MovedTransforms final : public TransformWatcher {
public:
  MovedTransforms() = default;
  /// Stops watching every transform still watched.
  ~MovedTransforms();
  MovedTransforms(const MovedTransforms&) = delete;
  MovedTransforms& operator=(const MovedTransforms&) = delete;

  /// Watches a transform and every transform above it.
  void WatchChain(Transform& transform);
  /// Whether this list watches the transform.
  bool Watches(const Transform& transform) const { return transform.watcher() == this; }
  /// Adds a transform as moved (for moves the list was deaf to); unwatched ones are left out.
  void Add(Transform& transform);
  /// While muted, moves are not listed (the world writing placements it already knows).
  void SetMuted(bool muted) { muted_ = muted; }

  /// Puts the live transforms moved since the last call into `moved` (oldest first) and empties the
  /// list; `everything` is set when the list was dropped and any watched transform may have moved.
  void Take(std::vector<Transform*>& moved, bool& everything);

  void TransformChanged(Transform& transform) override;
  void TransformGone(Transform& transform) override;

  /// Listed moves beyond this many per watched transform drop the list.
  static constexpr size_t kMovesPerWatched = 4;
  /// Listed moves allowed however few transforms are watched.
  static constexpr size_t kMinimumCapacity = 1024;

private:
  std::unordered_set<Transform*> watched_;
  std::vector<Transform*> moved_;
  bool overflowed_ = false;
  bool muted_ = false;
};

}  // namespace engine
