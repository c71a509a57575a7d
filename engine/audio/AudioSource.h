#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioOutput;

/// Plays a named clip through the device's sound output (the engine's PlatformServices). Without
/// platform services, or on the silent output, it does nothing and never reports playing. With
/// playOnAwake the clip starts each time the source becomes enabled and active (a pooled sound
/// object plays whenever it is taken from its pool); switching it off stops it.
class AudioSource : public Behaviour {
public:
  /// Starts the clip from its beginning (stopping the previous playback of this source).
  void Play();
  /// Stops the clip and every one-shot of this source.
  void Stop();
  /// Plays a clip once over whatever this source plays, at volume times volumeScale.
  void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1.0f);
  /// Whether the clip started by Play is still sounding.
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;

  std::string clip;         ///< clip name in the clip library
  float volume = 1.0f;      ///< 0..1, read when a clip starts
  bool loop = false;        ///< start again at the end until stopped
  bool playOnAwake = true;  ///< play whenever the source becomes enabled and active
  bool mute = false;        ///< plays silently: nothing is started

private:
  AudioOutput* Output() const;

  int voice_ = 0;
  std::vector<int> oneShots_;
};

}  // namespace engine
