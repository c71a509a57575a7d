/*
 * Keeps placement as local position, rotation and scale, and works out world values through the
 * parent chain on request. World setters convert their input to local values through the parent,
 * then Changed takes a fresh stamp and tells the watcher. Only the world matrix is cached;
 * ChainStamp shows whether it still holds, so a change high in the tree needs no walk over the
 * children. SetParent and Unlink keep parent pointers and child lists in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"

namespace engine {

Transform::~Transform() {
  if (watcher_) watcher_->TransformGone(*this);
}

glm::vec3 Transform::localEulerAngles() const { return EulerFromQuat(localRotation_); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  localRotation_ = QuatFromEuler(degrees);
  Changed();
}

const glm::mat4& Transform::localToWorldMatrix() const {
  const uint64_t stamp = ChainStamp();
  if (stamp == worldStamp_) return world_;
  // Acts on a point from right to left: scale, then rotate, then move. Unrotated, with scale 2 and
  // position (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0) in the parent's space.
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
  world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
  worldStamp_ = stamp;
  return world_;
}

glm::vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Changed();
}

glm::quat Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
  // World rotation is parent times local, so the parent's inverse on the left leaves the local
  // part.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  Changed();
}

glm::vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

glm::vec3 Transform::forward() const { return rotation() * kForward; }
glm::vec3 Transform::right() const { return rotation() * kRight; }
glm::vec3 Transform::up() const { return rotation() * kUp; }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
  return glm::inverse(rotation()) * d;
}

void Transform::Rotate(const glm::vec3& degrees) {
  localRotation_ = glm::normalize(localRotation_ * QuatFromEuler(degrees));
  Changed();
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  SetRotation(LookRotation(target - position(), worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (Transform* t = newParent; t; t = t->parent_)
    if (t == this) return;  // refusing a loop keeps the hierarchy a tree

  const bool wasActive = gameObject().activeInHierarchy();
  // The world placement has to be read before the links change; afterwards the same calls would go
  // through the new parent.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  gameObject().RefreshActiveInHierarchy();
  // The new chain may hold older stamps than the old one, so a fresh stamp is needed to keep the
  // cached matrix from passing as current.
  Changed();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // Divides out the new parent's scale per axis: world scale 6 under parent scale 2 gives local
    // 3. An axis the parent flattens to 0 gets 0, which avoids dividing by zero.
    const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                            ps.z != 0 ? worldScale.z / ps.z : 0);
    Changed();  // the scale is part of the placement too
  }
  if (wasActive != gameObject().activeInHierarchy()) GetEngine().OnActiveChanged(gameObject(), wasActive);
}

void Transform::Unlink() {
  if (parent_) std::erase(parent_->children_, this);
  parent_ = nullptr;
  gameObject().RefreshActiveInHierarchy();
  // Children become roots and keep their local values, so their world placement may shift; the new
  // stamp makes matrices cached through the old parent stale.
  for (auto* child : children_) {
    child->parent_ = nullptr;
    child->gameObject().RefreshActiveInHierarchy();
    child->Changed();
  }
  children_.clear();
}

void Transform::Changed() {
  stamp_ = GetEngine().NextTransformStamp();
  if (watcher_) watcher_->TransformChanged(*this);
}

// Takes the highest stamp on the way to the root: own 5, parent 9 and grandparent 7 give 9.
uint64_t Transform::ChainStamp() const {
  uint64_t stamp = stamp_;
  for (const Transform* t = parent_; t; t = t->parent_) stamp = std::max(stamp, t->stamp_);
  return stamp;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (auto* child : children_) {
    if (child->gameObject().name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // A failed branch does not end the search: for "a/b", if the first child named a has no b, the
    // next child named a is tried.
    if (auto* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  // Taken out first, so the index counts places among the other siblings: in A, B, C, moving A to
  // 1 gives B, A, C. An index outside the list is clamped to its ends.
  std::erase(list, this);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->childCount() : 0); }

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

}  // namespace engine
