/*
 * Checks which clips the candy screen starts and stops when the player presses play, holds, lifts,
 * cracks the candy or wins. The fixture hands a recording output to the engine's platform services
 * and keeps a pointer to it; each test then drives the screen or the candy controller and reads
 * the record. The play button is pressed through queued touches, while holds call the pointer
 * handlers directly.
 */
#include <gtest/gtest.h>

#include "content/GameSounds.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "tests/candy/CandyFixture.h"
#include "tests/support/RecordingAudioOutput.h"

namespace candy_tests {
namespace {

using testing_support::RecordingAudioOutput;

/// The candy scene with a sound output that remembers what the screen played.
class CandySoundsTest : public CandyFixture {
protected:
  void SetUp() override {
    input = &engine.AddSystem<engine::Input>();
    engine::EventSystem::Install(engine);
    engine::FontLibrary::Install(engine, FREEZELINE_ASSETS_DIR);
    CandyFixture::SetUp();
    // The engine owns the output after the move, so the raw pointer is taken first and must never
    // be deleted here.
    auto owned = std::make_unique<RecordingAudioOutput>();
    sound = owned.get();
    engine.GetSystem<engine::PlatformServices>()->SetAudio(std::move(owned));
  }
  // Began and Ended are queued in separate frames, so the press is processed before the release
  // arrives.
  void Tap(glm::vec2 screenPoint) {
    input->QueueTouch(0, screenPoint, engine::TouchPhase::Began);
    RunFrames(1);
    input->QueueTouch(0, screenPoint, engine::TouchPhase::Ended);
    RunFrames(1);
  }

  engine::Input* input = nullptr;
  RecordingAudioOutput* sound = nullptr;
};

TEST_F(CandySoundsTest, TheButtonClicksTheHoldScrapesWarnsTwiceAndTheLongHoldCracks) {
  OpenCandy(0);
  Tap({540.0f, 130.0f});  // the play button
  ASSERT_TRUE(candy->isPlaying);
  EXPECT_EQ(sound->Clips(), (std::vector<std::string>{GameSounds::kClick}));

  screen->OnPonterDown();
  EXPECT_TRUE(sound->Sounding(GameSounds::kCarve));
  EXPECT_TRUE(sound->started.back().loop) << "the scrape lasts as long as the hold";
  // Quarter-second frames: warnings after 0.7 s and 1.4 s of holding, the crack after 1.8 s.
  struct Step {
    int frames;
    int warnings;
    bool cracked;
  };
  // The frames add up over the steps: 2, 3, 5, 6, 7 and 8 of them make 0.5, 0.75, 1.25, 1.5, 1.75
  // and 2.0 s, which puts a check on either side of 0.7, 1.4 and 1.8 s.
  const Step steps[] = {{2, 0, false}, {1, 1, false}, {2, 1, false}, {1, 2, false}, {1, 2, false}, {1, 2, true}};
  double held = 0.0;
  for (const Step& step : steps) {
    RunFrames(step.frames, kExactFrame);
    held += step.frames * kExactFrame;
    EXPECT_EQ(sound->Count(GameSounds::kCandyWarning), step.warnings) << held << " s held";
    EXPECT_EQ(screen->goHoldWarning->activeSelf(), step.warnings > 0 && !step.cracked) << held << " s held";
    EXPECT_EQ(sound->Count(GameSounds::kCrack), step.cracked ? 1 : 0) << held << " s held";
  }
  EXPECT_FALSE(sound->Sounding(GameSounds::kCarve)) << "the scrape stops with the crack";
}

TEST_F(CandySoundsTest, LiftingTheFingerStopsTheScrapeAndHidesTheWarningAndAWinPlaysTheJingle) {
  OpenCandy(0);
  Play();
  screen->OnPonterDown();
  RunFrames(3, kExactFrame);
  ASSERT_TRUE(screen->goHoldWarning->activeSelf());
  screen->OnPonterUp();
  EXPECT_FALSE(sound->Sounding(GameSounds::kCarve));
  EXPECT_FALSE(screen->goHoldWarning->activeSelf());
  EXPECT_EQ(sound->Count(GameSounds::kCrack), 0);

  // A second hold starts the scrape again, so that the win has a sounding loop to stop.
  screen->OnPonterDown();
  candy->OnBreakIndex(static_cast<int>(candy->candyOutScripts.size()) - 1);
  EXPECT_EQ(sound->Count(GameSounds::kWin), 1);
  EXPECT_EQ(sound->Count(GameSounds::kCrack), 0);
  EXPECT_FALSE(sound->Sounding(GameSounds::kCarve));
}

TEST_F(CandySoundsTest, ATouchBeforePlayMakesNoScrape) {
  OpenCandy(0);
  screen->OnPonterDown();
  EXPECT_EQ(sound->Count(GameSounds::kCarve), 0);
}

}  // namespace
}  // namespace candy_tests
