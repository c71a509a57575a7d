#pragma once

#include <string>
#include <vector>

#include "engine/video/FFmpegSonames.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace engine {

/// FFmpeg's libraries, loaded at run time, and the functions the video decoder calls in them.
///
/// The game starts without FFmpeg: its libraries and the codec libraries they pull in cost
/// megabytes of memory that only an advert's video needs. A decoder opens them when it starts and
/// closes its table when it ends. The loader counts the opens: the first one loads the libraries,
/// later ones (another decoder, the next advert) only look them up. Once loaded they stay in
/// memory for the rest of the run, since not every codec library can be unloaded safely.
///
/// Each pointer has the type of the header's own declaration, so a call through it is checked
/// like a direct call. Until loaded() every pointer is null: check loaded() before any call.
class FFmpegLibrary {
public:
  /// Loads the five libraries and looks up every function; error() says what was missing.
  explicit FFmpegLibrary(const FFmpegSonames& sonames);
  ~FFmpegLibrary();  // closes its handles, in the reverse order of loading; the libraries stay loaded
  FFmpegLibrary(const FFmpegLibrary&) = delete;
  FFmpegLibrary& operator=(const FFmpegLibrary&) = delete;

  /// Every library was loaded and every function found.
  bool loaded() const { return error_.empty(); }
  /// Why the libraries cannot be used (the library or the function missing); empty when loaded.
  const std::string& error() const { return error_; }

  // libavutil
  decltype(&::av_strerror) av_strerror = nullptr;
  decltype(&::av_log_set_level) av_log_set_level = nullptr;
  decltype(&::av_frame_alloc) av_frame_alloc = nullptr;
  decltype(&::av_frame_free) av_frame_free = nullptr;
  decltype(&::av_frame_unref) av_frame_unref = nullptr;
  decltype(&::av_frame_get_buffer) av_frame_get_buffer = nullptr;
  decltype(&::av_channel_layout_default) av_channel_layout_default = nullptr;
  // libswresample
  decltype(&::swr_alloc_set_opts2) swr_alloc_set_opts2 = nullptr;
  decltype(&::swr_init) swr_init = nullptr;
  decltype(&::swr_get_out_samples) swr_get_out_samples = nullptr;
  decltype(&::swr_convert) swr_convert = nullptr;
  decltype(&::swr_free) swr_free = nullptr;
  // libswscale
  decltype(&::sws_getCachedContext) sws_getCachedContext = nullptr;
  decltype(&::sws_scale) sws_scale = nullptr;
  decltype(&::sws_freeContext) sws_freeContext = nullptr;
  // libavcodec
  decltype(&::avcodec_alloc_context3) avcodec_alloc_context3 = nullptr;
  decltype(&::avcodec_free_context) avcodec_free_context = nullptr;
  decltype(&::avcodec_parameters_to_context) avcodec_parameters_to_context = nullptr;
  decltype(&::avcodec_open2) avcodec_open2 = nullptr;
  decltype(&::avcodec_send_packet) avcodec_send_packet = nullptr;
  decltype(&::avcodec_receive_frame) avcodec_receive_frame = nullptr;
  decltype(&::avcodec_flush_buffers) avcodec_flush_buffers = nullptr;
  decltype(&::av_packet_alloc) av_packet_alloc = nullptr;
  decltype(&::av_packet_free) av_packet_free = nullptr;
  decltype(&::av_packet_unref) av_packet_unref = nullptr;
  // libavformat
  decltype(&::avformat_open_input) avformat_open_input = nullptr;
  decltype(&::avformat_find_stream_info) avformat_find_stream_info = nullptr;
  decltype(&::avformat_close_input) avformat_close_input = nullptr;
  decltype(&::av_find_best_stream) av_find_best_stream = nullptr;
  decltype(&::av_read_frame) av_read_frame = nullptr;
  decltype(&::av_seek_frame) av_seek_frame = nullptr;
  decltype(&::av_guess_frame_rate) av_guess_frame_rate = nullptr;

private:
  void* Load(const std::string& soname);
  bool BindAll();
  template <typename Function>
  bool Bind(void* library, const char* name, Function& slot);
  void Forget();

  std::vector<void*> handles_;  // in loading order
  std::string error_;
};

}  // namespace engine
