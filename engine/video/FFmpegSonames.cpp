#include "engine/video/FFmpegSonames.h"

extern "C" {
#include <libavcodec/version.h>
#include <libavformat/version.h>
#include <libavutil/macros.h>
#include <libavutil/version.h>
#include <libswresample/version.h>
#include <libswscale/version.h>
}

namespace engine {

// The library with the major version of the headers: a library of another major has another ABI.
FFmpegSonames FFmpegSonames::Installed() {
  return {
      "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
      "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
      "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
      "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
      "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
  };
}

}  // namespace engine
