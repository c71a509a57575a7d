#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

/// An SDK event that the game subscribes handlers to. Handlers are called in subscription order;
/// a handler added or removed while the event fires takes effect from the next firing.
template <typename... Args>
class SdkEvent {
public:
  using Handler = std::function<void(Args...)>;

  SdkEvent() = default;
  /// An event that writes "Subscribe <name>" to a call record on each subscription, so the order in
  /// which a game subscribes can be checked.
  SdkEvent(std::string name, std::vector<std::string>* callRecord)
      : name_(std::move(name)), callRecord_(callRecord) {}

  /// The event's name, as the SDK documents it.
  const std::string& Name() const { return name_; }

  /// Adds a handler at the end; returns the id that removes it again.
  int Subscribe(Handler handler) {
    if (callRecord_) callRecord_->push_back("Subscribe " + name_);
    const int id = nextId_++;
    handlers_.push_back({id, std::move(handler)});
    return id;
  }
  /// Removes the handler with this id; unknown ids are ignored.
  void Unsubscribe(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
  }
  /// Calls every handler subscribed now, oldest first.
  void Fire(const Args&... args) const {
    const auto snapshot = handlers_;
    for (const Entry& e : snapshot)
      if (e.handler) e.handler(args...);
  }
  /// Number of subscribed handlers.
  size_t SubscriberCount() const { return handlers_.size(); }

private:
  struct Entry {
    int id;
    Handler handler;
  };
  std::string name_;
  std::vector<std::string>* callRecord_ = nullptr;
  std::vector<Entry> handlers_;
  int nextId_ = 1;
};

}  // namespace sdk
