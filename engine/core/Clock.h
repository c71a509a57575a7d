#pragma once

#include <chrono>

namespace engine {

/// Where the engine reads real time from.
class Clock {
public:
  virtual ~Clock() = default;
  /// Seconds since an arbitrary fixed point; never goes backwards.
  virtual double Now() const = 0;
};

/// The machine's steady clock, for the game binary.
class RealClock final : public Clock {
public:
  double Now() const override {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }
};

/// A clock that moves only when told: tests and the headless mode advance it by one frame time
/// before each frame, so runs are reproducible and nothing sleeps.
class ManualClock final : public Clock {
public:
  double Now() const override { return now_; }
  /// Moves the clock forward by seconds.
  void Advance(double seconds) { now_ += seconds; }

private:
  double now_ = 0.0;
};

}  // namespace engine
