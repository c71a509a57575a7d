#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

class Transform;

/// Hears when a watched transform changes or goes away, so a system can keep its own copy of the
/// scene's placements up to date without looking at every object. A transform has at most one.
class TransformWatcher {
public:
  /// The transform's local position, rotation, scale or parent changed: its world placement, and
  /// that of everything below it, may have moved.
  virtual void TransformChanged(Transform& transform) = 0;
  /// The transform is being freed; the watcher must forget it.
  virtual void TransformGone(Transform& transform) = 0;

protected:
  ~TransformWatcher() = default;
};

/// Position, rotation and scale of an object, relative to its parent, and the object hierarchy.
/// World values are computed through the parent chain when asked for.
class Transform final : public Component {
public:
  ~Transform() override;

  /// Position relative to the parent.
  const glm::vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Changed();
  }
  /// Rotation relative to the parent.
  const glm::quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    Changed();
  }
  /// Scale relative to the parent.
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Changed();
  }
  /// Local rotation as Euler angles in degrees, each in [0, 360).
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  /// World position.
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& p);
  /// World rotation.
  glm::quat rotation() const;
  void SetRotation(const glm::quat& q);
  /// World rotation as Euler angles in degrees, each in [0, 360).
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  /// Approximate world scale (exact without rotated non-uniform parents).
  glm::vec3 lossyScale() const;

  /// World directions of the local axes.
  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;

  /// Matrix from local space to world space; worked out again only after this transform or one
  /// above it has changed.
  const glm::mat4& localToWorldMatrix() const;
  /// A local point in world space, and back.
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  /// A local direction in world space (rotation only), and back.
  glm::vec3 TransformDirection(const glm::vec3& d) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

  /// Moves by a world offset.
  void Translate(const glm::vec3& worldOffset) { SetPosition(position() + worldOffset); }
  /// Turns by Euler angles in degrees about the local axes.
  void Rotate(const glm::vec3& degrees);
  /// Turns so that forward points at the target.
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  /// The parent, or nullptr at the scene root.
  Transform* parent() const { return parent_; }
  /// Moves under a new parent (nullptr: the scene root). With worldPositionStays the world
  /// placement is kept; otherwise the local values are kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  /// The topmost ancestor (this when at the root).
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  /// A direct child by name, or a path of names separated by '/'; nullptr when absent.
  Transform* Find(std::string_view path) const;
  /// Position among the parent's children.
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  /// Whether this transform is other or lies below it.
  bool IsChildOf(const Transform& other) const;

  /// Grows whenever this transform or one above it changes place, rotation, scale or parent:
  /// equal values mean the world placement is unchanged, so systems can skip re-reading it.
  uint64_t ChainStamp() const;

  /// The watcher told of this transform's changes, or nullptr.
  TransformWatcher* watcher() const { return watcher_; }
  /// Sets (or with nullptr clears) the watcher; the watcher clears it again before it goes.
  void SetWatcher(TransformWatcher* watcher) { watcher_ = watcher; }

private:
  friend class Engine;
  /// Cuts the links to parent and children without any callback (the object is being freed).
  void Unlink();
  /// Takes a new stamp from the engine's counter.
  void Changed();

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t stamp_ = 0;
  TransformWatcher* watcher_ = nullptr;
  // The world matrix as of the chain's stamp it was worked out at (none yet: no stamp is that high).
  mutable glm::mat4 world_{1.0f};
  mutable uint64_t worldStamp_ = UINT64_MAX;
};

}  // namespace engine
