/*
 * Makes clips as plain sample arrays, either computed from a formula or decoded from a WAV file.
 * The three generators share one path: SampleCount sizes the array, a loop fills it, and FadeEnds
 * softens both ends before the clip takes the samples over. LoadWav has SDL decode the file and
 * Convert bring it to mono float at the clip rate, without any fade.
 */
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318531f;
constexpr float kFadeSeconds = 0.005f;

// Rounds to the nearest sample, so 0.1 s gives 4410; a negative length gives 0 and so an empty
// clip.
size_t SampleCount(float seconds) {
  return static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(AudioClip::kSampleRate) + 0.5f);
}

// Short fades at both ends, so a wave cut at any phase does not click.
void FadeEnds(std::vector<float>& samples) {
  // At most half the clip, so the two fades never overlap: 100 samples get 50 at each end. With 0
  // or 1 samples the fade is 0 and the loop with its division does not run.
  const size_t fade = std::min(SampleCount(kFadeSeconds), samples.size() / 2);
  for (size_t i = 0; i < fade; ++i) {
    const float gain = static_cast<float>(i) / static_cast<float>(fade);
    samples[i] *= gain;
    samples[samples.size() - 1 - i] *= gain;
  }
}

// The samples of a decoded file in our format. The whole buffer is converted in one pass (SDL's
// streaming resampler holds back a tail of the sound).
std::vector<float> Convert(const SDL_AudioSpec& wavFormat, const Uint8* data, Uint32 length) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, 1,
                        AudioClip::kSampleRate) < 0)
    return {};
  // SDL converts in place and intermediate steps can be larger than the input, so the buffer has
  // len_mult times its size.
  std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::copy(data, data + length, buffer.begin());
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return {};
  // After a conversion only len_cvt bytes are sound; when none was needed, the input bytes already
  // are the result.
  const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
  std::vector<float> samples(bytes / sizeof(float));
  std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
  return samples;
}
}  // namespace

AudioClip AudioClip::Tone(std::string name, float frequency, float seconds, float volume) {
  std::vector<float> samples(SampleCount(seconds));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = volume * std::sin(kTwoPi * frequency * static_cast<float>(i) / kSampleRate);
  FadeEnds(samples);
  return {std::move(name), std::move(samples)};
}

AudioClip AudioClip::NoiseBurst(std::string name, float seconds, float volume, uint32_t seed) {
  std::vector<float> samples(SampleCount(seconds));
  uint32_t state = seed ? seed : 1;  // xorshift stays at 0 forever from a zero seed
  // The level falls to exp(-5), about 0.7 % of its start, by the end of the burst whatever its
  // length. The lower bound keeps a zero length from dividing by zero.
  const float decay = 5.0f / std::max(seconds, 1e-3f);
  for (size_t i = 0; i < samples.size(); ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Maps the full 32-bit range to -1..1.
    const float white = static_cast<float>(state) / 4294967295.0f * 2.0f - 1.0f;
    samples[i] = volume * white * std::exp(-decay * static_cast<float>(i) / kSampleRate);
  }
  FadeEnds(samples);
  return {std::move(name), std::move(samples)};
}

AudioClip AudioClip::Chirp(std::string name, float startFrequency, float endFrequency, float seconds,
                           float volume) {
  std::vector<float> samples(SampleCount(seconds));
  const float duration = std::max(seconds, 1e-3f);
  for (size_t i = 0; i < samples.size(); ++i) {
    // Sweeping from 200 to 400 Hz in 1 s, the phase ends at 200 + 100 = 300 cycles. Multiplying
    // the current frequency by t would give 400 cycles and sweep up to 600 Hz.
    const float t = static_cast<float>(i) / kSampleRate;
    // Phase of a linear sweep: the integral of the frequency over time.
    const float phase =
        kTwoPi * (startFrequency * t + 0.5f * (endFrequency - startFrequency) * t * t / duration);
    samples[i] = volume * std::sin(phase);
  }
  FadeEnds(samples);
  return {std::move(name), std::move(samples)};
}

std::optional<AudioClip> AudioClip::LoadWav(const std::filesystem::path& path, Log& log) {
  SDL_AudioSpec wavFormat{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.string().c_str(), &wavFormat, &data, &length)) {
    log.Warning("audio: cannot read " + path.string() + " (" + SDL_GetError() + ")");
    return std::nullopt;
  }
  std::vector<float> samples = Convert(wavFormat, data, length);
  SDL_FreeWAV(data);
  // Convert reports failure as an empty result, so the length tells it apart from a file that
  // holds no sound.
  if (samples.empty() && length > 0) {
    log.Warning("audio: cannot convert " + path.string() + " (" + SDL_GetError() + ")");
    return std::nullopt;
  }
  return AudioClip(path.filename().string(), std::move(samples));
}

}  // namespace engine
