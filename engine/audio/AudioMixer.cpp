/*
 * Keeps a list of voices in the order they started and adds them into each block asked for. Start
 * appends a voice, Mix moves its position on and drops it once it has ended, and Stop removes it
 * early.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

namespace engine {

int AudioMixer::Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  if (!clip || clip->samples().empty()) return 0;
  // Runs before the append, so the list never exceeds kMaxVoices.
  MakeRoom();
  const int id = nextId_++;
  if (nextId_ <= 0) nextId_ = 1;  // ids stay positive for ever; 0 means "nothing plays"
  voices_.push_back({id, std::move(clip), 0, std::max(volume, 0.0f), loop});
  return id;
}

void AudioMixer::MakeRoom() {
  if (voices_.size() < kMaxVoices) return;
  // The first match is the oldest, since new voices go to the back.
  auto victim = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
  voices_.erase(victim != voices_.end() ? victim : voices_.begin());
}

void AudioMixer::Stop(int voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool AudioMixer::IsPlaying(int voice) const {
  return voice > 0 &&
         std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  const auto count = static_cast<size_t>(frames);
  std::fill(out, out + count, 0.0f);
  for (auto& voice : voices_) {
    const auto& samples = voice.clip->samples();
    for (size_t i = 0; i < count; ++i) {
      if (voice.position >= samples.size()) {
        if (!voice.loop) break;
        // Start refuses empty clips, so sample 0 exists. A loop of 3 samples fills 8 frames as 0 1
        // 2 0 1 2 0 1.
        voice.position = 0;
      }
      out[i] += samples[voice.position++] * voice.volume;
    }
  }
  // Clipped after all voices are summed: 0.8 + 0.7 comes out as 1.
  for (size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.clip->samples().size(); });
}

}  // namespace engine
