#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name, int scene, uint64_t serial)
    : engine_(engine), name_(std::move(name)), scene_(scene), serial_(serial) {
  auto transform = std::make_unique<Transform>();
  transform_ = transform.get();
  transform_->gameObject_ = this;
  transform_->awoken_ = true;
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  assert(layer >= 0 && layer < 32);
  layer_ = layer;
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  const bool wasActive = activeInHierarchy();
  activeSelf_ = value;
  if (wasActive != activeInHierarchy()) engine_.OnActiveChanged(*this, wasActive);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  Component& ref = *component;
  components_.push_back(std::move(component));
  engine_.OnComponentAdded(ref);
}

}  // namespace engine
