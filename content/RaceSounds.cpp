#include "content/RaceSounds.h"

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "src/tools/AutoDespawnAfterSeconds.h"

namespace {

constexpr float kTwoPi = 6.2831853f;

std::vector<float> Samples(float seconds) {
  return std::vector<float>(static_cast<size_t>(seconds * engine::AudioClip::kSampleRate), 0.0f);
}

float At(size_t i) { return static_cast<float>(i) / engine::AudioClip::kSampleRate; }

// A falling sweep: the head's creak as it turns.
std::vector<float> TurnHead() {
  auto s = Samples(0.4f);
  float phase = 0.0f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = At(i);
    phase += kTwoPi * (420.0f - 500.0f * t) / engine::AudioClip::kSampleRate;
    s[i] = 0.4f * std::sin(phase) * (1.0f - t / 0.4f);
  }
  return s;
}

// A short five-note tune that loops while the racers may run.
std::vector<float> AllowMoving() {
  const float notes[] = {523.25f, 659.25f, 783.99f, 659.25f, 587.33f};
  auto s = Samples(1.5f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = At(i);
    const size_t note = std::min<size_t>(static_cast<size_t>(t / 0.3f), 4);
    const float local = t - 0.3f * static_cast<float>(note);
    s[i] = 0.25f * std::sin(kTwoPi * notes[note] * t) * std::exp(-4.0f * local);
  }
  return s;
}

// Noise with a sharp attack: a shot. A fixed linear congruential sequence keeps it the same every run.
std::vector<float> Gunshot() {
  auto s = Samples(0.5f);
  uint32_t state = 12345u;
  for (size_t i = 0; i < s.size(); ++i) {
    state = state * 1664525u + 1013904223u;
    const float noise = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    s[i] = 0.8f * noise * std::exp(-12.0f * At(i));
  }
  return s;
}

// A buzzing square wave that dies away: the electric death.
std::vector<float> Electric() {
  auto s = Samples(0.8f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = At(i);
    const float square = std::sin(kTwoPi * 90.0f * t) > 0.0f ? 1.0f : -1.0f;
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
