/*
 * Drives the candy controller through its hold timer, countdown, break points, crack and win, then
 * reads back its public state, the log and the haptic strengths. A test opens a shape, usually
 * starts play, and moves time on by the frames it runs. Quarter-second frames have no rounding
 * error in binary, so their sums can be compared for equality; shorter frames serve the animations
 * and the physics. The carving suite goes through the screen's pointer handlers and leaves the
 * break points to the physics triggers.
 */
#include "src/candy/GameCandyController.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/core/Log.h"
#include "engine/fracture/FractureShard.h"
#include "src/candy/CandyOutScript.h"
#include "tests/candy/CandyFixture.h"

namespace candy_tests {
namespace {

using GameCandyControllerTest = CandyFixture;

// The limit is strict: a hold of exactly 1.8 s survives and a longer one cracks. NailState is 2
// after the second warning and 3 after the crack. The warnings shake at 0.5 and 1.0, and the crack
// adds no third shake.
TEST_F(GameCandyControllerTest, HoldOfExactlyTheLimitDoesNotCrackTheNextFrameDoes) {
  engine::LogCapture log(engine.Logger());
  OpenCandy(0);
  Play();
  candy->OnPonterDown();
  RunFrames(6, kExactFrame);
  // Six frames of 0.25 s give exactly 1.5, and the float difference 1.8f - 1.5f is exact too, so
  // adding it lands on 1.8f itself and equality can be asserted.
  ASSERT_EQ(candy->TimeCount, 1.5f);
  EXPECT_EQ(candy->NailState, 2);
  // One frame whose length, as the game counts it, lands the hold exactly on the limit.
  RunFrames(1, static_cast<double>(1.8f - 1.5f));
  ASSERT_EQ(candy->TimeCount, 1.8f);
  EXPECT_EQ(candy->NailState, 2);
  EXPECT_TRUE(candy->isPlaying);
  EXPECT_EQ(BrokenLines(log), 0);

  RunFrames(1);
  EXPECT_EQ(candy->NailState, 3);
  EXPECT_FALSE(candy->isPlaying);
  EXPECT_TRUE(candy->animator->IsTriggerSet("Die"));
  EXPECT_EQ(BrokenLines(log), 1);
  EXPECT_EQ(haptics.strengths, (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(GameCandyControllerTest, TwoOneSecondHoldsGiveTwoFirstShakesAndNoCrack) {
  engine::LogCapture log(engine.Logger());
  OpenCandy(1);
  Play();
  for (int hold = 0; hold < 2; ++hold) {
    candy->OnPonterDown();
    EXPECT_EQ(candy->NailState, 0);
    RunFrames(4, kExactFrame);
    EXPECT_EQ(candy->NailState, 1);
    candy->OnPonterUp();
    RunFrames(2, kExactFrame);
  }
  EXPECT_EQ(haptics.strengths, (std::vector<float>{0.5f, 0.5f}));
  EXPECT_TRUE(candy->isPlaying);
  EXPECT_EQ(BrokenLines(log), 0);
}

struct TimeTextCase {
  float seconds;
  const char* text;
};

// The part after the colon is hundredths, so 12.25 gives 25, and a time below zero is shown as
// zero.
TEST(GameCandyControllerTimeText, SecondsAndHundredthsInTwoDigitsEach) {
  const TimeTextCase cases[] = {{30.0f, "30:00"}, {9.5f, "09:50"}, {12.25f, "12:25"},
                                {0.5f, "00:50"},  {0.0f, "00:00"}, {-0.3f, "00:00"}};
  for (const auto& c : cases) EXPECT_EQ(GameCandyController::FormatTime(c.seconds), c.text) << c.seconds;
}

// The timer's characters without its size tags: what the player reads.
std::string Shown(const std::string& text) { return std::regex_replace(text, std::regex("<[^>]*>"), ""); }

// "09:50" reads as seconds: the hundredths are drawn at 0.6 of the seconds' size, then an "s".
TEST_F(GameCandyControllerTest, TimerShowsNineFiftyWithNineAndAHalfSecondsLeft) {
  OpenCandy(2);
  Play();  // the play frame counts the first quarter second down
  // The play frame and these 81 make 82 x 0.25 = 20.5 s, which leaves 9.5 of the 30 s.
  RunFrames(81, kExactFrame);
  ASSERT_EQ(candy->GameTimeCountDown, 9.5f);
  EXPECT_EQ(Shown(screen->txtTimer->text), "09:50 s");
  // The size in the tag is a whole number, with the fraction cut off rather than rounded.
  const int small = static_cast<int>(screen->txtTimer->fontSize * 0.6f);
  EXPECT_EQ(screen->txtTimer->text, "09<size=" + std::to_string(small) + ">:50 s</size>");
}

TEST_F(GameCandyControllerTest, CountdownRunningOutCracksOnceAndStops) {
  engine::LogCapture log(engine.Logger());
  OpenCandy(3);
  Play();
  // With the play frame this is 121 x 0.25 = 30.25 s, a quarter second too long, so the countdown
  // has to stop at zero instead of going negative.
  RunFrames(120, kExactFrame);  // no finger: only the countdown can end it
  EXPECT_EQ(candy->GameTimeCountDown, 0.0f);
  EXPECT_EQ(Shown(screen->txtTimer->text), "00:00 s");
  EXPECT_FALSE(candy->isPlaying);
  EXPECT_EQ(BrokenLines(log), 1);
  EXPECT_TRUE(candy->goBlood->activeSelf());
}

TEST_F(GameCandyControllerTest, LastBreakPointWinsEvenAfterItsPieceHasPopped) {
  engine::LogCapture log(engine.Logger());
  OpenCandy(0);
  Play();
  const int last = static_cast<int>(candy->candyOutScripts.size()) - 1;
  // The piece is popped before its break point reports, so the win has to follow from the index
  // and not from a fresh pop.
  ASSERT_TRUE(candy->candyOutScripts[static_cast<size_t>(last)]->DoBreak());
  candy->OnPonterDown();
  RunFrames(4, kExactFrame);
  candy->OnBreakIndex(last);
  EXPECT_FALSE(candy->isPlaying);
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Game WIn"));
  EXPECT_TRUE(screen->goGameWin->activeSelf());
  RunFrames(12, kExactFrame);  // the finger stays down well past the crack limit
  EXPECT_EQ(BrokenLines(log), 0);
}

TEST_F(GameCandyControllerTest, BreakPointPopsItsPieceFlashesTheCrackAndMovesToTheNextFracturePiece) {
  OpenCandy(0);
  Play(kFrame);
  CandyOutScript& piece = *candy->candyOutScripts[2];
  candy->OnBreakIndex(2);
  EXPECT_TRUE(piece.isBreak);
  EXPECT_TRUE(screen->crackCandy->activeSelf());
  EXPECT_TRUE(candy->LastPoint->activeSelf());
  RunFrames(12);  // 0.2 s: the pop and the flash are over
  EXPECT_FALSE(screen->crackCandy->activeSelf());
  EXPECT_NEAR(glm::distance(piece.transform().localPosition(), piece.BreakPos), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(piece.transform().localScale(), piece.BreakScale), 0.0f, 1e-5f);

  const int lastFracture = static_cast<int>(candy->fractureGeometries.size()) - 1;
  // A break point moves the index on by one fracture piece, and the index is held at the last one;
  // a shape with a single fracture piece therefore stays at 0.
  EXPECT_EQ(candy->CurrentInCandyIndex, std::min(1, lastFracture));
  for (int i = 0; i < 5; ++i) candy->OnBreakIndex(i);
  EXPECT_EQ(candy->CurrentInCandyIndex, lastFracture);
}

TEST_F(GameCandyControllerTest, BreakPointOutsideThePiecesIsLoggedAndIgnored) {
  engine::LogCapture log(engine.Logger());
  OpenCandy(0);
  Play();
  // The two indices are the nearest invalid ones: one past the last piece and one before the
  // first.
  candy->OnBreakIndex(static_cast<int>(candy->candyOutScripts.size()));
  candy->OnBreakIndex(-1);
  EXPECT_TRUE(log.Contains("has no candy piece"));
  EXPECT_TRUE(candy->isPlaying);
  EXPECT_EQ(candy->CurrentInCandyIndex, 0);
}

TEST_F(GameCandyControllerTest, CrackBreaksTheCurrentPieceIntoFallingShardsAtTheNeedle) {
  OpenCandy(2);
  Play();
  candy->OnBreakIndex(0);
  // The piece is looked up after the break point has moved the index and before BreakAll, which
  // breaks whichever piece is current at that moment.
  auto& piece = *candy->fractureGeometries[static_cast<size_t>(candy->CurrentInCandyIndex)];
  candy->BreakAll();
  EXPECT_TRUE(piece.IsBroken());
  EXPECT_FALSE(piece.gameObject().activeSelf());
  const auto shards = engine.FindObjectsOfType<engine::FractureShard>();
  ASSERT_GE(shards.size(), 2u);
  const float before = shards.front()->transform().position().y;
  RunFrames(4, kExactFrame);
  EXPECT_LT(shards.front()->transform().position().y, before);
}

TEST_F(GameCandyControllerTest, PlayLiftsTheLidAwayAndShowsTheNeedle) {
  OpenCandy(1);
  EXPECT_FALSE(candy->Nail->parent()->gameObject().activeSelf());
  Play(kFrame);
  EXPECT_TRUE(candy->Nail->parent()->gameObject().activeSelf());
  RunFrames(35);
  EXPECT_FALSE(candy->Cover->activeSelf());
}

/// Carving every shape for real: short holds with pauses move the needle through the physics
/// triggers of every break point, in order, to the win.
class GameCandyControllerCarveTest : public CandyFixture, public ::testing::WithParamInterface<int> {};

// Sixty frames hold for 1 s, which passes the first warning but stays under the 1.8 s limit, and
// lifting the finger ends that count. The cap of 40 holds ends the loop if the needle gets stuck,
// so the expectations fail instead of the test running forever.
TEST_P(GameCandyControllerCarveTest, ShortHoldsCarveTheWholeShapeAndWin) {
  engine::LogCapture log(engine.Logger());
  OpenCandy(GetParam(), kFrame);
  Play(kFrame);
  int holds = 0;
  while (candy->isPlaying && holds < 40) {
    screen->OnPonterDown();
    RunFrames(60);
    screen->OnPonterUp();
    RunFrames(12);
    ++holds;
  }
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Game WIn"));
  EXPECT_EQ(BrokenLines(log), 0);
  for (const auto& piece : candy->candyOutScripts) EXPECT_TRUE(piece->isBreak);
  EXPECT_TRUE(screen->goGameWin->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(EveryShape, GameCandyControllerCarveTest, ::testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace candy_tests
