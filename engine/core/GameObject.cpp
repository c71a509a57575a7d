/*
 * Builds a scene object around its Transform, takes in further components and keeps the cached
 * activeInHierarchy flag right. SetActive changes the object's own flag, pushes the result down
 * the tree and then informs the engine.
 */
#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name, int scene, uint64_t serial)
    : engine_(engine), name_(std::move(name)), scene_(scene), serial_(serial) {
  // Wired by hand instead of through Attach, so OnComponentAdded is not called for it and it stays
  // first in components_.
  auto transform = std::make_unique<Transform>();
  transform_ = transform.get();
  transform_->gameObject_ = this;
  transform_->engine_ = &engine;
  transform_->awoken_ = true;
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  assert(layer >= 0 && layer < 32);
  layer_ = layer;
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_->parent();
  const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // everything below already agrees
  activeInHierarchy_ = now;
  for (Transform* child : transform_->children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  const bool wasActive = activeInHierarchy_;
  activeSelf_ = value;
  RefreshActiveInHierarchy();
  // Switching off a child of an inactive parent changes only activeSelf_, so the engine hears
  // nothing.
  if (wasActive != activeInHierarchy_) engine_.OnActiveChanged(*this, wasActive);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  component->engine_ = &engine_;
  // Taken before the move, which leaves component null.
  Component& ref = *component;
  components_.push_back(std::move(component));
  engine_.OnComponentAdded(ref);
}

}  // namespace engine
