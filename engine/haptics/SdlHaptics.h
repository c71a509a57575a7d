#pragma once

#include <memory>

#include "engine/haptics/Haptics.h"

struct _SDL_Haptic;

namespace engine {

class Log;

/// Vibration through SDL's rumble on the first haptic device (a phone's vibrator, a game pad).
class SdlHaptics final : public Haptics {
public:
  /// Opens the first device that can rumble. Without one: one information line and nullptr, and
  /// the caller keeps the silent haptics.
  static std::unique_ptr<SdlHaptics> Open(Log& log);
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  void Vibrate(float strength, float seconds) override;
  int Requests() const override { return requests_; }

private:
  SdlHaptics() = default;

  _SDL_Haptic* device_ = nullptr;
  bool subsystem_ = false;  // SDL's haptic part was started by us
  int requests_ = 0;
};

}  // namespace engine
