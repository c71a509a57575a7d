// The phase sign of the race screen: what it shows in each phase of a headless race, and the
// pictures that make the two signs differ in shape.

#include "src/race/PhaseIndicator.h"

#include <gtest/gtest.h>

#include "content/RacePictures.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Image.h"
#include "src/home/LabelLanguages.h"
#include "tests/race/RaceSceneFixture.h"

namespace {

class PhaseIndicatorTest : public testing_support::RaceSceneFixture {
protected:
  // The base SetUp comes first because it builds the scene that the search looks through. A failed
  // assertion here leaves SetUp before front() can touch an empty list, and GoogleTest then skips
  // the test body.
  void SetUp() override {
    RaceSceneFixture::SetUp();
    auto found = engine.FindObjectsOfType<PhaseIndicator>();
    ASSERT_EQ(found.size(), 1u);
    indicator = found.front();
  }
  bool Running() const { return indicator->runSign->activeSelf(); }
  bool Freezing() const { return indicator->freezeSign->activeSelf(); }
  // Reads the first edge as the sample for the pulse; the list must not be empty.
  float Edge() const { return indicator->edges.front()->color.a; }

  PhaseIndicator* indicator = nullptr;
};

TEST_F(PhaseIndicatorTest, EachSignHasItsOwnWordAndPictureAndFourEdgesPulse) {
  const struct {
    engine::GameObject* sign;
    const char* key;
    const char* picture;
  } kSigns[] = {{indicator->runSign.Get(), "RUN", RacePictures::kRunner},
                {indicator->freezeSign.Get(), "FREEZE", RacePictures::kHand}};
  // The flags gather matches over the children of a sign, so additional labels or images do no
  // harm as long as one carries the expected key or picture.
  for (const auto& sign : kSigns) {
    ASSERT_NE(sign.sign, nullptr);
    bool word = false, picture = false;
    for (auto* label : sign.sign->GetComponentsInChildren<LabelLanguages>(true)) word |= label->KEY == sign.key;
    for (auto* image : sign.sign->GetComponentsInChildren<engine::Image>(true)) picture |= image->sprite == sign.picture;
    EXPECT_TRUE(word) << sign.key;
    EXPECT_TRUE(picture) << sign.picture;
  }
  EXPECT_EQ(indicator->edges.size(), 4u);
}

TEST_F(PhaseIndicatorTest, TheSignShowsThePhaseForAllOfItAndTheEdgesFlashAsRedComesOn) {
  RunFrames(2);
  EXPECT_TRUE(Freezing()) << "behind the barrier the doll is red";
  EXPECT_FALSE(Running());
  EXPECT_EQ(Edge(), 0.0f) << "the doll standing red at the start is no turn";
  RunUntilLight(true);
  // The whole green phase: the running sign alone, every frame.
  int greenFrames = 0;
  // The limit of 600 frames, 10 s, ends the loop if the light stays green. The phase is read again
  // after each frame, so the signs are checked only while the latest recorded change is green.
  while (race->phaseChanges.back().green && greenFrames < 60 * 10) {
    EXPECT_TRUE(Running());
    EXPECT_FALSE(Freezing());
    RunFrames(1);
    ++greenFrames;
  }
  EXPECT_GE(greenFrames, 90) << "a phase lasts 1.5 s at least";
  // The loop stops as soon as red is on record; this one further frame gives the sign and the
  // edges time to follow.
  RunFrames(1);
  EXPECT_TRUE(Freezing());
  EXPECT_FALSE(Running());
  EXPECT_GT(Edge(), 0.7f) << "the edges flash as the doll turns";
  // Half a second after the flash the alpha must lie between 0 and 0.5, so a sudden cut-off fails
  // as well as a flash that stays bright. Another 30 frames bring the total to about 1 s, past the
  // 0.8 s fade.
  RunFrames(30);
  EXPECT_GT(Edge(), 0.0f);
  EXPECT_LT(Edge(), 0.5f) << "and fade";
  RunFrames(30);
  EXPECT_EQ(Edge(), 0.0f) << "gone 0.8 s after the turn";
  EXPECT_TRUE(Freezing()) << "while the sign stays for the whole red phase";
}

// Told apart by shape alone: the figures' covered pixels overlap by less than half.
TEST_F(PhaseIndicatorTest, TheRunnerAndTheHandDifferInShape) {
  const auto* runner = engine::TextureLibrary::Of(engine).Find(RacePictures::kRunner);
  const auto* hand = engine::TextureLibrary::Of(engine).Find(RacePictures::kHand);
  ASSERT_TRUE(runner && hand);
  int both = 0, either = 0, inRunner = 0, inHand = 0;
  for (int y = 0; y < runner->height(); ++y)
    for (int x = 0; x < runner->width(); ++x) {
      // A pixel counts as covered when its alpha is above half of 255. Both pictures are read at
      // the same coordinates within the runner's size, so they need equal dimensions for the
      // comparison to hold.
      const bool r = runner->At(x, y).a > 127, h = hand->At(x, y).a > 127;
      both += r && h;
      either += r || h;
      inRunner += r;
      inHand += h;
    }
  const float pixels = static_cast<float>(runner->width() * runner->height());
  // Each figure must cover between 10 % and 60 % of its picture. Without these bounds a nearly
  // empty or nearly full picture could pass the overlap check below.
  for (int covered : {inRunner, inHand}) {
    EXPECT_GT(covered / pixels, 0.1f) << "a figure, not a speck";
    EXPECT_LT(covered / pixels, 0.6f) << "a figure, not a block";
  }
  // Shared pixels divided by pixels covered in at least one picture: 300 shared out of 1000
  // covered would give 0.3 and pass, while identical figures give 1.
  EXPECT_LT(static_cast<float>(both) / static_cast<float>(either), 0.5f);
}

}  // namespace
