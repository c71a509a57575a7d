/*
 * Resolves sound names to shared clips, making or loading each on demand. Find tries the finished
 * clips, then the generators, then the names known to be missing, and last the sound folder.
 * Whatever it makes or loads goes into clips_, so later calls stop at the first lookup.
 */
#include "engine/audio/AudioClipLibrary.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
bool IsWavName(const std::string& name) {
  return name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0;
}
}  // namespace

AudioClipLibrary& AudioClipLibrary::Of(Engine& engine) {
  if (auto* library = engine.GetSystem<AudioClipLibrary>()) return *library;
  return engine.AddSystem<AudioClipLibrary>(engine.Logger());
}

void AudioClipLibrary::Add(AudioClip clip) {
  // Copied first, because the clip is moved away below.
  const std::string name = clip.name();
  missing_.erase(name);
  generators_.erase(name);
  clips_[name] = std::make_shared<const AudioClip>(std::move(clip));
}

void AudioClipLibrary::AddGenerated(const std::string& name, std::function<std::vector<float>()> make) {
  if (clips_.count(name) || !make) return;
  // Clears an earlier failed lookup, which would otherwise stay on record.
  missing_.erase(name);
  generators_[name] = std::move(make);
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Find(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  if (auto it = generators_.find(name); it != generators_.end()) {
    // Taken out of the map before it runs, so each generator runs at most once.
    const auto make = std::move(it->second);
    generators_.erase(it);
    auto clip = std::make_shared<const AudioClip>(AudioClip(name, make()));
    clips_[name] = clip;
    return clip;
  }
  if (missing_.count(name)) return nullptr;
  if (IsWavName(name)) {
    if (auto clip = AudioClip::LoadWav(folder_ / name, log_)) {
      // LoadWav names a clip by its bare file name; this one carries the name asked for, so
      // "ui/click.wav" does not become "click.wav".
      auto shared = std::make_shared<const AudioClip>(AudioClip(name, clip->samples()));
      clips_[name] = shared;
      return shared;
    }
  } else {
    log_.Warning("audio: no clip named \"" + name + "\"");
  }
  missing_.insert(name);  // asked once: a missing sound is not reported every time it would play
  return nullptr;
}

}  // namespace engine
