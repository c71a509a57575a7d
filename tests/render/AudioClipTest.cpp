/*
 * Checks how sound clips are made and looked up. Clips come from generators or from WAV files, and
 * all end up as mono float samples at 44100 per second, so the expected sizes are seconds times
 * that rate. The library holds clips by name, runs a registered generator only when its clip is
 * first asked for, and reads WAV files from its folder. The helpers measure pitch by zero
 * crossings and level by peak, and write small WAV files to load.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Counts the sign changes in [from, to), with zero taken as positive. A pure tone crosses twice
// per cycle, so 440 Hz over half a second gives 220 cycles and about 440 crossings. `to` must not
// exceed the size.
int ZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
  int count = 0;
  for (size_t i = from + 1; i < to; ++i)
    if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++count;
  return count;
}

// The largest absolute sample, or 0 for an empty list.
float Peak(const std::vector<float>& s) {
  float peak = 0.0f;
  for (float v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

// A 16-bit PCM WAV file of interleaved samples.
void WriteWav(const std::filesystem::path& path, int rate, int channels,
              const std::vector<int16_t>& samples) {
  std::ofstream out(path, std::ios::binary);
  // The numbers are written as they lie in memory, which matches the little-endian WAV format only
  // on a little-endian machine.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8, plus the samples.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  // The format chunk is 16 bytes long, and format 1 is plain PCM.
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  // Bytes per second, then bytes per frame: 22050 Hz stereo gives 88200 and 4.
  u32(static_cast<uint32_t>(rate * channels * 2));
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

TEST(AudioClipTest, GeneratedSoundsHaveTheirLengthPitchAndLevel) {
  const AudioClip tone = AudioClip::Tone("beep", 440.0f, 0.5f, 0.4f);
  EXPECT_EQ(tone.samples().size(), 22050u);
  EXPECT_NEAR(tone.length(), 0.5f, 1e-4f);
  EXPECT_NEAR(ZeroCrossings(tone.samples(), 0, tone.samples().size()), 440, 2);
  EXPECT_NEAR(Peak(tone.samples()), 0.4f, 1e-3f);
  EXPECT_LT(std::abs(tone.samples().front()), 1e-6f) << "no click at the start";
  EXPECT_LT(std::abs(tone.samples().back()), 0.01f) << "no click at the end";

  const AudioClip chirp = AudioClip::Chirp("turn", 200.0f, 800.0f, 1.0f);
  // The pitch climbs from 200 to 800 Hz, so the first tenth must cross zero less often than the
  // last.
  const size_t tenth = chirp.samples().size() / 10;
  EXPECT_LT(ZeroCrossings(chirp.samples(), 0, tenth), ZeroCrossings(chirp.samples(), 9 * tenth, 10 * tenth));

  // The last argument seeds the noise: the same seed repeats the samples exactly whatever the
  // name, and another seed changes them.
  const AudioClip shot = AudioClip::NoiseBurst("shot", 0.3f, 0.8f, 7);
  EXPECT_EQ(shot.samples(), AudioClip::NoiseBurst("again", 0.3f, 0.8f, 7).samples());
  EXPECT_NE(shot.samples(), AudioClip::NoiseBurst("other", 0.3f, 0.8f, 8).samples());
  EXPECT_LE(Peak(shot.samples()), 0.8f);
  const size_t n = shot.samples().size();
  // Compares the loudest sample of the first fifth with that of the last fifth.
  EXPECT_GT(Peak({shot.samples().begin(), shot.samples().begin() + n / 5}),
            2.0f * Peak({shot.samples().end() - n / 5, shot.samples().end()}))
      << "the burst dies away";
  // A negative length gives an empty clip, not an error.
  EXPECT_TRUE(AudioClip::Tone("none", 440.0f, -1.0f).samples().empty());
}

TEST(AudioClipTest, WavFilesAreConvertedToMono44k) {
  tests::TempFolder folder;
  Log log;
  const auto path = folder.Path() / "half.wav";
  // 2205 stereo frames at 22050 Hz last 0.1 s, which is 4410 samples at 44100 Hz. 16384 / 32768 =
  // 0.5.
  WriteWav(path, 22050, 2, std::vector<int16_t>(2 * 2205, 16384));  // 0.1 s of a steady 0.5
  auto clip = AudioClip::LoadWav(path, log);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "half.wav");
  // The tolerance leaves room for the rate conversion to gain or lose some samples at the ends;
  // the level is read in the middle, away from them.
  EXPECT_NEAR(static_cast<double>(clip->samples().size()), 4410.0, 64.0);
  EXPECT_NEAR(clip->samples()[clip->samples().size() / 2], 0.5f, 0.01f);
}

TEST(AudioClipTest, BadWavFilesAreLoggedAndGiveNothing) {
  tests::TempFolder folder;
  Log log;
  LogCapture capture(log);
  const auto damaged = folder.Path() / "damaged.wav";
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded. It has the RIFF and WAVE tags but no usable chunks.
  std::ofstream(damaged) << "RIFF....WAVEjunk";
  EXPECT_FALSE(AudioClip::LoadWav(damaged, log));
  EXPECT_FALSE(AudioClip::LoadWav(folder.Path() / "absent.wav", log));
  ASSERT_EQ(capture.Entries().size(), 2u);
  EXPECT_EQ(capture.Entries()[0].level, LogLevel::Warning);
}

class AudioClipLibraryTest : public testing_support::EngineFixture {};

TEST_F(AudioClipLibraryTest, FindsRegisteredClipsAndWavFilesAndWarnsOncePerMissingName) {
  tests::TempFolder folder;
  WriteWav(folder.Path() / "click.wav", 44100, 1, std::vector<int16_t>(100, 1000));
  LogCapture capture(engine.Logger());
  auto& library = AudioClipLibrary::Of(engine);
  EXPECT_EQ(&library, &AudioClipLibrary::Of(engine));
  library.SetFolder(folder.Path());
  library.Add(AudioClip::Tone("TurnHead", 300.0f, 0.2f));
  ASSERT_NE(library.Find("TurnHead"), nullptr);
  EXPECT_EQ(library.Find("TurnHead")->samples().size(), 8820u);
  auto click = library.Find("click.wav");
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click, library.Find("click.wav")) << "read once";
  EXPECT_EQ(library.Find("Gunshot"), nullptr);
  EXPECT_EQ(library.Find("Gunshot"), nullptr);
  EXPECT_EQ(library.Find("gone.wav"), nullptr);
  EXPECT_EQ(library.Find("gone.wav"), nullptr);
  // Four failed lookups of two names leave two entries, so the library must remember what it has
  // already reported.
  EXPECT_EQ(capture.Entries().size(), 2u) << "one warning per missing name";
}

// Generated sounds are made when first asked for, once; a clip made or added under the name stays.
TEST_F(AudioClipLibraryTest, GeneratedClipsAreMadeOnFirstUseOnceAndYieldToAddedOnes) {
  auto& library = AudioClipLibrary::Of(engine);
  int made = 0;
  // Counts its own runs, which shows when and how often the library calls a generator.
  auto tenth = [&made] {
    ++made;
    return std::vector<float>(4410, 0.5f);
  };
  library.AddGenerated("Music", tenth);
  library.AddGenerated("Click", tenth);
  EXPECT_EQ(made, 0) << "nothing is synthesised before it plays";
  const auto music = library.Find("Music");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->name(), "Music");
  EXPECT_EQ(music->samples().size(), 4410u);
  EXPECT_EQ(library.Find("Music"), music);
  library.AddGenerated("Music", tenth);  // a scene registering its sounds again
  EXPECT_EQ(library.Find("Music"), music);
  // Registering again neither replaced the finished clip nor ran the generator a second time.
  EXPECT_EQ(made, 1);

  library.Add(AudioClip::Tone("Click", 300.0f, 0.2f));
  EXPECT_EQ(library.Find("Click")->samples().size(), 8820u) << "the added clip replaces the generator";
  // Remove works both on a clip already made and, below, on a generator that has not run yet.
  library.Remove("Music");
  library.AddGenerated("Gone", tenth);
  library.Remove("Gone");
  LogCapture capture(engine.Logger());
  EXPECT_EQ(library.Find("Gone"), nullptr);
  // Still 1: neither the replaced Click generator nor the removed Gone generator ever ran.
  EXPECT_EQ(made, 1);
  EXPECT_EQ(library.Find("Music"), nullptr);
}

}  // namespace
}  // namespace engine
