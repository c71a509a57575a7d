#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"

namespace engine {

class AudioClipLibrary;
class Log;

/// The sound card through SDL: voices are mixed in SDL's audio callback on the device's thread;
/// the game's calls reach the mixer on the main thread, one mutex between the two. Clips are
/// looked up by name in the clip library when they start.
class SdlAudioOutput final : public AudioOutput {
public:
  /// Opens the default sound device (mono float at 44.1 kHz; SDL converts to what the device
  /// wants). Without a device: one information line and nullptr, and the caller keeps the
  /// silent output. The library must outlive the output.
  static std::unique_ptr<SdlAudioOutput> Open(AudioClipLibrary& clips, Log& log);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  int Play(const std::string& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;

private:
  explicit SdlAudioOutput(AudioClipLibrary& clips) : clips_(clips) {}
  static void Callback(void* self, uint8_t* stream, int length);

  AudioClipLibrary& clips_;
  mutable std::mutex mutex_;  // guards mixer_ between the main thread and the device's thread
  AudioMixer mixer_;
  uint32_t device_ = 0;
};

}  // namespace engine
