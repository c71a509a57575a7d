/*
 * Decodes a video file on a worker thread and hands RGBA frames to the main thread through a short
 * queue. Run loads FFmpeg, decodes the whole sound track, then opens the file again for pictures
 * and decodes them pass by pass. The worker sleeps on wake_ while the queue is full; the main
 * thread sleeps on ready_ while it waits for a frame or the end. The mutex guards the queue, the
 * spare buffers, the sound, the status and the stop flag. Pixel buffers circulate: the main thread
 * returns them to spare_ and Publish fills them again.
 */
#include "engine/video/VideoDecoder.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <utility>

#include "engine/video/FFmpegLibrary.h"

namespace engine {

namespace {

// Each deleter calls the library its object came from; it holds the table, which outlives it.
struct FormatCloser {
  const FFmpegLibrary* av = nullptr;
  // FFmpeg's closing functions take the address of the pointer to null it; here that is only the
  // deleter's own copy.
  void operator()(AVFormatContext* c) const { av->avformat_close_input(&c); }
};
struct CodecFreer {
  const FFmpegLibrary* av = nullptr;
  void operator()(AVCodecContext* c) const { av->avcodec_free_context(&c); }
};
struct FrameFreer {
  const FFmpegLibrary* av = nullptr;
  void operator()(AVFrame* f) const { av->av_frame_free(&f); }
};
struct PacketFreer {
  const FFmpegLibrary* av = nullptr;
  void operator()(AVPacket* p) const { av->av_packet_free(&p); }
};
struct ScalerFreer {
  const FFmpegLibrary* av = nullptr;
  void operator()(SwsContext* s) const { av->sws_freeContext(s); }
};
struct ResamplerFreer {
  const FFmpegLibrary* av = nullptr;
  void operator()(SwrContext* s) const { av->swr_free(&s); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecFreer>;
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFreer>;
using ScalerPtr = std::unique_ptr<SwsContext, ScalerFreer>;
using ResamplerPtr = std::unique_ptr<SwrContext, ResamplerFreer>;

std::string ErrorText(const FFmpegLibrary& av, int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av.av_strerror(code, text, sizeof(text));
  return text;
}

// One stream of a file with its decoder opened.
struct OpenStream {
  explicit OpenStream(const FFmpegLibrary& av) : format(nullptr, {&av}), codec(nullptr, {&av}) {}
  FormatPtr format;
  CodecPtr codec;
  // Owned by format, so it is valid only while format stays open.
  AVStream* stream = nullptr;
};

// Opens the best stream of a kind; the error text, or empty when it worked. found is false when
// the file simply has no such stream.
std::string Open(const FFmpegLibrary& av, const std::filesystem::path& path, AVMediaType kind, OpenStream& out, bool& found) {
  found = false;
  AVFormatContext* raw = nullptr;
  // On failure FFmpeg frees the context itself and leaves raw null, so there is nothing to hand to
  // out.
  if (int rc = av.avformat_open_input(&raw, path.string().c_str(), nullptr, nullptr); rc < 0)
    return ErrorText(av, rc);
  out.format.reset(raw);
  if (int rc = av.avformat_find_stream_info(out.format.get(), nullptr); rc < 0) return ErrorText(av, rc);
  const AVCodec* decoder = nullptr;
  const int index = av.av_find_best_stream(out.format.get(), kind, -1, -1, &decoder, 0);
  // Not an error: the caller gets empty text with found still false and decides whether the stream
  // was needed.
  if (index == AVERROR_STREAM_NOT_FOUND) return {};
  if (index < 0 || !decoder) return index < 0 ? ErrorText(av, index) : "no decoder for the stream";
  found = true;
  out.stream = out.format->streams[index];
  out.codec.reset(av.avcodec_alloc_context3(decoder));
  if (!out.codec) return "out of memory";
  if (int rc = av.avcodec_parameters_to_context(out.codec.get(), out.stream->codecpar); rc < 0) return ErrorText(av, rc);
  out.codec->thread_count = 1;  // the machine's cores belong to the game; one ad decodes on one
  if (int rc = av.avcodec_open2(out.codec.get(), decoder, nullptr); rc < 0) return ErrorText(av, rc);
  return {};
}

}  // namespace

// The thread starts inside the initializer list and Run uses the other members at once, so thread_
// has to be declared after everything Run touches.
VideoDecoder::VideoDecoder(std::filesystem::path path, bool loop, FFmpegSonames libraries)
    : path_(std::move(path)), loop_(loop), libraries_(std::move(libraries)), thread_([this] { Run(); }) {}

VideoDecoder::~VideoDecoder() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so that Publish cannot test its wait condition, miss the flag and then
    // sleep through the notification. The join then lasts until the worker's current FFmpeg call
    // returns.
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

// Polled by the worker between packets, so a stop takes effect without waiting for the end of the
// file.
bool VideoDecoder::Stopping() {
  std::lock_guard lock(mutex_);
  return stop_;
}

// ---- main thread ------------------------------------------------------------------------

std::optional<VideoFrame> VideoDecoder::TakeDue(double playbackTime, double waitSeconds) {
  std::optional<VideoFrame> due;
  std::unique_lock lock(mutex_);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(waitSeconds, 0.0));
  while (true) {
    bool popped = false;
    // Drops every due frame but the newest. With frames at 0.00, 0.04 and 0.08 and a playback time
    // of 0.05, the 0.04 frame is returned, the buffer of 0.00 goes to spare_ and 0.08 stays
    // queued.
    while (!queue_.empty() && queue_.front().time <= playbackTime) {
      if (due && spare_.size() < kQueueFrames) spare_.push_back(std::move(due->rgba));
      due = std::move(queue_.front());
      queue_.pop_front();
      popped = true;
    }
    // Popping made room, and the worker may be asleep on a full queue; without this the wait below
    // could run to its deadline.
    if (popped) wake_.notify_one();
    // Done when a later frame already waits, the worker has stopped, or waiting was not asked.
    if (waitSeconds <= 0.0 || !queue_.empty() || status_.ended || stop_) break;
    // After a timeout the loop runs once more with waiting turned off, so a frame that arrived at
    // the last moment is still picked up.
    if (ready_.wait_until(lock, deadline) == std::cv_status::timeout) waitSeconds = 0.0;
  }
  // Remembers that a picture was once available, since WaitFirstFrame and HasFrames must stay true
  // after the queue runs empty.
  if (due) tookFrame_ = true;
  return due;
}

bool VideoDecoder::WaitFirstFrame(double waitSeconds) {
  std::unique_lock lock(mutex_);
  // The end of decoding also wakes the wait, so a file that fails to open returns false at once
  // instead of using up the whole time.
  ready_.wait_for(lock, std::chrono::duration<double>(std::max(waitSeconds, 0.0)),
                  [this] { return !queue_.empty() || tookFrame_ || status_.ended; });
  return !queue_.empty() || tookFrame_;
}

bool VideoDecoder::HasFrames() {
  std::lock_guard lock(mutex_);
  return !queue_.empty() || tookFrame_;
}

bool VideoDecoder::Finished() {
  std::lock_guard lock(mutex_);
  // Both are needed: the worker can end while its last frames still wait to be shown.
  return status_.ended && queue_.empty();
}

void VideoDecoder::Recycle(std::vector<uint8_t> buffer) {
  std::lock_guard lock(mutex_);
  // The cap keeps the pool from growing when more buffers come back than the worker reuses; a
  // surplus one is simply freed.
  if (spare_.size() < kQueueFrames) spare_.push_back(std::move(buffer));
}

std::optional<std::vector<float>> VideoDecoder::TakeSound() {
  std::lock_guard lock(mutex_);
  // Empty both before the sound is decoded and after it was taken. A vector with no samples is
  // different: it means the sound step is over and there is nothing to play.
  if (!sound_ || soundTaken_) return std::nullopt;
  soundTaken_ = true;
  return std::move(*sound_);
}

VideoStatus VideoDecoder::Status() {
  std::lock_guard lock(mutex_);
  return status_;
}

// ---- worker thread ----------------------------------------------------------------------

// The worker's FFmpeg objects and its part of the work; lives on the worker's stack only.
struct VideoDecoder::Worker {
  Worker(VideoDecoder& decoder, const FFmpegLibrary& library) : owner(decoder), av(library) {}
  VideoDecoder& owner;
  // Must stay above the members below, whose initializers call through it.
  const FFmpegLibrary& av;
  OpenStream video{av};
  ScalerPtr scaler{nullptr, {&av}};
  FramePtr frame{av.av_frame_alloc(), {&av}};
  FramePtr converted{av.av_frame_alloc(), {&av}};  // RGBA, in FFmpeg's padded buffer (the scaler may write past a row)
  PacketPtr packet{av.av_packet_alloc(), {&av}};
  int width = 0, height = 0;
  // Kept only when FFmpeg cannot guess a frame rate.
  double frameDuration = 1.0 / 30.0;
  int loop = 0;
  double loopStart = 0.0;     // playback time at which the current pass began
  double passEnd = 0.0;       // end of the newest frame of this pass, from the pass's start
  int64_t passFrames = 0;
  int64_t badPackets = 0;

