#include "engine/video/FFmpegLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

// Whether the loader has a library in memory, without loading it.
bool InMemory(const std::string& soname) {
  void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

TEST(FFmpegLibraryTest, LoadsWhileATableLivesAndLeavesWithTheLast) {
  const FFmpegSonames installed = FFmpegSonames::Installed();
  ASSERT_FALSE(InMemory(installed.avformat)) << "the game itself does not link FFmpeg";
  auto first = std::make_unique<FFmpegLibrary>(installed);
  ASSERT_TRUE(first->loaded()) << first->error();
  EXPECT_TRUE(first->error().empty());
  EXPECT_NE(first->avformat_open_input, nullptr);
  EXPECT_NE(first->sws_scale, nullptr);
  EXPECT_NE(first->swr_convert, nullptr);
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  EXPECT_EQ(first->av_strerror(AVERROR_EOF, text, sizeof(text)), 0) << "a call goes through to the library";
  EXPECT_STREQ(text, "End of file");

  auto second = std::make_unique<FFmpegLibrary>(installed);
  ASSERT_TRUE(second->loaded());
  EXPECT_EQ(second->avcodec_open2, first->avcodec_open2) << "the second table shares the loaded libraries";
  first.reset();
  EXPECT_TRUE(InMemory(installed.avformat)) << "another table still holds them";
  second.reset();
  EXPECT_FALSE(InMemory(installed.avformat)) << "the last table unloads them";
}

TEST(FFmpegLibraryTest, AMissingLibraryOrFunctionIsNamedAndNothingIsLeftLoaded) {
  const FFmpegSonames installed = FFmpegSonames::Installed();
  struct Case {
    std::string name;
    FFmpegSonames sonames;
    std::string named;  // what the error must name
  };
  FFmpegSonames noUtil = installed, noCodec = installed, noScaler = installed, wrongFormat = installed;
  noUtil.avutil = "libfreezeline-missing-avutil.so.1";
  noCodec.avcodec = "libfreezeline-missing-avcodec.so.1";
  noScaler.swscale = "";
  wrongFormat.avformat = installed.avutil;  // loads, but has none of libavformat's functions
  const Case cases[] = {
      {"the first library missing", noUtil, "libfreezeline-missing-avutil.so.1"},
      {"a later library missing", noCodec, "libfreezeline-missing-avcodec.so.1"},
      {"a library without a name", noScaler, "a library has no name"},
      {"a function missing", wrongFormat, "avformat_open_input"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      const FFmpegLibrary library(c.sonames);
      EXPECT_FALSE(library.loaded());
      EXPECT_EQ(library.error().rfind("cannot load FFmpeg: ", 0), 0u) << library.error();
      EXPECT_NE(library.error().find(c.named), std::string::npos) << library.error();
      EXPECT_EQ(library.av_strerror, nullptr) << "no pointer is left into a library that was let go";
      EXPECT_EQ(library.avformat_open_input, nullptr);
    }
    EXPECT_FALSE(InMemory(installed.avutil)) << "what loaded before the failure was unloaded";
  }
}

}  // namespace
}  // namespace engine
