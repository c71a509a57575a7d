#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Log;

/// A sound held in memory: mono float samples (-1..1) at 44.1 kHz. The game's sounds are made
/// here from simple waves (tones, noise bursts, chirps) or read from WAV files.
class AudioClip {
public:
  static constexpr int kSampleRate = 44100;  ///< samples per second of every clip

  AudioClip() = default;
  AudioClip(std::string name, std::vector<float> samples)
      : name_(std::move(name)), samples_(std::move(samples)) {}

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  /// Seconds of sound.
  float length() const { return static_cast<float>(samples_.size()) / kSampleRate; }

  /// A sine tone; the first and last 5 ms fade so it starts and ends without a click.
  static AudioClip Tone(std::string name, float frequency, float seconds, float volume = 0.5f);
  /// White noise that dies away (a gunshot, a crack); the same seed gives the same sound.
  static AudioClip NoiseBurst(std::string name, float seconds, float volume = 0.5f, uint32_t seed = 1);
  /// A sine sweeping from one frequency to another (a head turning, an alarm).
  static AudioClip Chirp(std::string name, float startFrequency, float endFrequency, float seconds,
                         float volume = 0.5f);
  /// Reads a WAV file of any rate and channel count, mixed down to mono 44.1 kHz; a missing or
  /// damaged file is logged as a warning and gives nullopt. The clip is named after the file.
  static std::optional<AudioClip> LoadWav(const std::filesystem::path& path, Log& log);

private:
  std::string name_;
  std::vector<float> samples_;
};

}  // namespace engine
