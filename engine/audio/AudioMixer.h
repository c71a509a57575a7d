#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

/// Sums the sounding voices into mono output blocks. Not thread-safe by itself: the sound output
/// guards it with a mutex, since the sound device pulls blocks from its own thread.
class AudioMixer {
public:
  /// Voices beyond this many replace the oldest one that does not loop (or the oldest of all).
  static constexpr size_t kMaxVoices = 32;

  /// Starts a clip; returns its voice id (above 0), or 0 for a missing or empty clip.
  int Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
  /// Ends a voice at once; an unknown id is ignored.
  void Stop(int voice);
  /// Whether a voice is still sounding.
  bool IsPlaying(int voice) const;
  size_t VoiceCount() const { return voices_.size(); }
  /// Writes the next frames of the mix (overwriting out): the sum of every voice times its
  /// volume, clipped to -1..1. Voices that reach their end stop, looping ones wrap round.
  void Mix(float* out, int frames);

private:
  struct Voice {
    int id;
    std::shared_ptr<const AudioClip> clip;
    size_t position;  // next sample to play
    float volume;
    bool loop;
  };
  void MakeRoom();

  std::vector<Voice> voices_;
  int nextId_ = 1;
};

}  // namespace engine
