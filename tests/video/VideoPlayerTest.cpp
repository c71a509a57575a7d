/*
 * Plays generated clips through VideoPlayer and checks the picture in the target texture, the
 * reported frame and time, the sound, looping, bad files and destruction. SetUp puts a
 * RecordingOutput in place of the platform's audio and writes a three-second clip, and MakePlayer
 * attaches a player that draws into the fixture's texture. A test then calls Play, moves time on
 * with RunFrames at 60 frames a second, and reads the results from the player, the texture and the
 * recorder.
 */
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <set>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/UITexture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestMedia.h"
#include "tests/support/TestPlatform.h"

namespace engine {
namespace {

// Remembers which clips were started and which voices stopped.
class RecordingOutput final : public AudioOutput {
public:
  // Voices are numbered from 1 in starting order, so tests can refer to the first sound as voice
  // 1.
  int Play(const std::string& clip, float, bool loop) override {
    started.push_back(clip);
    looped.push_back(loop);
    return nextVoice++;
  }
  void Stop(int voice) override { stopped.insert(voice); }
  // Nothing here runs out by itself: a voice that was handed out plays until Stop is called for
  // it.
  bool IsPlaying(int voice) const override { return voice > 0 && voice < nextVoice && !stopped.count(voice); }

  std::vector<std::string> started;
  std::vector<bool> looped;
  std::set<int> stopped;
  int nextVoice = 1;
};

// As the first base of the fixture, it is constructed before the engine fixture and destroyed
// after it, so the folder outlives whatever that part does with its files.
struct Media {
  tests::TempFolder folder;
};

// The colour a picture shows at its centre, as the nearest of red, green, blue, white, black.
std::string CentreColour(const UITexture& texture) {
  // Offset of the middle pixel at 4 bytes a pixel. For 48 x 64 it is (32 * 48 + 24) * 4 = 6240.
  const size_t i = (static_cast<size_t>(texture.height() / 2) * static_cast<size_t>(texture.width()) +
                    static_cast<size_t>(texture.width() / 2)) * 4;
  const glm::ivec3 c(texture.pixels()[i], texture.pixels()[i + 1], texture.pixels()[i + 2]);
  // The wide bands absorb the colour shifts of video compression. A channel from 70 to 190 is
  // neither high nor low, which makes the colour "other".
  auto high = [](int v) { return v > 190; };
  auto low = [](int v) { return v < 70; };
  if (high(c.r) && low(c.g) && low(c.b)) return "red";
  if (low(c.r) && high(c.g) && low(c.b)) return "green";
  if (low(c.r) && low(c.g) && high(c.b)) return "blue";
  if (high(c.r) && high(c.g) && high(c.b)) return "white";
  if (low(c.r) && low(c.g) && low(c.b)) return "black";
  return "other";
}

class VideoPlayerTest : public Media, public testing_support::EngineFixture {
protected:
  void SetUp() override {
    auto& platform = testing_support::AddPlatformServices(engine, folder.Path(), folder.Path());
    auto owned = std::make_unique<RecordingOutput>();
    // Ownership moves to the platform below, so this plain pointer is kept for reading the record
    // and must not be deleted.
    output = owned.get();
    platform.SetAudio(std::move(owned));
    // Three seconds at 10 pictures a second: red, then green, then blue, over a tone.
    clip = folder.Path() / "bands.mp4";
    // "lime" is full green (0, 255, 0). The colour named "green" has a level of 128, which
    // CentreColour would report as "other".
    ASSERT_TRUE(testing_support::MakeColourVideo(clip, {"red", "lime", "blue"}, 48, 64)) << "needs the ffmpeg tool";
  }

  VideoPlayer& MakePlayer(const std::filesystem::path& file, bool loop = false) {
    auto& object = engine.CreateGameObject("video");
    auto* player = &object.AddComponent<VideoPlayer>();
    player->url = file.string();
    player->isLooping = loop;
    // The tests expect an exact picture after an exact number of frames, which a decoder lagging
    // behind the player would upset.
    player->waitForDecoder = true;
    player->targetTexture = texture;
    return *player;
  }

