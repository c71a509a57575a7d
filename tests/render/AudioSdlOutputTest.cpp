/*
 * Plays library clips through a real SDL audio output, using SDL's dummy driver so that no sound
 * card is needed. The driver name is set in the environment before each Open, which returns null
 * when no device can be opened.
 */
#include "engine/audio/SdlAudioOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

class AudioSdlOutputTest : public ::testing::Test {
protected:
  Log log;
  // Declared after the log because it is built with it.
  AudioClipLibrary clips{log};
};

TEST_F(AudioSdlOutputTest, PlaysLibraryClipsOnTheDummyDevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // SDL's silent device: the mixing thread runs, nothing is heard
  // Five seconds long and looped below, so it cannot run out before IsPlaying is asked.
  clips.Add(AudioClip::Tone("AlowMoving", 440.0f, 5.0f));
  auto output = SdlAudioOutput::Open(clips, log);
  ASSERT_NE(output, nullptr);
  const int voice = output->Play("AlowMoving", 0.8f, true);
  EXPECT_GT(voice, 0);
  EXPECT_TRUE(output->IsPlaying(voice));
  output->Stop(voice);
  EXPECT_FALSE(output->IsPlaying(voice));
  EXPECT_EQ(output->Play("NoSuchSound", 1.0f, false), 0);
}

TEST_F(AudioSdlOutputTest, NoDeviceIsOneInformationLine) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture capture(log);
  EXPECT_EQ(SdlAudioOutput::Open(clips, log), nullptr);
  ASSERT_EQ(capture.Entries().size(), 1u);
  EXPECT_EQ(capture.Entries()[0].level, LogLevel::Info);
  EXPECT_TRUE(capture.Contains("sound is off"));
  // The environment belongs to the whole process, so later tests get the dummy driver back.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace engine
