#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace sdk {

/// The answers an SDK owes the game, each due at a moment of real time. The owning SDK hands
/// them over in the routine step of a frame, on the main thread, so the game never hears an
/// answer inside the call that asked for it. Answers fall due in real time, as a phone's SDK
/// works on whatever the game's time scale is.
class CallbackQueue {
public:
  /// The queue of an SDK named `owner` (used in log lines) that runs in this engine.
  CallbackQueue(engine::Engine& engine, std::string owner);

  /// Queues fn to run once delaySeconds of real time have passed (0: at the next delivery).
  void Post(double delaySeconds, std::function<void()> fn);
  /// Runs every answer that is due, earliest first (ties in posting order). Answers posted
  /// while this runs wait for the next delivery. An answer that throws is logged as an error
  /// and the others still run.
  void Deliver();
  /// Number of answers still owed.
  size_t Pending() const { return entries_.size(); }
  /// The real time now, in seconds since the engine started.
  double Now() const;

private:
  struct Entry {
    double due;  ///< real seconds since the engine started
    uint64_t order;
    std::function<void()> fn;
  };

  engine::Engine& engine_;
  std::string owner_;
  std::vector<Entry> entries_;
  uint64_t nextOrder_ = 0;
};

}  // namespace sdk
