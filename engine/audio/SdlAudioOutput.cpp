/*
 * Connects the game's play and stop calls to SDL's audio callback through one mixer. Open starts
 * SDL's audio part, creates the output and then the device; the callback then pulls blocks from
 * the mixer until the destructor closes the device. Each use of the mixer takes the mutex.
 */
#include "engine/audio/SdlAudioOutput.h"

#include <SDL2/SDL.h>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(AudioClipLibrary& clips, Log& log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.Info(std::string("audio: no sound device (") + SDL_GetError() + "); sound is off");
    return nullptr;
  }
  // Created only once SDL's audio part is running, so the destructor's shutdown always matches one
  // successful start.
  std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(clips));  // private constructor
  SDL_AudioSpec wanted{};
  wanted.freq = AudioClip::kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  wanted.callback = &SdlAudioOutput::Callback;
  // The callback keeps this raw pointer, so the output must stay at one address until the device
  // is closed.
  wanted.userdata = output.get();
  SDL_AudioSpec obtained{};
  output->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (output->device_ == 0) {
    log.Info(std::string("audio: no sound device (") + SDL_GetError() + "); sound is off");
    return nullptr;  // the destructor shuts SDL's audio part again
  }
  // SDL opens devices paused; no block is pulled before this call.
  SDL_PauseAudioDevice(output->device_, 0);
  log.Info(std::string("audio: playing through ") + SDL_GetCurrentAudioDriver());
  return output;
}

SdlAudioOutput::~SdlAudioOutput() {
  // Closing waits for a running callback, so the mixer is not used after this.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Callback(void* self, uint8_t* stream, int length) {
  auto& output = *static_cast<SdlAudioOutput*>(self);
  std::lock_guard lock(output.mutex_);
  // The length is in bytes: 4096 bytes of mono float are 1024 frames.
  output.mixer_.Mix(reinterpret_cast<float*>(stream), length / static_cast<int>(sizeof(float)));
}

int SdlAudioOutput::Play(const std::string& clip, float volume, bool loop) {
  // Finding a clip may read a file or run a generator, and holding the mutex meanwhile would keep
  // the callback waiting.
  auto found = clips_.Find(clip);  // on the main thread, outside the lock
  if (!found) return 0;
  std::lock_guard lock(mutex_);
  return mixer_.Start(std::move(found), volume, loop);
}

void SdlAudioOutput::Stop(int voice) {
  std::lock_guard lock(mutex_);
  mixer_.Stop(voice);
}

bool SdlAudioOutput::IsPlaying(int voice) const {
  std::lock_guard lock(mutex_);
  return mixer_.IsPlaying(voice);
}

}  // namespace engine
