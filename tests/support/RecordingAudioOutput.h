#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace testing_support {

/// A sound output that remembers what was played; a voice sounds until stopped.
class RecordingAudioOutput final : public engine::AudioOutput {
public:
  struct Started {
    std::string clip;
    float volume;
    bool loop;
  };
  int Play(const std::string& clip, float volume, bool loop) override {
    started.push_back({clip, volume, loop});
    sounding.insert(nextVoice);
    voiceClips.push_back(clip);
    return nextVoice++;
  }
  void Stop(int voice) override {
    stopped.push_back(voice);
    sounding.erase(voice);
  }
  bool IsPlaying(int voice) const override { return sounding.count(voice) > 0; }

  /// How many times a clip was started.
  int Count(const std::string& clip) const {
    int n = 0;
    for (const Started& s : started) n += s.clip == clip ? 1 : 0;
    return n;
  }
  /// Whether some voice of this clip still sounds.
  bool Sounding(const std::string& clip) const {
    for (int voice : sounding)
      if (voiceClips[static_cast<size_t>(voice - 1)] == clip) return true;
    return false;
  }
  /// The clips started, in order, leaving out those named in skip.
  std::vector<std::string> Clips(const std::set<std::string>& skip = {}) const {
    std::vector<std::string> out;
    for (const Started& s : started)
      if (!skip.count(s.clip)) out.push_back(s.clip);
    return out;
  }

  std::vector<Started> started;
  std::vector<int> stopped;
  std::set<int> sounding;
  std::vector<std::string> voiceClips;  ///< clip of voice i + 1
  int nextVoice = 1;
};

}  // namespace testing_support
