#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/video/FFmpegSonames.h"

namespace engine {

/// One decoded picture of a video: RGBA bytes, rows top first, and when it is due.
struct VideoFrame {
  double time = 0.0;   ///< seconds from the start of playback; keeps growing across loops
  double passTime = 0.0;  ///< seconds from the start of the file
  int64_t index = 0;   ///< frame number within the file, from 0
  int loop = 0;        ///< how many times the file had been played through before this frame
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

/// What the decoder knows about its file so far.
struct VideoStatus {
  bool opened = false;      ///< the file was opened and has a video stream
  bool ended = false;       ///< the worker has stopped: the file ended (without loop) or failed
  std::string error;        ///< why the file cannot be played; empty while all is well
  int width = 0, height = 0;
  double frameDuration = 0.0;  ///< seconds per frame
  int64_t frameCount = 0;      ///< frames in the file: declared by the file, exact after one pass
  double duration = 0.0;       ///< seconds of one pass; exact after one pass
};

/// Decodes one video file on a worker thread with FFmpeg, a few frames ahead of the player.
/// FFmpeg is loaded by the worker when it starts (FFmpegLibrary), not with the game: a machine
/// without it fails each video as an unreadable file does, and the game goes on.
///
/// The contract between the two threads:
///  1. The main thread owns the decoder: it constructs it, asks for frames and destroys it. Only
///     the main thread calls its public functions.
///  2. The worker thread owns FFmpeg's loaded libraries and every FFmpeg object (demuxer, codecs,
///     scaler, resampler) from its start to its end; the main thread never touches one.
///  3. The two share only what sits under mutex_: the queue of decoded frames (at most
///     kQueueFrames), spare pixel buffers, the sound track, the status and the stop flag.
///  4. The worker decodes the sound track first (the whole of it, up to kMaxSoundSeconds), then
///     the pictures, in file order. When the queue is full it sleeps on a condition variable; the
///     main thread wakes it after taking frames and when stopping.
///  5. The main thread takes the frame due at a playback time: every queued frame whose time has
///     come goes, the last of them is returned. It never waits for the worker, unless it asks to
///     (TakeDue with a wait: bounded, for headless runs on a manual clock) or it destroys the
///     decoder, which raises the stop flag, wakes the worker and joins it.
///  6. The worker never writes to the log (the log is the main thread's): a failure is kept as
///     text in the status, and the main thread writes it.
///  7. Frame times start at 0 with the file's first frame and grow across loops, so "the frame
///     due" is one comparison whatever the loop.
class VideoDecoder {
public:
  static constexpr size_t kQueueFrames = 4;     ///< decoded frames waiting to be shown, at most
  static constexpr int kMaxSide = 4096;         ///< larger pictures are refused
  static constexpr double kMaxSoundSeconds = 600.0;
  static constexpr int kSoundRate = 44100;      ///< the sound track comes out mono at this rate

  /// Starts the worker on a file; loop plays it again from the start at its end. libraries names
  /// the FFmpeg libraries to load (the installed ones unless a test says otherwise).
  VideoDecoder(std::filesystem::path path, bool loop, FFmpegSonames libraries = FFmpegSonames::Installed());
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  /// The frame due at a playback time (the latest queued frame whose time has come), or nullopt
  /// when no new frame is due. With waitSeconds above 0 it waits, at most that long, until the
  /// worker has decoded past that time (or stopped), so no due frame is missed.
  std::optional<VideoFrame> TakeDue(double playbackTime, double waitSeconds = 0.0);
  /// Waits, at most waitSeconds, until the first frame is decoded (or the worker stopped).
  bool WaitFirstFrame(double waitSeconds);
  /// Whether at least one frame is queued or was taken.
  bool HasFrames();
  /// Whether the worker has stopped and every frame it decoded was taken.
  bool Finished();
  /// Gives a frame's pixel buffer back, so the worker fills it again instead of allocating.
  void Recycle(std::vector<uint8_t> buffer);
  /// The sound track, mono float at kSoundRate, once it is fully decoded (empty when the file has
  /// none); nullopt while it is still being decoded. Given once; later calls give nullopt.
  std::optional<std::vector<float>> TakeSound();
  VideoStatus Status();

private:
  struct Worker;
  void Run();
  bool Stopping();
  void Fail(std::string error);  // on the worker: the file cannot be played

  std::filesystem::path path_;
  bool loop_;
  FFmpegSonames libraries_;

  std::mutex mutex_;
  std::condition_variable wake_;   // the worker sleeps on it while the queue is full
  std::condition_variable ready_;  // the main thread waits on it for frames
  bool stop_ = false;
  bool tookFrame_ = false;
  std::deque<VideoFrame> queue_;
  std::vector<std::vector<uint8_t>> spare_;
  std::optional<std::vector<float>> sound_;
  bool soundTaken_ = false;
  VideoStatus status_;

  std::thread thread_;  // last: starts once everything above exists
};

}  // namespace engine
