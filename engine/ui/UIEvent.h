#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// An event that the scene wires to handlers (a button's click, a zone's swipe): the component
/// raises it without knowing who listens.
template <typename... Args>
class UIEvent {
public:
  using Listener = std::function<void(Args...)>;

  /// Adds a handler; handlers run in the order they were added.
  void AddListener(Listener listener) {
    if (listener) listeners_.push_back(std::move(listener));
  }
  /// Removes every handler.
  void RemoveAllListeners() { listeners_.clear(); }
  /// Calls every handler with the arguments.
  void Invoke(Args... args) const {
    // A handler may add or remove handlers (or free itself) while it runs: call a snapshot.
    const auto snapshot = listeners_;
    for (const auto& listener : snapshot) listener(args...);
  }
  /// Number of handlers.
  size_t ListenerCount() const { return listeners_.size(); }

private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
