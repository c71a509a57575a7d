#pragma once

namespace engine {

/// Vibration of the device. Without a rumble device every call is a no-op.
class Haptics {
public:
  virtual ~Haptics() = default;
  /// Vibrates at strength 0..1 for a number of seconds.
  virtual void Vibrate(float strength, float seconds) = 0;
  /// Number of vibrations asked for so far (for tests and reports).
  virtual int Requests() const = 0;
};

/// Haptics for machines with no rumble device: counts requests and does nothing else.
class NullHaptics final : public Haptics {
public:
  void Vibrate(float, float) override { ++requests_; }
  int Requests() const override { return requests_; }

private:
  int requests_ = 0;
};

}  // namespace engine