  std::vector<float> DecodeSound();
  std::string OpenVideo();
  bool DecodePictures();  // false when stopped
  bool Drain();           // hands every frame the codec has ready to the queue; false when stopped
  bool Publish(const AVFrame& picture);
  void EndPass();
  void Fail(std::string error) { owner.Fail(std::move(error)); }
};

void VideoDecoder::Run() {
  // Loaded here, on the worker, so no frame of the game waits for the loader; the table is let go
  // when the worker ends, after every FFmpeg object (the worker's) is gone.
  const FFmpegLibrary av(libraries_);
  if (!av.loaded()) {
    {
      std::lock_guard lock(mutex_);
      sound_.emplace();  // no sound track either: the player need not wait for one
    }
    Fail(av.error());
    return;
  }
  av.av_log_set_level(AV_LOG_QUIET);  // FFmpeg's own messages would go to stderr; failures are reported here
  Worker worker(*this, av);
  // The sound is finished before the first picture is decoded, so frames appear only once
  // TakeSound has its answer.
  std::vector<float> sound = worker.DecodeSound();
  {
    std::lock_guard lock(mutex_);
    sound_ = std::move(sound);
  }
  if (std::string error = worker.OpenVideo(); !error.empty()) {
    Fail(std::move(error));
    return;
  }
  worker.DecodePictures();
  {
    // Reached after a normal end, a stop or a failure inside DecodePictures; in the last case the
    // error text set by Fail is kept.
    std::lock_guard lock(mutex_);
    status_.ended = true;
  }
  ready_.notify_all();
}

void VideoDecoder::Fail(std::string error) {
  {
    std::lock_guard lock(mutex_);
    // The error and the end are set under one lock, so a reader that sees this failure's end also
    // sees its reason.
    status_.error = std::move(error);
    status_.ended = true;
  }
  ready_.notify_all();
}

std::vector<float> VideoDecoder::Worker::DecodeSound() {
  std::vector<float> out;
  // A separate opening of the file, so reading to its end here does not move the position the
  // pictures are read from.
  OpenStream audio(av);
  bool found = false;
  // A file without sound, or with sound we cannot read, still shows its pictures silently.
  if (!Open(av, owner.path_, AVMEDIA_TYPE_AUDIO, audio, found).empty() || !found) return out;
  AVChannelLayout in = audio.codec->ch_layout;
  // Some files give only a channel count; the resampler needs a real layout, so the usual one for
  // that count is used.
  if (in.order == AV_CHANNEL_ORDER_UNSPEC) av.av_channel_layout_default(&in, std::max(in.nb_channels, 1));
  AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
  SwrContext* raw = nullptr;
  if (av.swr_alloc_set_opts2(&raw, &mono, AV_SAMPLE_FMT_FLT, kSoundRate, &in, audio.codec->sample_fmt,
                          audio.codec->sample_rate, 0, nullptr) < 0)
    return out;
  ResamplerPtr resampler(raw, {&av});
  if (av.swr_init(resampler.get()) < 0) return out;
  // The output is mono, so one float is one sample and the limit is seconds times rate.
  const size_t limit = static_cast<size_t>(kMaxSoundSeconds * kSoundRate);
  auto convert = [&](const uint8_t** input, int inputSamples) {
    // An upper bound, not the exact count. If room is 1100 and 1024 samples are made, out grows by
    // 1100 and is then cut back by 76. A failed conversion counts as none made.
    const int room = av.swr_get_out_samples(resampler.get(), inputSamples);
    if (room <= 0) return;
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(room));
    uint8_t* target = reinterpret_cast<uint8_t*>(out.data() + at);
    const int made = av.swr_convert(resampler.get(), &target, room, input, inputSamples);
    out.resize(at + static_cast<size_t>(std::max(made, 0)));
  };
  auto receive = [&] {
    while (av.avcodec_receive_frame(audio.codec.get(), frame.get()) == 0) {
      convert(const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
      av.av_frame_unref(frame.get());
    }
  };
  while (out.size() < limit && !owner.Stopping() && av.av_read_frame(audio.format.get(), packet.get()) >= 0) {
    if (packet->stream_index == audio.stream->index && av.avcodec_send_packet(audio.codec.get(), packet.get()) >= 0)
      receive();
    av.av_packet_unref(packet.get());
  }
  // A null packet tells the decoder that no more input comes, so it releases the frames it held
  // back. The convert call without input then does the same for the samples left in the resampler;
  // this order keeps the tail of the sound in place.
  av.avcodec_send_packet(audio.codec.get(), nullptr);
  receive();
  convert(nullptr, 0);
  // The loop tests the limit only between packets, so the last one can overshoot it.
  if (out.size() > limit) out.resize(limit);
  return out;
}

std::string VideoDecoder::Worker::OpenVideo() {
  bool found = false;
  if (std::string error = Open(av, owner.path_, AVMEDIA_TYPE_VIDEO, video, found); !error.empty()) return error;
  if (!found) return "no video stream";
  width = video.codec->width;
  height = video.codec->height;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
    return "picture size " + std::to_string(width) + " x " + std::to_string(height) + " is not playable";
  const AVRational rate = av.av_guess_frame_rate(video.format.get(), video.stream, nullptr);
  // The rate is inverted to get seconds per frame: 25/1 becomes 0.04.
  if (rate.num > 0 && rate.den > 0) frameDuration = av_q2d(av_inv_q(rate));
  int64_t declared = video.stream->nb_frames;
  double seconds = 0.0;
  if (video.stream->duration != AV_NOPTS_VALUE)
    seconds = static_cast<double>(video.stream->duration) * av_q2d(video.stream->time_base);
  else if (video.format->duration != AV_NOPTS_VALUE)
    seconds = static_cast<double>(video.format->duration) / AV_TIME_BASE;
  // Estimates the count when the container gives none, rounding to the nearest: 9.99 s at 0.04 s a
  // frame is 249.75, so 250.
  if (declared <= 0 && seconds > 0.0) declared = static_cast<int64_t>(seconds / frameDuration + 0.5);
  // Locked only after the slow FFmpeg calls, and all fields are written together, so Status never
  // returns a half-filled description. Count and duration are provisional until EndPass replaces
  // them.
  std::lock_guard lock(owner.mutex_);
  owner.status_.opened = true;
  owner.status_.width = width;
  owner.status_.height = height;
  owner.status_.frameDuration = frameDuration;
  owner.status_.frameCount = declared;
  owner.status_.duration = seconds > 0.0 ? seconds : static_cast<double>(declared) * frameDuration;
  return {};
}

bool VideoDecoder::Worker::DecodePictures() {
  while (!owner.Stopping()) {
    const int rc = av.av_read_frame(video.format.get(), packet.get());
    if (rc >= 0) {
      if (packet->stream_index == video.stream->index &&
          av.avcodec_send_packet(video.codec.get(), packet.get()) < 0)
        ++badPackets;  // a damaged packet: skip it, the next key frame mends the picture
      av.av_packet_unref(packet.get());
      // Emptying the codec after each packet leaves it ready to accept the next one.
      if (!Drain()) return false;
      continue;
    }
    // The file's end: the frames the codec still holds, then the end of this pass.
    av.avcodec_send_packet(video.codec.get(), nullptr);
    if (!Drain()) return false;
    // Without this check a looping file that yields no pictures would go round forever without
    // ever waiting on the queue.
    if (passFrames == 0) {
      Fail(rc == AVERROR_EOF ? "no picture could be decoded" : ErrorText(av, rc));
      return false;
    }
    EndPass();
    if (!owner.loop_) return true;
    // Streams need not start at zero, so the target is the stream's own start time, in its own
    // time base.
    if (av.av_seek_frame(video.format.get(), video.stream->index, video.stream->start_time == AV_NOPTS_VALUE ? 0 : video.stream->start_time,
                      AVSEEK_FLAG_BACKWARD) < 0) {
      Fail("cannot go back to the start to loop");
      return false;
    }
    // A codec that was drained refuses new packets until it is flushed.
    av.avcodec_flush_buffers(video.codec.get());
  }
  return false;
}

void VideoDecoder::Worker::EndPass() {
  {
    std::lock_guard lock(owner.mutex_);
    // The counted frames and the measured length replace what the container declared or OpenVideo
    // estimated.
    owner.status_.frameCount = passFrames;
    owner.status_.duration = passEnd;
  }
  ++loop;
  // Keeps playback time rising across passes: after 50 frames of 0.04 s the next pass starts at
  // 2.0, so its second frame is due at 2.04.
  loopStart += passEnd;
  passEnd = 0.0;
  passFrames = 0;
}

bool VideoDecoder::Worker::Drain() {
  while (av.avcodec_receive_frame(video.codec.get(), frame.get()) == 0) {
    const bool kept = Publish(*frame);
    // Released before the stop check, so the picture is let go on both paths.
    av.av_frame_unref(frame.get());
    if (!kept) return false;
  }
  return true;
}

bool VideoDecoder::Worker::Publish(const AVFrame& picture) {
  VideoFrame out;
  out.index = passFrames;
  out.loop = loop;
  out.width = width;
  out.height = height;
  // Fallback for pictures without a timestamp: the position counted in frames.
  double local = static_cast<double>(passFrames) * frameDuration;
  const int64_t pts = picture.best_effort_timestamp;
  if (pts != AV_NOPTS_VALUE) {
    const int64_t start = video.stream->start_time == AV_NOPTS_VALUE ? 0 : video.stream->start_time;
    // Time is measured from the stream's start: with a time base of 1/12800, a start of 1024 and a
    // pts of 1536, the picture lies at 512/12800 = 0.04 s. Timestamps before the start are held at
    // zero.
    local = std::max(0.0, static_cast<double>(pts - start) * av_q2d(video.stream->time_base));
  }
  out.time = loopStart + local;
  out.passTime = local;
  // FFmpeg either returns the context it is given or frees it and makes a new one, so ownership
  // must be released first. The output size is fixed by OpenVideo; a picture of another size is
  // scaled to it.
  scaler.reset(av.sws_getCachedContext(scaler.release(), picture.width, picture.height,
                                    static_cast<AVPixelFormat>(picture.format), width, height, AV_PIX_FMT_RGBA,
                                    SWS_BILINEAR, nullptr, nullptr, nullptr));
  if (!scaler) return true;  // a picture in a form we cannot convert: skip it
  {
    std::lock_guard lock(owner.mutex_);
    if (!owner.spare_.empty()) {
      out.rgba = std::move(owner.spare_.back());
      owner.spare_.pop_back();
    }
  }
  // Allocated for the first picture and reused for all later ones, as the output size does not
  // change.
  if (!converted->data[0]) {
    converted->format = AV_PIX_FMT_RGBA;
    converted->width = width;
    converted->height = height;
    if (av.av_frame_get_buffer(converted.get(), 64) < 0) return true;
  }
  av.sws_scale(scaler.get(), picture.data, picture.linesize, 0, picture.height, converted->data, converted->linesize);
  const size_t row = static_cast<size_t>(width) * 4;
  out.rgba.resize(row * static_cast<size_t>(height));
  // Copied row by row because the source rows are padded: at a width of 100 a row holds 400 bytes,
  // while linesize may be 448.
  for (int y = 0; y < height; ++y)
    std::memcpy(out.rgba.data() + row * static_cast<size_t>(y),
                converted->data[0] + static_cast<ptrdiff_t>(converted->linesize[0]) * y, row);
  // Counted only after the conversion, so skipped pictures leave no gap in the frame index.
  ++passFrames;
  // Takes the maximum so that a picture with an earlier timestamp cannot shorten the pass.
  passEnd = std::max(passEnd, local + frameDuration);

  std::unique_lock lock(owner.mutex_);
  // A full queue holds the worker back here, which bounds the memory used by decoded pictures. The
  // stop flag is part of the condition, otherwise the destructor would wait forever on a full
  // queue.
  owner.wake_.wait(lock, [this] { return owner.stop_ || owner.queue_.size() < kQueueFrames; });
  if (owner.stop_) return false;
  owner.queue_.push_back(std::move(out));
  // Unlocked before notifying, so the woken thread can take the mutex straight away.
  lock.unlock();
  owner.ready_.notify_all();
  return true;
}

}  // namespace engine
