#pragma once

/// Something that hears the tick service's once-a-second call.
class ITimer {
public:
  virtual ~ITimer() = default;
  /// One second of real time has passed.
  virtual void OnTick() = 0;
  /// Time was added from outside (no part of the game sends this).
  virtual void OnAddTime(int value) = 0;
};
