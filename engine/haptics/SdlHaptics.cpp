/*
 * Finds a device that can rumble through SDL and plays timed vibrations on it; the object owns
 * both the open device and its hold on SDL's haptic subsystem.
 */
#include "engine/haptics/SdlHaptics.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SdlHaptics> SdlHaptics::Open(Log& log) {
  std::unique_ptr<SdlHaptics> haptics(new SdlHaptics());  // private constructor
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    log.Info(std::string("haptics: no rumble device (") + SDL_GetError() + "); vibration is off");
    return nullptr;
  }
  // Set before the search, so that returning nullptr below still makes the destructor release the
  // subsystem.
  haptics->subsystem_ = true;
  for (int i = 0; i < SDL_NumHaptics() && !haptics->device_; ++i) {
    SDL_Haptic* device = SDL_HapticOpen(i);
    if (device && SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0)
      haptics->device_ = device;
    else if (device)
      SDL_HapticClose(device);
  }
  if (!haptics->device_) {
    log.Info("haptics: no rumble device; vibration is off");
    return nullptr;
  }
  const char* name = SDL_HapticName(SDL_HapticIndex(haptics->device_));
  log.Info(std::string("haptics: vibrating through ") + (name ? name : "an unnamed device"));
  return haptics;
}

SdlHaptics::~SdlHaptics() {
  if (device_) SDL_HapticClose(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Vibrate(float strength, float seconds) {
  ++requests_;
  // The negated test turns away NaN as well as zero and negative times.
  if (!device_ || !(seconds > 0.0f)) return;
  // The cap keeps the conversion to whole milliseconds in range: 0.25 seconds gives 250, an
  // infinite time 10000.
  const auto ms = static_cast<Uint32>(std::min(seconds, 10.0f) * 1000.0f);
  SDL_HapticRumblePlay(device_, std::isfinite(strength) ? std::clamp(strength, 0.0f, 1.0f) : 0.0f, ms);
}

}  // namespace engine
