/*
 * Checks the mixer sample by sample, with clips of constant value so that each sum can be worked
 * out by hand. Start returns a positive id for a voice, or 0 when there is nothing to play; Mix
 * adds up the voices, moves them forward and drops those that have ended. IsPlaying and Stop take
 * the id.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

std::shared_ptr<const AudioClip> Constant(float value, size_t samples) {
  return std::make_shared<const AudioClip>("constant", std::vector<float>(samples, value));
}

TEST(AudioMixerTest, SumsTwoVoicesWithTheirVolumes) {
  AudioMixer mixer;
  const int a = mixer.Start(Constant(0.25f, 4), 1.0f, false);
  const int b = mixer.Start(Constant(0.5f, 8), 0.5f, false);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  EXPECT_NE(a, b);
  float out[6] = {9, 9, 9, 9, 9, 9};
  mixer.Mix(out, 6);
  // 0.25 * 1 + 0.5 * 0.5 = 0.5 while both sound, then 0.25 from b alone. The nines are
  // overwritten, not added to.
  const float expected[6] = {0.5f, 0.5f, 0.5f, 0.5f, 0.25f, 0.25f};  // a ends after four samples
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
  EXPECT_FALSE(mixer.IsPlaying(a));
  EXPECT_TRUE(mixer.IsPlaying(b));

  // b has played six of its eight samples, so two are left and the rest is silence.
  mixer.Mix(out, 6);
  EXPECT_FLOAT_EQ(out[1], 0.25f);
  EXPECT_FLOAT_EQ(out[2], 0.0f) << "b ended after eight samples";
  EXPECT_FALSE(mixer.IsPlaying(b));
  EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST(AudioMixerTest, LoopsWrapStopsEndAndLoudSumsClip) {
  AudioMixer mixer;
  auto ramp = std::make_shared<const AudioClip>("ramp", std::vector<float>{0.1f, 0.2f, 0.3f});
  const int loop = mixer.Start(ramp, 1.0f, true);
  float out[7];
  mixer.Mix(out, 7);
  const float expected[7] = {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f};
  for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
  EXPECT_TRUE(mixer.IsPlaying(loop));
  mixer.Stop(loop);
  EXPECT_FALSE(mixer.IsPlaying(loop));

  mixer.Start(Constant(0.8f, 4), 1.0f, false);
  mixer.Start(Constant(0.8f, 4), 1.0f, false);
  // The sum is clipped, not each voice: 0.8 + 0.8 - 2.7 = -1.1 becomes -1, while clipping -2.7
  // first would give 0.6.
  mixer.Start(Constant(-0.9f, 4), 3.0f, false);
  mixer.Mix(out, 2);
  EXPECT_FLOAT_EQ(out[0], -1.0f) << "0.8 + 0.8 - 2.7 clips at -1";
}

TEST(AudioMixerTest, NothingStartsForEmptyClipsAndTooManyVoicesReplaceTheOldest) {
  AudioMixer mixer;
  EXPECT_EQ(mixer.Start(nullptr, 1.0f, false), 0);
  EXPECT_EQ(mixer.Start(Constant(0.5f, 0), 1.0f, false), 0);
  EXPECT_FALSE(mixer.IsPlaying(0));
  // Stopping an id that was never given out has no effect.
  mixer.Stop(12345);

  const int music = mixer.Start(Constant(0.01f, 100), 1.0f, true);
  const int firstShot = mixer.Start(Constant(0.01f, 100), 1.0f, false);
  // Starts at 2 because the music and the first shot already hold two voices.
  for (size_t i = 2; i < AudioMixer::kMaxVoices; ++i) mixer.Start(Constant(0.01f, 100), 1.0f, false);
  EXPECT_EQ(mixer.VoiceCount(), AudioMixer::kMaxVoices);
  const int extra = mixer.Start(Constant(0.01f, 100), 1.0f, false);
  EXPECT_EQ(mixer.VoiceCount(), AudioMixer::kMaxVoices);
  EXPECT_TRUE(mixer.IsPlaying(extra));
  EXPECT_TRUE(mixer.IsPlaying(music)) << "a looping voice outlives one-shots";
  EXPECT_FALSE(mixer.IsPlaying(firstShot));
}

}  // namespace
}  // namespace engine
