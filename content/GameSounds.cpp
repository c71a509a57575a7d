#include "content/GameSounds.h"

#include <vector>

#include "content/SoundSynth.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace {

using sound_synth::Melody;
using sound_synth::Note;

// Pitches of the notes the tunes use, in hertz.
constexpr float C4 = 261.63f, G4 = 392.0f, A4 = 440.0f, C5 = 523.25f, D5 = 587.33f, E5 = 659.25f,
                G5 = 783.99f, A5 = 880.0f, C6 = 1046.5f, E6 = 1318.5f;
constexpr float A2 = 110.0f, C3 = 130.81f, F2 = 87.31f, G2 = 98.0f;

std::vector<float> Click() {
  const Note notes[] = {{2000.0f, 0.05f}};
  return Melody(notes, 0.35f, 70.0f);
}

std::vector<float> Beep() {
  const Note notes[] = {{A5, 0.18f}};
  return Melody(notes, 0.45f, 8.0f);
}

std::vector<float> Go() {
  auto go = Melody(std::vector<Note>{{C6, 0.6f}}, 0.45f, 3.0f);
  sound_synth::MixInto(go, Melody(std::vector<Note>{{E6, 0.6f}}, 0.25f, 3.0f), 0.0f);
  return go;
}

// Four bars of a light plucked tune over a slow bass: the home screen's loop.
std::vector<float> HomeMusic() {
  const Note tune[] = {{C5, 0.25f}, {E5, 0.25f}, {G5, 0.25f}, {E5, 0.25f}, {A4, 0.25f}, {C5, 0.25f},
                       {E5, 0.25f}, {C5, 0.25f}, {G4, 0.25f}, {C5, 0.25f}, {D5, 0.25f}, {G4, 0.25f},
                       {C5, 0.25f}, {E5, 0.25f}, {D5, 0.25f}, {0.0f, 0.25f}};
  const Note bass[] = {{C3, 1.0f}, {A2, 1.0f}, {G2, 1.0f}, {C3, 1.0f}};
  auto music = Melody(tune, 0.22f, 5.0f);
  sound_synth::MixInto(music, Melody(bass, 0.2f, 1.5f), 0.0f);
  return music;
}

// A driving bass pulse, eighth notes, with a tick on each beat: the race's loop under the doll's tune.
std::vector<float> RaceMusic() {
  std::vector<Note> bass;
  for (float root : {A2, A2, F2, G2})
    for (int i = 0; i < 4; ++i) bass.push_back({root, 0.25f});
  auto music = Melody(bass, 0.3f, 6.0f);
  for (int beat = 0; beat < 8; ++beat)
    sound_synth::MixInto(music, sound_synth::Noise(0.05f, 0.12f, 80.0f, 7u + static_cast<uint32_t>(beat)),
                         0.5f * static_cast<float>(beat));
  music.resize(static_cast<size_t>(4.0f * engine::AudioClip::kSampleRate));
  return music;
}

// A soft grainy scrape that loops while the needle moves.
std::vector<float> Carve() {
  auto scrape = sound_synth::Silence(0.4f);
  for (int grain = 0; grain < 8; ++grain)
    sound_synth::MixInto(scrape, sound_synth::Noise(0.05f, 0.18f, 40.0f, 31u + static_cast<uint32_t>(grain)),
                         0.05f * static_cast<float>(grain));
  scrape.resize(static_cast<size_t>(0.4f * engine::AudioClip::kSampleRate));
  return scrape;
}

// Two quick high pips: the hold has gone on long.
std::vector<float> CandyWarning() {
  const Note notes[] = {{E6, 0.09f}, {0.0f, 0.05f}, {E6, 0.09f}};
  return Melody(notes, 0.4f, 12.0f);
}

// A sharp snap and a few falling shards.
std::vector<float> Crack() {
  auto crack = sound_synth::Noise(0.35f, 0.85f, 18.0f, 4242u);
  for (int shard = 0; shard < 4; ++shard)
    sound_synth::MixInto(crack, sound_synth::Noise(0.06f, 0.3f, 60.0f, 99u + static_cast<uint32_t>(shard)),
                         0.12f + 0.07f * static_cast<float>(shard));
  return crack;
}

std::vector<float> Win() {
  const Note notes[] = {{C5, 0.14f}, {E5, 0.14f}, {G5, 0.14f}, {C6, 0.6f}};
  auto jingle = Melody(notes, 0.4f, 4.0f);
  sound_synth::MixInto(jingle, Melody(std::vector<Note>{{C4, 0.4f}, {G4, 0.6f}}, 0.2f, 3.0f), 0.0f);
  return jingle;
}

std::vector<float> LevelUp() {
  const Note notes[] = {{G4, 0.08f}, {C5, 0.08f}, {E5, 0.08f}, {G5, 0.08f}, {C6, 0.45f}};
  return Melody(notes, 0.4f, 5.0f);
}

}  // namespace

void GameSounds::Register(engine::Engine& engine) {
  // Each sound is synthesised the first time it plays: the home screen needs only its music and
  // the click, the race and the candy game their own.
  auto& clips = engine::AudioClipLibrary::Of(engine);
  clips.AddGenerated(kClick, Click);
  clips.AddGenerated(kCountdownBeep, Beep);
  clips.AddGenerated(kGo, Go);
  clips.AddGenerated(kHomeMusic, HomeMusic);
  clips.AddGenerated(kRaceMusic, RaceMusic);
  clips.AddGenerated(kCarve, Carve);
  clips.AddGenerated(kCandyWarning, CandyWarning);
  clips.AddGenerated(kCrack, Crack);
  clips.AddGenerated(kWin, Win);
  clips.AddGenerated(kLevelUp, LevelUp);
}

engine::AudioSource& GameSounds::AddSource(engine::GameObject& owner, const char* clip, bool loop) {
  engine::Engine::BuildScope scope(owner.GetEngine());  // the source wakes with its clip set
  engine::GameObject& child = owner.GetEngine().CreateChild(owner.transform(), clip);
  auto& source = child.AddComponent<engine::AudioSource>();
  source.clip = clip;
  source.playOnAwake = false;
  source.loop = loop;
  return source;
}

engine::AudioSource& GameSounds::AddMusic(engine::GameObject& owner, const char* clip) {
  engine::Engine::BuildScope scope(owner.GetEngine());
  auto& music = AddSource(owner, clip, true);
  music.volume = kMusicVolume;
  music.playOnAwake = true;
  return music;
}

void GameSounds::ClickButtonsUnder(engine::Transform& root) {
  engine::Ref<engine::AudioSource> click(AddSource(root.gameObject(), kClick));
  for (auto* button : root.gameObject().GetComponentsInChildren<engine::Button>(true))
    button->onClick.AddListener([click] {
      if (auto* source = click.Get()) source->PlayOneShot(kClick);
    });
}
