/*
 * Turns a component's settings into voices on the platform's sound output. The source keeps only
 * voice ids: voice_ for the main clip, where 0 means none, and oneShots_ for overlapping sounds.
 * Each call asks for the output anew and does nothing without one.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/PlatformServices.h"

namespace engine {

AudioOutput* AudioSource::Output() const {
  auto* platform = GetEngine().GetSystem<PlatformServices>();
  return platform ? &platform->Audio() : nullptr;
}

void AudioSource::Play() {
  auto* output = Output();
  if (!output) return;
  // Comes before the mute test, so Play on a muted source still ends the previous voice.
  if (voice_ != 0) output->Stop(voice_);
  voice_ = (mute || clip.empty()) ? 0 : output->Play(clip, std::clamp(volume, 0.0f, 1.0f), loop);
}

void AudioSource::Stop() {
  auto* output = Output();
  if (!output) return;
  if (voice_ != 0) output->Stop(voice_);
  for (int shot : oneShots_) output->Stop(shot);
  voice_ = 0;
  oneShots_.clear();
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
  auto* output = Output();
  if (!output || mute || oneShotClip.empty()) return;
  // Drops the ids of finished shots, so the list does not grow with every sound played.
  std::erase_if(oneShots_, [output](int shot) { return !output->IsPlaying(shot); });
  const int shot = output->Play(oneShotClip, std::clamp(volume * volumeScale, 0.0f, 1.0f), false);
  if (shot != 0) oneShots_.push_back(shot);
}

bool AudioSource::isPlaying() const {
  auto* output = Output();
  return output && voice_ != 0 && output->IsPlaying(voice_);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
