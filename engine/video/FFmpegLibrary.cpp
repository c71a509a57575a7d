#include "engine/video/FFmpegLibrary.h"

#include <dlfcn.h>

namespace engine {

FFmpegLibrary::FFmpegLibrary(const FFmpegSonames& sonames) {
  // Each library before the ones that need it, so a failure names the library at fault.
  const std::string* const order[] = {&sonames.avutil, &sonames.swresample, &sonames.swscale, &sonames.avcodec,
                                      &sonames.avformat};
  for (const std::string* soname : order) {
    void* handle = Load(*soname);
    if (!handle) break;
    handles_.push_back(handle);
  }
  if (error_.empty()) BindAll();
  if (!error_.empty()) Forget();
}

FFmpegLibrary::~FFmpegLibrary() { Forget(); }

void* FFmpegLibrary::Load(const std::string& soname) {
  // Local: FFmpeg's names stay out of the game's own symbol lookups. Now: a library that cannot
  // resolve its own symbols fails here, not in the middle of a video. No delete: once loaded, a
  // library stays in memory after the last table closes it, since FFmpeg's codec libraries cannot
  // all be unloaded safely. Unloading leaks what some of them allocate when loaded (about 12 KB a
  // load here, in libpixman and libgomp), and a library that set a thread key with a destructor
  // would leave the worker's exit calling into unmapped code.
  if (soname.empty()) {  // the loader would hand back the game itself
    error_ = "cannot load FFmpeg: a library has no name";
    return nullptr;
  }
  void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!handle) {
    const char* why = dlerror();
    error_ = "cannot load FFmpeg: " + (why ? std::string(why) : soname + " was not found");
  }
  return handle;
}

template <typename Function>
bool FFmpegLibrary::Bind(void* library, const char* name, Function& slot) {
  dlerror();  // a null symbol is told from a missing one only by dlerror
  void* symbol = dlsym(library, name);
  if (const char* why = dlerror(); why || !symbol) {
    error_ = "cannot load FFmpeg: " + (why ? std::string(why) : std::string(name) + " is null");
    return false;
  }
  slot = reinterpret_cast<Function>(symbol);
  return true;
}

// Every function the decoder calls, with the library that defines it.
#define FREEZELINE_FFMPEG_FUNCTIONS(X) \
  X(avutil, av_strerror) \
  X(avutil, av_log_set_level) \
  X(avutil, av_frame_alloc) \
  X(avutil, av_frame_free) \
  X(avutil, av_frame_unref) \
  X(avutil, av_frame_get_buffer) \
  X(avutil, av_channel_layout_default) \
  X(swresample, swr_alloc_set_opts2) \
  X(swresample, swr_init) \
  X(swresample, swr_get_out_samples) \
  X(swresample, swr_convert) \
  X(swresample, swr_free) \
  X(swscale, sws_getCachedContext) \
  X(swscale, sws_scale) \
  X(swscale, sws_freeContext) \
  X(avcodec, avcodec_alloc_context3) \
  X(avcodec, avcodec_free_context) \
  X(avcodec, avcodec_parameters_to_context) \
  X(avcodec, avcodec_open2) \
  X(avcodec, avcodec_send_packet) \
  X(avcodec, avcodec_receive_frame) \
  X(avcodec, avcodec_flush_buffers) \
  X(avcodec, av_packet_alloc) \
  X(avcodec, av_packet_free) \
  X(avcodec, av_packet_unref) \
  X(avformat, avformat_open_input) \
  X(avformat, avformat_find_stream_info) \
  X(avformat, avformat_close_input) \
  X(avformat, av_find_best_stream) \
  X(avformat, av_read_frame) \
  X(avformat, av_seek_frame) \
  X(avformat, av_guess_frame_rate)

bool FFmpegLibrary::BindAll() {
  void* const avutil = handles_[0];
  void* const swresample = handles_[1];
  void* const swscale = handles_[2];
  void* const avcodec = handles_[3];
  void* const avformat = handles_[4];
#define FREEZELINE_BIND(library, function) \
  if (!Bind(library, #function, function)) return false;
  FREEZELINE_FFMPEG_FUNCTIONS(FREEZELINE_BIND)
#undef FREEZELINE_BIND
  return true;
}

// Closes what was opened and clears every pointer, so nothing can call into a library let go.
void FFmpegLibrary::Forget() {
#define FREEZELINE_CLEAR(library, function) function = nullptr;
  FREEZELINE_FFMPEG_FUNCTIONS(FREEZELINE_CLEAR)
#undef FREEZELINE_CLEAR
  for (auto handle = handles_.rbegin(); handle != handles_.rend(); ++handle) dlclose(*handle);
  handles_.clear();
}

#undef FREEZELINE_FFMPEG_FUNCTIONS

}  // namespace engine
