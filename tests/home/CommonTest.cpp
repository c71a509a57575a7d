/*
 * Checks the home screen's number texts, counting label, coin flight and colour lookup. The
 * fixture gives the tests an engine with a tween system and a host object whose coroutines drive
 * the counts. Count starts a routine on that host, steps the engine frame by frame and gathers the
 * label's texts, so a test can judge the whole run and its end. The flight tests step the engine
 * by frame numbers, at 60 frames to the second.
 */
#include "src/home/Common.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

namespace {

// What the tween callbacks record; it outlives the engine.
struct Calls {
  int callbacks = 0;
};

// Owns the counting routines.
class Host : public engine::MonoBehaviour {};

class CommonTest : public Calls, public testing_support::EngineFixture {
protected:
  CommonTest() { engine.AddSystem<engine::TweenSystem>(); }

  // The label's text after each frame until the count ends (at most limit frames).
  template <typename Label>
  std::vector<std::string> Count(Label& label, double from, double to, double seconds, int limit = 600) {
    std::vector<std::string> shown;
    host.StartCoroutine(Common::CurrencyChange(label, from, to, seconds, false));
    // Starting the routine runs it up to its first wait, so the first entry is the text before a
    // frame has passed. The limit is spent one per frame, so Count returns even if the routine
    // never ends; a test that needs proof of an end checks the coroutine count.
    shown.push_back(label.text);
    while (host.RunningCoroutineCount() > 0 && limit-- > 0) {
      RunFrames(1);
      shown.push_back(label.text);
    }
    return shown;
  }
  template <typename Label>
  Label& MakeLabel() {
    return engine.CreateGameObject("label").AddComponent<Label>();
  }

