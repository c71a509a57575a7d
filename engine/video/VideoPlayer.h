#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class UITexture;
class VideoDecoder;
struct VideoFrame;

/// Plays a video file into a run-time texture, with its sound through the game's sound output.
/// A worker decodes a few frames ahead (VideoDecoder); every frame the player takes the picture
/// due at the engine's real time and swaps it into targetTexture, which the renderer uploads.
/// Real time, not game time: a video plays on while the game is paused under it. Headless runs
/// decode the same way and simply never draw.
///
/// A file that cannot be opened or decoded writes one warning and stops the player; the texture
/// keeps whatever it showed before.
class VideoPlayer final : public Behaviour {
public:
  /// Longest a frame waits for the decoder when waitForDecoder is on.
  static constexpr double kDecodeWait = 2.0;

  std::string url;                        ///< path of the file to play
  bool isLooping = false;                 ///< start again from the beginning at the end
  std::shared_ptr<UITexture> targetTexture;  ///< where the pictures go; may be empty (sound only)
  float volume = 1.0f;                    ///< 0..1, read when the sound starts
  /// The game runs on a fixed-step clock (1/60 s a frame, headless or paced by the display), which
  /// may run ahead of the worker: with this on, each frame waits for the decoder to reach the
  /// playback time (bounded by kDecodeWait), so every due picture is shown and runs repeat. Off,
  /// a late picture is skipped instead (for a clock that is real time).
  bool waitForDecoder = true;

  /// Starts url from its beginning (again, when it already plays).
  void Play();
  /// Stops playback and its sound; the texture keeps the last picture.
  void Stop();
  /// Between Play and the end (or Stop, or a failure).
  bool isPlaying() const { return playing_; }
  /// The first picture is decoded and the playback clock runs.
  bool isPrepared() const { return started_; }
  /// Seconds into the file of the picture on show (0 before the first).
  double time() const { return time_; }
  /// Number of the picture on show within the file, from 0; -1 before the first.
  int64_t frame() const { return frame_; }
  /// Pictures in the file: as the file declares it, exact once it was played through.
  int64_t frameCount() const { return frameCount_; }
  /// Pictures put on the texture since Play.
  int64_t framesShown() const { return framesShown_; }
  /// Times the file was played through and started again.
  int loopCount() const { return loop_; }
  /// The failure that stopped the player; empty when none.
  const std::string& error() const { return error_; }
  /// The name of the sound track's clip in the clip library while it plays; empty without sound.
  const std::string& soundClip() const { return soundClip_; }

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  VideoPlayer();
  ~VideoPlayer() override;

private:
  void StartPlayback(double now);
  void Show(VideoFrame& picture);
  void StartSound();
  void StopSound();
  void Fail(const std::string& reason);

  std::unique_ptr<VideoDecoder> decoder_;
  bool playing_ = false;
  bool started_ = false;
  double startedAt_ = 0.0;   // real time of the first picture
  double shownAt_ = 0.0;     // playback time of the picture on show
  double time_ = 0.0;
  int64_t frame_ = -1;
  int64_t frameCount_ = 0;
  int64_t framesShown_ = 0;
  int loop_ = 0;
  std::string error_;
  std::string soundClip_;
  int voice_ = 0;
};

}  // namespace engine
