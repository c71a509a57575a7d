#pragma once

#include <string>

namespace engine {

/// Where mixed sound goes. The window build opens the sound card; headless runs and machines
/// without a sound device use the silent output, which accepts everything and plays nothing.
class AudioOutput {
public:
  virtual ~AudioOutput() = default;
  /// Starts a clip on a voice; returns the voice id (0 when nothing will be heard).
  virtual int Play(const std::string& clip, float volume, bool loop) = 0;
  /// Stops a voice.
  virtual void Stop(int voice) = 0;
  /// Whether a voice is still sounding.
  virtual bool IsPlaying(int voice) const = 0;
};

/// The silent output: voices end at once.
class NullAudioOutput final : public AudioOutput {
public:
  int Play(const std::string&, float, bool) override { return 0; }
  void Stop(int) override {}
  bool IsPlaying(int) const override { return false; }
};

}  // namespace engine
