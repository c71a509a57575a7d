#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

/// An event that carries one 3D vector to its listeners. A listener is registered under an owner,
/// which takes it off again, so the owner never hears the event after it has gone.
class VectorEvent {
public:
  using Listener = std::function<void(const glm::vec3&)>;

  /// Adds a listener at the end.
  void AddListener(const void* owner, Listener listener);
  /// Removes every listener registered under this owner.
  void RemoveListener(const void* owner);
  /// Calls every listener, in the order they were added, with the vector.
  void Invoke(const glm::vec3& value) const;
  /// Number of listeners.
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }

private:
  struct Entry {
    const void* owner;
    Listener listener;
  };
  std::vector<Entry> listeners_;
};
