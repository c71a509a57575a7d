/*
 * Checks how an audio source turns its fields and its object's active state into calls on the
 * platform's audio output. A recording output stands in for the device and lists what was started,
 * what was stopped and what is still sounding, so the tests read the order of calls from it. One
 * test runs without any platform.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/platform/PlatformServices.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingAudioOutput.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPlatform.h"

namespace engine {
namespace {

using RecordingOutput = testing_support::RecordingAudioOutput;

// A base class listed before the engine fixture, so the folder exists before the engine is built
// and is deleted only after the engine is gone.
struct DataHolder {
  tests::TempFolder data;
};

class AudioSourceTest : public DataHolder, public testing_support::EngineFixture {
protected:
  void SetUp() override {
    auto& platform = testing_support::AddPlatformServices(engine, data.Path(), data.Path());
    // The platform takes ownership; the raw pointer is kept only to read the recording.
    auto owned = std::make_unique<RecordingOutput>();
    output = owned.get();
    platform.SetAudio(std::move(owned));
  }
  // The build scope ends on return, so a source with playOnAwake has already started when the
  // caller gets it.
  AudioSource& MakeSource(const std::string& clip, bool playOnAwake, GameObject** object = nullptr) {
    auto& go = engine.CreateGameObject("Sound");
    if (object) *object = &go;
    Engine::BuildScope scope(engine);  // fields are set before the source wakes
    auto& source = go.AddComponent<AudioSource>();
    source.clip = clip;
    source.playOnAwake = playOnAwake;
    source.volume = 0.7f;
    return source;
  }
  RecordingOutput* output = nullptr;
};

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheObjectIsActivated) {
  GameObject* go = nullptr;
  auto& source = MakeSource("AWP", true, &go);
  ASSERT_EQ(output->started.size(), 1u);
  EXPECT_EQ(output->started[0].clip, "AWP");
  EXPECT_FLOAT_EQ(output->started[0].volume, 0.7f);
  EXPECT_TRUE(source.isPlaying());

  go->SetActive(false);  // back into the pool
  EXPECT_FALSE(source.isPlaying());
  // The output numbers its voices from 1, so this is the playback started on waking.
  EXPECT_EQ(output->stopped, std::vector<int>{1});
  go->SetActive(true);
  EXPECT_EQ(output->started.size(), 2u);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginningAndStopEndsEverything) {
  auto& source = MakeSource("DeadElectric", false);
  EXPECT_TRUE(output->started.empty());
  source.loop = true;
  source.Play();
  source.Play();
  ASSERT_EQ(output->started.size(), 2u);
  EXPECT_TRUE(output->started[1].loop);
  EXPECT_EQ(output->stopped, std::vector<int>{1}) << "the first playback stops before the second";
  source.PlayOneShot("Coin", 0.5f);
  // The source's own volume scales the one-shot: 0.7 * 0.5 = 0.35.
  EXPECT_FLOAT_EQ(output->started[2].volume, 0.35f);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  // Stop ends the looping clip and the one-shot together.
  EXPECT_TRUE(output->sounding.empty());

  source.mute = true;
  source.Play();
  // The three are the two Play calls and the one-shot from before.
  EXPECT_EQ(output->started.size(), 3u) << "a muted source starts nothing";
  EXPECT_FALSE(source.isPlaying());
}

// With no platform services added there is no output to call, and each method must cope with that.
TEST(AudioSourceWithoutPlatformTest, DoesNothingAndNeverPlays) {
  ManualClock clock;
  Engine engine(clock);
  auto& source = engine.CreateGameObject("Sound").AddComponent<AudioSource>();
  source.clip = "AlowMoving";
  source.Play();
  source.PlayOneShot("Coin");
  EXPECT_FALSE(source.isPlaying());
  source.Stop();
}

}  // namespace
}  // namespace engine
