/*
 * Checks that a decoder whose FFmpeg cannot be loaded ends with an error and no frames, and that
 * the same clip decodes with the installed libraries, which pins the failure on the library and
 * not on the file.
 */
#include "engine/video/VideoDecoder.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"
#include "tests/support/TestMedia.h"

namespace engine {
namespace {

TEST(VideoDecoderTest, WithoutFFmpegAGoodFileFailsAsAnUnreadableOneDoes) {
  tests::TempFolder folder;
  const auto clip = folder.Path() / "bands.mp4";
  ASSERT_TRUE(testing_support::MakeColourVideo(clip, {"red", "blue"}, 32, 32)) << "needs the ffmpeg tool";
  FFmpegSonames missing = FFmpegSonames::Installed();
  missing.avcodec = "libfreezeline-missing-avcodec.so.1";

  VideoDecoder decoder(clip, true, missing);
  EXPECT_FALSE(decoder.WaitFirstFrame(2.0));
  const VideoStatus status = decoder.Status();
  // Ended without ever being opened is how a failed start shows in the status; the error text says
  // why.
  EXPECT_TRUE(status.ended);
  EXPECT_FALSE(status.opened);
  EXPECT_EQ(status.error.rfind("cannot load FFmpeg: ", 0), 0u) << status.error;
  EXPECT_NE(status.error.find("libfreezeline-missing-avcodec.so.1"), std::string::npos) << status.error;
  // Finished and without frames at once, so a caller that polls these two is not left waiting for
  // a picture.
  EXPECT_TRUE(decoder.Finished());
  EXPECT_FALSE(decoder.HasFrames());
  EXPECT_FALSE(decoder.TakeDue(10.0, 0.5));
  const auto sound = decoder.TakeSound();
  ASSERT_TRUE(sound) << "the sound track is settled (there is none), so nothing waits for it";
  EXPECT_TRUE(sound->empty());

  VideoDecoder installed(clip, false);
  EXPECT_TRUE(installed.WaitFirstFrame(2.0)) << "a decoder with the installed libraries plays the same file";
  EXPECT_TRUE(installed.Status().error.empty()) << installed.Status().error;
}

}  // namespace
}  // namespace engine
