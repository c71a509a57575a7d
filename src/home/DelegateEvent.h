#pragma once

#include <functional>
#include <utility>
#include <vector>

/// An event other objects listen to and can stop listening to again: adding a listener gives an id
/// that removes it. Listeners are called in the order they were added; one added or removed while
/// the event is being raised takes effect from the next raise.
template <typename... Args>
class DelegateEvent {
public:
  using Listener = std::function<void(Args...)>;

  /// Adds a listener at the end; returns the id that removes it (0 for an empty listener).
  int AddListener(Listener listener) {
    if (!listener) return 0;
    const int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
  }
  /// Removes the listener with this id; unknown ids are ignored.
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  /// Removes every listener.
  void RemoveAllListeners() { listeners_.clear(); }
  /// Calls every listener with the arguments.
  void Invoke(Args... args) const {
    const auto snapshot = listeners_;
    for (const Entry& e : snapshot) e.listener(args...);
  }
  /// Number of listeners.
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }

private:
  struct Entry {
    int id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};
