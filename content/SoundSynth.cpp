/*
 * Computes sounds as plain sample vectors: Silence sizes the buffer, Melody and Noise fill one,
 * and MixInto layers finished sounds. Samples are mono floats.
 */
#include "content/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace sound_synth {

std::vector<float> Silence(float seconds) {
  // A negative length counts as zero, since converting a negative float to size_t is undefined.
  return std::vector<float>(static_cast<size_t>(std::max(seconds, 0.0f) * engine::AudioClip::kSampleRate), 0.0f);
}

float TimeOf(size_t i) { return static_cast<float>(i) / engine::AudioClip::kSampleRate; }

std::vector<float> Melody(std::span<const Note> notes, float volume, float decay) {
  float total = 0.0f;
  for (const Note& note : notes) total += note.seconds;
  auto s = Silence(total);
  size_t at = 0;
  for (const Note& note : notes) {
    const size_t length = static_cast<size_t>(note.seconds * engine::AudioClip::kSampleRate);
    // Each note's length is cut to whole samples on its own, apart from the total, so the second
    // test keeps rounding from writing past the end.
    for (size_t i = 0; i < length && at + i < s.size(); ++i) {
      const float t = TimeOf(i);
      // A 5 ms rise keeps each note from clicking.
      const float rise = std::min(t / 0.005f, 1.0f);
      if (note.frequency > 0.0f)
        s[at + i] = volume * rise * std::sin(kTwoPi * note.frequency * t) * std::exp(-decay * t);
    }
    at += length;
  }
  return s;
}

std::vector<float> Noise(float seconds, float volume, float decay, uint32_t seed) {
  auto s = Silence(seconds);
  uint32_t state = seed;
  for (size_t i = 0; i < s.size(); ++i) {
    state = state * 1664525u + 1013904223u;  // a fixed linear congruential sequence
    // The top 24 bits run from 0 to 16777215, which this maps to -1 up to just under 1.
    const float noise = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    s[i] = volume * noise * std::exp(-decay * TimeOf(i));
  }
  return s;
}

void MixInto(std::vector<float>& into, const std::vector<float>& sound, float atSeconds) {
  const size_t start = static_cast<size_t>(std::max(atSeconds, 0.0f) * engine::AudioClip::kSampleRate);
  if (into.size() < start + sound.size()) into.resize(start + sound.size(), 0.0f);
  // Clamping happens at every mix, so order matters: 0.8 + 0.6 - 0.5 ends at 0.5, but 0.8 - 0.5 +
  // 0.6 at 0.9.
  for (size_t i = 0; i < sound.size(); ++i) into[start + i] = std::clamp(into[start + i] + sound[i], -1.0f, 1.0f);
}

}  // namespace sound_synth
