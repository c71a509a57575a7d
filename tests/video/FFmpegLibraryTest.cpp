/*
 * Checks that FFmpeg is loaded at run time and not with the program, that later tables share what
 * the first one loaded, and that a failed load leaves an error and null pointers. Besides reading
 * the table, the tests ask the system's loader through dlopen and ldd. Names come from
 * FFmpegSonames::Installed(), and the failure cases each spoil one name in a copy.
 */
#include "engine/video/FFmpegLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace engine {
namespace {

// Whether the loader has a library in memory, without loading it.
bool InMemory(const std::string& soname) {
  // RTLD_NOLOAD gives a handle just for a library that is already mapped. That handle still adds a
  // reference, so it is closed again to leave the count as it was.
  void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

// What the loader maps when a program starts, as ldd lists it.
std::string LibrariesAtStart(const std::string& program) {
  std::string listing;
  // Error output joins the listing so that a failing check can print it. If popen fails, the
  // listing stays empty and the caller's libc check reports it.
  if (FILE* pipe = popen(("ldd '" + program + "' 2>&1").c_str(), "r")) {
    char chunk[4096];
    while (size_t n = fread(chunk, 1, sizeof(chunk), pipe)) listing.append(chunk, n);
    pclose(pipe);
  }
  return listing;
}

TEST(FFmpegLibraryTest, NoProgramMapsFFmpegAtStart) {
  const FFmpegSonames installed = FFmpegSonames::Installed();
  for (const std::string program : {FREEZELINE_GAME_BINARY, FREEZELINE_EDITOR_BINARY}) {
    SCOPED_TRACE(program);
    const std::string listing = LibrariesAtStart(program);
    // Finding libc proves that ldd really listed the program; an empty listing would otherwise
    // pass every absence check below.
    ASSERT_NE(listing.find("libc.so.6"), std::string::npos) << listing;
    for (const std::string* soname : {&installed.avutil, &installed.swresample, &installed.swscale,
                                      &installed.avcodec, &installed.avformat})
      EXPECT_EQ(listing.find(*soname), std::string::npos) << *soname << " is loaded before main";
  }
}

TEST(FFmpegLibraryTest, TheFirstTableLoadsTheLibrariesAndTheNextOnesFindThemLoaded) {
  const FFmpegSonames installed = FFmpegSonames::Installed();
  auto first = std::make_unique<FFmpegLibrary>(installed);
  ASSERT_TRUE(first->loaded()) << first->error();
  EXPECT_TRUE(first->error().empty());
  EXPECT_NE(first->avformat_open_input, nullptr);
  EXPECT_NE(first->sws_scale, nullptr);
  EXPECT_NE(first->swr_convert, nullptr);
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  EXPECT_EQ(first->av_strerror(AVERROR_EOF, text, sizeof(text)), 0) << "a call goes through to the library";
  EXPECT_STREQ(text, "End of file");
  // Kept for comparison with later tables: an equal address means the same mapped library, not a
  // second copy.
  const auto open = first->avcodec_open2;

  auto second = std::make_unique<FFmpegLibrary>(installed);
  ASSERT_TRUE(second->loaded());
  EXPECT_EQ(second->avcodec_open2, open) << "the second table shares the loaded libraries";
  // Both tables go before the check, so neither of them can be what keeps the libraries in memory.
  first.reset();
  second.reset();
  EXPECT_TRUE(InMemory(installed.avformat)) << "FFmpeg stays for the next video";
  EXPECT_TRUE(InMemory(installed.avcodec));
  const FFmpegLibrary next(installed);
  ASSERT_TRUE(next.loaded());
  EXPECT_EQ(next.avcodec_open2, open);
}

TEST(FFmpegLibraryTest, AMissingLibraryOrFunctionIsNamedAndNoPointerIsLeft) {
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
    const FFmpegLibrary library(c.sonames);
    EXPECT_FALSE(library.loaded());
    // rfind from position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(library.error().rfind("cannot load FFmpeg: ", 0), 0u) << library.error();
    EXPECT_NE(library.error().find(c.named), std::string::npos) << library.error();
    // av_strerror belongs to libavutil, which the last three cases name correctly. Its null
    // pointer there shows that a failure clears the whole table, not just the functions after the
    // point of failure.
    EXPECT_EQ(library.av_strerror, nullptr) << "no function of a table that failed can be called";
    EXPECT_EQ(library.avformat_open_input, nullptr);
  }
}

}  // namespace
}  // namespace engine