  Host& host = engine.CreateGameObject("host").AddComponent<Host>();
};

// Takes digits with an optional leading minus. A lone "-" fails because the start then equals the
// length, and "2.5" fails on the point; "-0" passes, so the test that counts down looks for it
// separately.
bool IsWholeNumber(const std::string& text) {
  if (text.empty()) return false;
  const size_t start = text[0] == '-' ? 1 : 0;
  return start < text.size() && text.find_first_not_of("0123456789", start) == std::string::npos;
}

TEST_F(CommonTest, FriendlyShortNumbers) {
  struct Case {
    double number;
    const char* text;
  };
  // The suffix is chosen before rounding: 999999 is below a million, so it becomes 999.999
  // thousand and rounds to 1000K. Billions are the top unit, hence 3000B, and -5000 is left
  // unshortened. At most two decimals stay, as in 12.345 to 12.35.
  const Case cases[] = {
      {7, "7"},          {2.5, "2.5"},     {999, "999"},
      {0, "0"},          {1000, "1K"},     {1500, "1.5K"},
      {999999, "1000K"}, {2000000, "2M"},  {1234567890, "1.23B"},
      {3e12, "3000B"},   {-5000, "-5000"}, {12.345, "12.35"},
      {NAN, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Common::GetFriendlyShortNumber(c.number), c.text) << c.number;
}

TEST_F(CommonTest, NumbersPrintInTheGeneralFormat) {
  struct Case {
    double number;
    const char* text;
  };
  // Fifteen digits still print in full, while 1e15 needs sixteen and switches to an exponent,
  // written with a sign and at least two digits. Negative zero loses its sign.
  const Case cases[] = {
      {100, "100"},       {2.5, "2.5"},
      {-0.0, "0"},        {999999999999999, "999999999999999"},
      {1e15, "1E+15"},    {0.1 + 0.2, "0.3"},  // 15 significant digits
      {0.00001, "1E-05"}, {123456789012345678.0, "1.23456789012346E+17"},
  };
  for (const Case& c : cases) EXPECT_EQ(Common::GeneralNumber(c.number), c.text) << c.number;
}

TEST_F(CommonTest, CountingShowsWholeNumbersAndEndsOnTheTarget) {
  auto& label = MakeLabel<engine::Text>();
  const auto shown = Count(label, 0, 100, 1.0);
  // One second is 60 frames, and the text taken before the first makes 61 entries; the bounds
  // leave a little room for rounding.
  ASSERT_GE(shown.size(), 60u);
  EXPECT_LE(shown.size(), 63u);
  for (const auto& text : shown) EXPECT_TRUE(IsWholeNumber(text)) << text;
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_LE(std::stoi(shown[i - 1]), std::stoi(shown[i]));
  EXPECT_EQ(shown.back(), "100");
  EXPECT_EQ(host.RunningCoroutineCount(), 0);
}

TEST_F(CommonTest, TheLastStepShowsTheTargetWithItsFraction) {
  auto& label = MakeLabel<engine::RichText>();
  const auto shown = Count(label, 0, 2.5, 0.5);
  EXPECT_EQ(shown.back(), "2.5");
  for (size_t i = 0; i + 1 < shown.size(); ++i) EXPECT_TRUE(IsWholeNumber(shown[i])) << shown[i];
}

TEST_F(CommonTest, CountingDownTruncatesTowardZero) {
  auto& label = MakeLabel<engine::Text>();
  const auto shown = Count(label, 3, -3, 0.5);
  EXPECT_EQ(shown.back(), "-3");
  for (const auto& text : shown) EXPECT_NE(text, "-0");
  // The value falls 6 in 30 frames, 0.2 a frame, so about ten frames lie between 1 and -1.
  // Truncation shows those as 0, where rounding down would show -1 below zero.
  EXPECT_NE(std::find(shown.begin(), shown.end(), "0"), shown.end());
}

TEST_F(CommonTest, NoTimeShowsTheTargetAtOnce) {
  for (double seconds : {0.0, -1.0}) {
    auto& label = MakeLabel<engine::Text>();
    host.StartCoroutine(Common::CurrencyChange(label, 5, 250, seconds, true));
    EXPECT_EQ(label.text, "250") << seconds;
    EXPECT_EQ(host.RunningCoroutineCount(), 0);
  }
}

// A count that starts on its target shows the target, fraction and all, and ends at once.
TEST_F(CommonTest, ACountFromTheTargetToItselfEndsAtOnce) {
  struct Case {
    double number;
    const char* text;
  };
  for (const Case c : {Case{42, "42"}, Case{7.5, "7.5"}, Case{-3.25, "-3.25"}}) {
    auto& label = MakeLabel<engine::Text>();
    host.StartCoroutine(Common::CurrencyChange(label, c.number, c.number, 2.0, false));
    EXPECT_EQ(label.text, c.text);
    EXPECT_EQ(host.RunningCoroutineCount(), 0) << c.number;
  }
}

TEST_F(CommonTest, ATargetTheSumMissesByARoundingStillEndsTheCount) {
  auto& label = MakeLabel<engine::Text>();
  const auto shown = Count(label, 0.7, 0.1, 0.25);  // 0.7 + (0.1 - 0.7) is not 0.1
  EXPECT_EQ(shown.back(), "0.1");
  // Count also returns when its 600 frames run out, so this is what tells a finished count from
  // one still waiting for an exact match.
  EXPECT_EQ(host.RunningCoroutineCount(), 0);
}

TEST_F(CommonTest, TheCountStopsWhenItsLabelGoes) {
  auto& label = MakeLabel<engine::Text>();
  host.StartCoroutine(Common::CurrencyChange(label, 0, 100, 1.0, false));
  RunFrames(5);
  // The routine belongs to the host, which lives on, so it has to notice by itself that its label
  // is gone. The label reference must not be used after this.
  engine.Destroy(&label.gameObject());
  RunFrames(2);
  EXPECT_EQ(host.RunningCoroutineCount(), 0);
}

TEST_F(CommonTest, MoveToPositionPulsesThenFliesAndSwitchesTheObjectOff) {
  engine::Transform& coin = engine.CreateGameObject("coin").transform();
  // The pulse takes 0.4 s, up to 1.5 and down to 1.2, and the fly 0.6 s, so the whole move is 60
  // frames; the checks below run at frames 12, 24, 42, 59, 60 and 65.
  Common::MoveToPosition(coin, {10, 4, 0}, 5.0f, [this] { ++callbacks; });
  RunFrames(12);  // 0.2 s
  EXPECT_EQ(coin.localScale(), glm::vec3(1.5f, 1.5f, 0.0f));
  EXPECT_EQ(coin.position(), glm::vec3(0.0f));
  RunFrames(12);
  EXPECT_EQ(coin.localScale(), glm::vec3(1.2f, 1.2f, 0.0f));
  RunFrames(18);  // halfway through the fly: swollen to 2, halfway there in a straight line
  EXPECT_EQ(coin.localScale(), glm::vec3(2.0f, 2.0f, 0.0f));
  EXPECT_NEAR(coin.position().x, 5.0f, 1e-3f);
  EXPECT_NEAR(coin.position().y, 2.0f, 1e-3f);
  EXPECT_TRUE(coin.gameObject().activeSelf());
  RunFrames(17);
  EXPECT_EQ(callbacks, 0);
  RunFrames(1);  // 0.6 s after the fly began, whatever time says
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(coin.position(), glm::vec3(10, 4, 0));
  EXPECT_FALSE(coin.gameObject().activeSelf());
  RunFrames(5);
  EXPECT_EQ(coin.localScale(), glm::vec3(1.0f, 1.0f, 0.0f));
  EXPECT_EQ(callbacks, 1);
}

TEST_F(CommonTest, MoveToPositionWithoutACallbackStillSwitchesTheObjectOff) {
  engine::Transform& coin = engine.CreateGameObject("coin").transform();
  Common::MoveToPosition(coin, {1, 1, 1}, 0.0f, nullptr);
  RunFrames(70);
  EXPECT_FALSE(coin.gameObject().activeSelf());
  EXPECT_EQ(coin.position(), glm::vec3(1, 1, 1));
}

TEST_F(CommonTest, ColoursAreLookedUpByIndex) {
  // These cover six digits, eight with alpha (80 is 128 of 255), three that double to 0000FF, and
  // a colour name.
  const std::vector<std::string> colours = {"#FF0000", "#00ff0080", "#00F", "white"};
  EXPECT_EQ(Common::GetColerByIndex(0, colours), glm::vec4(1, 0, 0, 1));
  EXPECT_NEAR(Common::GetColerByIndex(1, colours).a, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(Common::GetColerByIndex(2, colours), glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(Common::GetColerByIndex(3, colours), glm::vec4(1, 1, 1, 1));
  EXPECT_THROW(Common::GetColerByIndex(4, colours), std::out_of_range);
  EXPECT_THROW(Common::GetColerByIndex(-1, colours), std::out_of_range);
  EXPECT_THROW(Common::GetColerByIndex(0, {"#GG0000"}), std::invalid_argument);
}

}  // namespace