  RecordingOutput* output = nullptr;
  std::filesystem::path clip;
  std::shared_ptr<UITexture> texture = std::make_shared<UITexture>(2, 2);
};

TEST_F(VideoPlayerTest, ShowsThePictureDueAtEachRealMomentAndEnds) {
  VideoPlayer& player = MakePlayer(clip);
  player.Play();
  // This frame prepares the player and brings the first picture, so the moments below count from
  // here.
  RunFrames(1);
  ASSERT_TRUE(player.isPrepared());
  EXPECT_EQ(texture->width(), 48);
  EXPECT_EQ(texture->height(), 64);
  EXPECT_EQ(player.frameCount(), 30);
  struct Moment {
    double at;  // real seconds since the first picture
    std::string colour;
    int64_t frame;
  };
  // At 10 pictures a second the frame due is the time times 10, rounded down: 2.95 s gives 29, the
  // last of the 30.
  const Moment moments[] = {{0.5, "red", 5}, {1.5, "green", 15}, {2.5, "blue", 25}, {2.95, "blue", 29}};
  double now = 0.0;
  for (const Moment& m : moments) {
    // Runs only the step from the previous moment: 2.5 to 2.95 is 0.45 * 60 = 27 frames. Adding
    // 0.5 rounds, so a product just under a whole number does not lose a frame.
    RunFrames(static_cast<int>((m.at - now) * 60.0 + 0.5));
    now = m.at;
    EXPECT_EQ(CentreColour(*texture), m.colour) << "at " << m.at << " s";
    EXPECT_EQ(player.frame(), m.frame) << "at " << m.at << " s";
    EXPECT_NEAR(player.time(), static_cast<double>(m.frame) / 10.0, 1e-6);
    EXPECT_TRUE(player.isPlaying());
  }
  RunFrames(6);  // past 3 s: the last picture has had its tenth of a second
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player.framesShown(), 30) << "at 60 frames a second every one of the 30 pictures is shown";
  EXPECT_EQ(CentreColour(*texture), "blue") << "the last picture stays";
}

TEST_F(VideoPlayerTest, PlaysOnWhileGameTimeIsFrozen) {
  engine.Time().timeScale = 0.0;
  VideoPlayer& player = MakePlayer(clip);
  player.Play();
  // One frame for the first picture and 90 more reach 1.5 s, the middle of green. A video that
  // followed the frozen game time would still be red.
  RunFrames(91);
  EXPECT_EQ(CentreColour(*texture), "green");
}

TEST_F(VideoPlayerTest, LoopsFromTheStartWithItsSound) {
  VideoPlayer& player = MakePlayer(clip, true);
  player.Play();
  RunFrames(1 + 60 * 3 + 30);  // three and a half seconds
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(player.loopCount(), 1);
  // 3.5 s less one pass of 3 s leaves 0.5 s, which is frame 5 of the second pass.
  EXPECT_EQ(player.frame(), 5);
  EXPECT_EQ(CentreColour(*texture), "red");
  ASSERT_EQ(output->started.size(), 2u) << "the sound starts again with the second pass";
  // Voice 1 belongs to the first pass and has to be stopped, or it would still count as playing
  // beside the second.
  EXPECT_TRUE(output->stopped.count(1));
}

TEST_F(VideoPlayerTest, ItsSoundTrackGoesThroughTheGameSoundOutput) {
  VideoPlayer& player = MakePlayer(clip);
  player.Play();
  RunFrames(1);
  ASSERT_EQ(output->started.size(), 1u);
  const std::string name = output->started[0];
  EXPECT_EQ(name, player.soundClip());
  // The output receives just a name; the decoded samples are found under it in the engine's clip
  // library.
  const auto sound = AudioClipLibrary::Of(engine).Find(name);
  ASSERT_TRUE(sound);
  EXPECT_NEAR(sound->length(), 3.0, 0.1) << "three seconds of tone, resampled to the mixer's rate";
  float peak = 0.0f;
  for (float s : sound->samples()) peak = std::max(peak, std::abs(s));
  // A silent clip of the right length would pass the check above, so the peak shows that the tone
  // itself was decoded.
  EXPECT_GT(peak, 0.05f);
  player.Stop();
  EXPECT_TRUE(output->stopped.count(1));
  EXPECT_TRUE(player.soundClip().empty());
}

TEST_F(VideoPlayerTest, AVideoWithoutSoundPlaysSilently) {
  const auto silent = folder.Path() / "silent.mp4";
  ASSERT_TRUE(testing_support::MakeColourVideo(silent, {"red", "blue"}, 32, 32, 10, false));
  VideoPlayer& player = MakePlayer(silent);
  player.Play();
  // Each colour lasts one second, so 90 frames end about 1.5 s in, within blue.
  RunFrames(90);
  EXPECT_EQ(CentreColour(*texture), "blue");
  EXPECT_TRUE(output->started.empty());
}

TEST_F(VideoPlayerTest, DamagedFilesAreLoggedAndStopThePlayer) {
  const auto good = testing_support::ReadBytes(clip);
  struct Case {
    std::string name;
    std::vector<uint8_t> bytes;
  };
  const std::string text = "this is a text file, not a video\n";
  const Case cases[] = {
      {"notes.mp4", std::vector<uint8_t>(text.begin(), text.end())},
      {"empty.mp4", {}},
      {"half.mp4", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
      {"missing.mp4", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = folder.Path() / c.name;
    // missing.mp4 is never written, so its path does not exist, while empty.mp4 exists with no
    // bytes.
    if (c.name != "missing.mp4") testing_support::WriteBytes(path, c.bytes);
    auto before = std::make_shared<UITexture>(2, 2);
    // MakePlayer hands out the fixture's texture, so it is replaced for each case to start from a
    // fresh 2 x 2 picture at version 1.
    texture = before;
    // Capturing starts before Play, so a warning given at once is caught too.
    LogCapture log(engine.Logger());
    VideoPlayer& player = MakePlayer(path);
    player.Play();
    RunFrames(30);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.error().empty());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "video: cannot play " + path.string() + " (" + player.error() + ")"));
    EXPECT_EQ(before->width(), 2) << "the picture stays as it was";
    EXPECT_EQ(before->version(), 1u);
  }
}

TEST_F(VideoPlayerTest, DestroyingAPlayingVideoStopsItsWorker) {
  VideoPlayer& player = MakePlayer(clip, true);
  player.Play();
  RunFrames(10);  // the worker sits on a full queue by now
  // Ten frames are a sixth of a second into a looping three-second clip, so the stop recorded
  // below comes from the destruction and not from the video's end.
  engine.Destroy(&player.gameObject());
  RunFrames(1);
  EXPECT_EQ(output->stopped.size(), 1u);
}

}  // namespace
}  // namespace engine
