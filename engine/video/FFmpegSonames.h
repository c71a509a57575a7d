#pragma once

#include <string>

namespace engine {

/// The file names the loader finds FFmpeg's five libraries by. Installed() gives the ones the
/// engine was built against; a test may name others to see how a missing library is handled.
struct FFmpegSonames {
  std::string avutil;
  std::string swresample;
  std::string swscale;
  std::string avcodec;
  std::string avformat;

  /// The sonames matching the headers the engine was compiled with (e.g. "libavcodec.so.59").
  static FFmpegSonames Installed();
};

}  // namespace engine
