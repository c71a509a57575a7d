/*
 * Synthesises the race's sound effects as sample buffers and files them in the engine's clip
 * library under fixed names. Register wraps each helper's buffer in a clip, then registers a
 * gunshot template whose audio source refers to its clip by name alone, so that name has to match
 * the one added to the library.
 */
#include "content/RaceSounds.h"

#include <cmath>
#include <vector>

#include "content/SoundSynth.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "src/tools/AutoDespawnAfterSeconds.h"

namespace {

using sound_synth::kTwoPi;
using sound_synth::Silence;
using sound_synth::TimeOf;

// A falling sweep: the head's creak as it turns.
std::vector<float> TurnHead() {
  auto s = Silence(0.4f);
  float phase = 0.0f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(i);
    // The phase is summed sample by sample because the pitch slides from 420 Hz to 220 Hz over 0.4
    // s; multiplying the current pitch by t instead would make it fall twice as fast.
    phase += kTwoPi * (420.0f - 500.0f * t) / engine::AudioClip::kSampleRate;
    s[i] = 0.4f * std::sin(phase) * (1.0f - t / 0.4f);
  }
  return s;
}

// A short five-note tune that loops while the racers may run.
std::vector<float> AllowMoving() {
  const sound_synth::Note notes[] = {{523.25f, 0.3f}, {659.25f, 0.3f}, {783.99f, 0.3f}, {659.25f, 0.3f}, {587.33f, 0.3f}};
  return sound_synth::Melody(notes, 0.25f, 4.0f);
}

// Noise with a sharp attack: a shot.
std::vector<float> Gunshot() { return sound_synth::Noise(0.5f, 0.8f, 12.0f, 12345u); }

// A buzzing square wave that dies away: the electric death.
std::vector<float> Electric() {
  auto s = Silence(0.8f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(i);
    const float square = std::sin(kTwoPi * 90.0f * t) > 0.0f ? 1.0f : -1.0f;
    // The 13 Hz wobble moves the level between 0.2 and 1.0 of the 0.3 peak, while the last factor
    // fades it to silence at 0.8 s.
    s[i] = 0.3f * square * (0.6f + 0.4f * std::sin(kTwoPi * 13.0f * t)) * (1.0f - t / 0.8f);
  }
  return s;
}

}  // namespace

const engine::Prefab& RaceSounds::Register(engine::Engine& engine) {
  auto& clips = engine::AudioClipLibrary::Of(engine);
  clips.Add(engine::AudioClip(kTurnHead, TurnHead()));
  clips.Add(engine::AudioClip(kAllowMoving, AllowMoving()));
  clips.Add(engine::AudioClip(kGunshot, Gunshot()));
  clips.Add(engine::AudioClip(kElectric, Electric()));
  return engine.Prefabs().Register(kGunshotPath, [](engine::GameObject& shot) {
    shot.AddComponent<engine::AudioSource>().clip = kGunshot;
    shot.AddComponent<Oxwelle::Tools::AutoDespawnAfterSeconds>().delay = 1.0f;
  });
}
