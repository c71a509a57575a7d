#include "engine/video/VideoPlayer.h"

#include <cstdio>
#include <utility>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/UITexture.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Play() {
  StopSound();
  decoder_.reset();
  started_ = false;
  time_ = 0.0;
  frame_ = -1;
  framesShown_ = 0;
  loop_ = 0;
  error_.clear();
  if (url.empty()) {
    Fail("no file given");
    return;
  }
  decoder_ = std::make_unique<VideoDecoder>(url, isLooping);
  playing_ = true;
}

void VideoPlayer::Stop() {
  StopSound();
  decoder_.reset();  // joins the worker
  playing_ = false;
}

void VideoPlayer::OnDisable() { Stop(); }
void VideoPlayer::OnDestroy() { Stop(); }

void VideoPlayer::Fail(const std::string& reason) {
  error_ = reason;
  GetEngine().Logger().Warning("video: cannot play " + url + " (" + reason + ")");
  Stop();
}

void VideoPlayer::Update() {
  if (!playing_ || !decoder_) return;
  const VideoStatus status = decoder_->Status();
  if (!status.error.empty()) {
    Fail(status.error);
    return;
  }
  const double now = GetEngine().Time().realtimeSinceStartup;
  if (!started_) {
    if (waitForDecoder) decoder_->WaitFirstFrame(kDecodeWait);
    if (!decoder_->HasFrames()) {
      if (decoder_->Finished()) Fail("no picture could be decoded");
      return;  // still opening: the playback clock starts with the first picture
    }
    StartPlayback(now);
  }
  // A hair of slack, so a picture due exactly now is not put off by the clock's rounding.
  const double playback = now - startedAt_ + 1e-6;
  if (auto picture = decoder_->TakeDue(playback, waitForDecoder ? kDecodeWait : 0.0)) Show(*picture);
  time_ = shownAt_;
  if (const int64_t declared = decoder_->Status().frameCount; declared > 0) frameCount_ = declared;
  if (decoder_->Finished()) {
    const VideoStatus last = decoder_->Status();
    if (!last.error.empty()) {
      Fail(last.error);
      return;
    }
    if (last.frameCount > 0) frameCount_ = last.frameCount;
    // The last picture stays up for its own length, then the video has ended.
    if (playback >= last.duration) Stop();
  }
}

void VideoPlayer::StartPlayback(double now) {
  started_ = true;
  startedAt_ = now;
  StartSound();
}

void VideoPlayer::Show(VideoFrame& picture) {
  if (picture.loop != loop_) {
    loop_ = picture.loop;
    StartSound();  // each pass starts its sound again, so sound and pictures meet at every loop
  }
  frame_ = picture.index;
  shownAt_ = picture.passTime;
  ++framesShown_;
  if (targetTexture && targetTexture->SwapPixels(picture.width, picture.height, picture.rgba))
    decoder_->Recycle(std::move(picture.rgba));
}

void VideoPlayer::StartSound() {
  auto* platform = GetEngine().GetSystem<PlatformServices>();
  if (!platform || !decoder_) return;
  auto& clips = AudioClipLibrary::Of(GetEngine());
  if (soundClip_.empty()) {
    auto samples = decoder_->TakeSound();  // decoded before the first picture
    if (!samples || samples->empty()) return;
    char id[32];
    std::snprintf(id, sizeof(id), "%p", static_cast<const void*>(this));
    soundClip_ = "video " + url + " " + id;
    clips.Add(AudioClip(soundClip_, std::move(*samples)));
  }
  if (voice_ != 0) platform->Audio().Stop(voice_);
  voice_ = platform->Audio().Play(soundClip_, volume, false);
}

void VideoPlayer::StopSound() {
  if (auto* platform = GetEngine().GetSystem<PlatformServices>(); platform && voice_ != 0)
    platform->Audio().Stop(voice_);
  voice_ = 0;
  // Only a library that exists: the engine may be tearing down its systems.
  if (auto* clips = GetEngine().GetSystem<AudioClipLibrary>(); clips && !soundClip_.empty()) clips->Remove(soundClip_);
  soundClip_.clear();
}

}  // namespace engine
