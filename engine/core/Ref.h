#pragma once

#include <memory>

namespace engine {

/// Shared liveness marker: an engine object holds the only strong reference, handles hold weak
/// ones, so a handle notices the moment its object is freed.
struct LifeToken {};

/// Base of everything the scene owns (objects and components): carries the liveness marker that
/// weak handles watch.
class Object {
public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  /// The marker handles watch; expires when this object is freed.
  std::weak_ptr<LifeToken> Token() const { return token_; }

private:
  std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

/// A weak handle to an engine object or component: reads as empty once the object is destroyed.
template <typename T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object) {
    if (object) token_ = static_cast<const Object*>(object)->Token();
  }
  Ref(T& object) : Ref(&object) {}
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  /// The object, or nullptr when it has been destroyed or the handle was never set.
  T* Get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

private:
  T* ptr_ = nullptr;
  std::weak_ptr<LifeToken> token_;
};

}  // namespace engine
