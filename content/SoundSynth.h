#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

/// The game's sound generator: every sound we ship is made here from sine notes and noise, so the
/// game needs no sound files. All clips are mono at the engine's clip rate.
namespace sound_synth {

constexpr float kTwoPi = 6.2831853f;

/// A stretch of silence this many seconds long, to be filled.
std::vector<float> Silence(float seconds);
/// The time in seconds of sample i.
float TimeOf(size_t i);

/// One note of a tune: its pitch in hertz (0 is a rest) and how long it lasts.
struct Note {
  float frequency;
  float seconds;
};
/// A plucked tune: each note a sine at this volume that dies away at decay per second.
std::vector<float> Melody(std::span<const Note> notes, float volume, float decay);
/// White noise at this volume that dies away at decay per second; the same seed gives the same
/// sound every run.
std::vector<float> Noise(float seconds, float volume, float decay, uint32_t seed);
/// Adds a sound into another from the given second on, growing it when needed.
void MixInto(std::vector<float>& into, const std::vector<float>& sound, float atSeconds);

}  // namespace sound_synth
