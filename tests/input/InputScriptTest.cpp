/*
 * Checks that a parsed script plays its actions into the engine as touches, keys, button clicks,
 * screenshots and a quit request. A test installs a script, runs frames of 1/60 s and looks at the
 * input state, the clicks heard or the log. An action due at t seconds takes effect in frame 60 *
 * t, so the frame numbers here follow from the script's times. An action that can't be carried out
 * gives a warning that names its script line, and the run goes on.
 */
#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Clicks heard by the buttons; a base before the engine's, so it outlives the engine.
struct ClickTrace {
  int play = 0, other = 0;
};
struct Traces {
  ClickTrace clicks;
};

class InputScriptTest : public Traces, public testing_support::EngineFixture {
protected:
  /// Installs a script the way the game does: before Input and the event system.
  void Play(const std::string& text) {
    // Comes first so that Input picks up an action in the frame it is due; the last test shows the
    // delay when the order is reversed.
    script = &InputScript::Install(engine, InputScriptParser::Parse(text, "test"), clock);
    input = engine.GetSystem<Input>();
    EventSystem::Install(engine);
  }
  /// A button with an image on a screen canvas, centred on a canvas point.
  Button& MakeButton(const std::string& name, glm::vec2 centre) {
    auto& rt = engine.CreateChild(canvas().transform(), name).AddComponent<RectTransform>();
    // Both anchors sit on the canvas's zero corner, so the size is fixed and the anchored position
    // equals the canvas point.
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({0, 0});
    rt.SetSizeDelta({200, 100});
    rt.SetAnchoredPosition(centre);
    rt.gameObject().AddComponent<Image>();
    return rt.gameObject().AddComponent<Button>();
  }
  Canvas& canvas() {
    // Created on first use, so scripts of keys or plain touches run without a canvas.
    if (!canvas_) canvas_ = &Canvas::Create(engine);
    return *canvas_;
  }

  // Captures from the fixture's construction on, so it also holds what is logged while a script is
  // installed.
  LogCapture log{engine.Logger()};
  InputScript* script = nullptr;
  Input* input = nullptr;

private:
  Canvas* canvas_ = nullptr;
};

// On screens of the canvas's size and of half of it, the click lands on the button's centre.
class InputScriptClickTest : public InputScriptTest, public testing::WithParamInterface<glm::vec2> {};

TEST_P(InputScriptClickTest, ClickReachesTheNamedButtonsOnClickThroughTheEventSystem) {
  // The buttons are made after the script is installed: a name is looked up when its click is due,
  // not when the script is read.
  Play("0.5 click BtnPlay\n0.6 click BtnMissing\n");
  input->SetScreenSize(GetParam());
  MakeButton("BtnPlay", {200, 1700}).onClick.AddListener([t = &clicks] { ++t->play; });
  MakeButton("BtnOther", {540, 960}).onClick.AddListener([t = &clicks] { ++t->other; });

  // Pressed at 0.5 s (frame 30), released the next frame: the click.
  EXPECT_EQ(FramesUntil([&] { return clicks.play > 0; }, 100), 31);
  EXPECT_EQ(input->touchCount(), 1);
  EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Ended);
  // Touch positions are in screen pixels, and the canvas is 1080 wide. On the 540 wide screen the
  // factor is 0.5, so (200, 1700) becomes (100, 850).
  const glm::vec2 expected = glm::vec2(200, 1700) * (GetParam().x / 1080.0f);
  EXPECT_NEAR(input->GetTouch(0).position.x, expected.x, 1e-3f);
  EXPECT_NEAR(input->GetTouch(0).position.y, expected.y, 1e-3f);

  // Runs past 0.6 s, when the click on the missing button is due, and shows that the first click
  // is not repeated.
  RunFrames(10);
  EXPECT_EQ(clicks.play, 1);
  EXPECT_EQ(clicks.other, 0);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "input script: line 2: no active button named \"BtnMissing\""));
  EXPECT_TRUE(script->Finished());
}

// Both screens have the canvas's proportions, so a single factor fits both axes.
INSTANTIATE_TEST_SUITE_P(InputScript, InputScriptClickTest,
                         testing::Values(glm::vec2(1080, 1920), glm::vec2(540, 960)),
                         [](const testing::TestParamInfo<glm::vec2>& info) {
                           // Test names may hold only letters and digits and must differ, so the
                           // sizes are turned into words.
                           return info.param.x == 1080.0f ? "CanvasSizedScreen" : "HalfSizedScreen";
                         });

TEST_F(InputScriptTest, ButtonsNoFingerCanReachAreWarnedAboutAndNotPressed) {
  Play("0.1 click BtnHidden\n0.2 click BtnInWorld\n");
  Button& hidden = MakeButton("BtnHidden", {540, 960});
  hidden.onClick.AddListener([t = &clicks] { ++t->play; });
  // The button still exists under its name; being inactive is enough for it not to be found.
  hidden.gameObject().SetActive(false);
  Button& inWorld = MakeButton("BtnInWorld", {540, 960});
  Canvas& world = Canvas::Create(engine, "World");
  world.renderMode = RenderMode::WorldSpace;
  // Moves the button off the screen canvas. It is found by name, but its canvas stands in the
  // world, so it gets a different warning from the hidden one.
  inWorld.transform().SetParent(&world.transform(), false);
  inWorld.onClick.AddListener([t = &clicks] { ++t->other; });

  RunFrames(20);
  EXPECT_EQ(clicks.play + clicks.other, 0);
  EXPECT_EQ(input->touchCount(), 0);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "input script: line 1: no active button named \"BtnHidden\""));
  EXPECT_TRUE(
      log.Has(LogLevel::Warning, "input script: line 2: button \"BtnInWorld\" is not on a screen canvas"));
}

TEST_F(InputScriptTest, HoldKeepsTheFingerDownForItsSecondsInFrames) {
  Play("1.0 hold 100 200 0.5\n2.0 hold 10 10 0\n");
  std::vector<TouchPhase> phases;  // finger phases, frame by frame from frame 1
  for (int frame = 1; frame <= 125; ++frame) {
    RunFrames(1);
    // Canceled stands for "no finger" here, since a hold never produces that phase itself.
    phases.push_back(input->touchCount() ? input->GetTouch(0).phase : TouchPhase::Canceled);
  }
  // Frames count from 1 and the vector from 0.
  auto at = [&](int frame) { return phases[static_cast<size_t>(frame - 1)]; };
  EXPECT_EQ(at(59), TouchPhase::Canceled) << "no finger yet";
  // 1.0 s is frame 60, and the hold of 0.5 s adds 30 frames, so the finger lifts in frame 90 and
  // is gone in frame 91.
  EXPECT_EQ(at(60), TouchPhase::Began);
  for (int frame = 61; frame < 90; ++frame) EXPECT_EQ(at(frame), TouchPhase::Stationary) << frame;
  EXPECT_EQ(at(90), TouchPhase::Ended) << "lifted 0.5 s (30 frames) later";
  EXPECT_EQ(at(91), TouchPhase::Canceled);
  // A hold of no time still lasts one frame, so it is a press and a release.
  EXPECT_EQ(at(120), TouchPhase::Began);
  EXPECT_EQ(at(121), TouchPhase::Ended);
  EXPECT_TRUE(script->Finished());
}

TEST_F(InputScriptTest, DownMoveAndUpDriveTheLatestFinger) {
  // The actions are 0.5 s apart, so they fall in frames 60, 90, 120 and so on up to 240. Each
  // RunFrames below stops in the frame of the next one. Move and up name no finger; they act on
  // the latest one still down.
  Play(
      "1 down 10 10\n+0.5 down 500 500\n+0.5 move 540 500\n+0.5 up 540 500\n+0.5 move 60 10\n+0.5 up 60 10\n"
      "+0.5 up 1 1\n");
  RunFrames(60);
  ASSERT_EQ(input->touchCount(), 1);
  EXPECT_EQ(input->GetTouch(0).fingerId, 0);
  RunFrames(30);
  ASSERT_EQ(input->touchCount(), 2);
  EXPECT_EQ(input->GetTouch(1).fingerId, 1) << "a second finger while the first is down";
  RunFrames(30);
  EXPECT_EQ(input->GetTouch(1).phase, TouchPhase::Moved);
  // From x 500 to 540, measured against the frame before.
  EXPECT_EQ(input->GetTouch(1).deltaPosition, glm::vec2(40, 0));
  EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Stationary);
  RunFrames(30);
  EXPECT_EQ(input->GetTouch(1).phase, TouchPhase::Ended);
  RunFrames(30);  // the first finger is the latest again
  ASSERT_EQ(input->touchCount(), 1);
  EXPECT_EQ(input->GetTouch(0).position, glm::vec2(60, 10));
  RunFrames(30);
  EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Ended);
  // Frame 240: both fingers are already up, so the last action only logs its warning.
  RunFrames(30);
  EXPECT_EQ(input->touchCount(), 0);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "input script: line 7: no finger is down to lift"));
}

TEST_F(InputScriptTest, KeysArePressedAndReleasedTheNextFrame) {
  Play("0.1 key Space\n0.2 key-down w\n0.3 key-up w\n");
  // Frame 5 is one short of the 0.1 s mark. The key goes down in frame 6 and comes up in frame 7
  // without a line of its own.
  RunFrames(5);
  EXPECT_FALSE(input->GetKey("space"));
  RunFrames(1);
  EXPECT_TRUE(input->GetKeyDown("space"));
  RunFrames(1);
  EXPECT_TRUE(input->GetKeyUp("space"));
  RunFrames(5);
  EXPECT_TRUE(input->GetKeyDown("w"));
  // Frame 17, the last before the key-up at 0.3 s: unlike "key", "key-down" holds until it is told
  // to release.
  RunFrames(5);
  EXPECT_TRUE(input->GetKey("w"));
  RunFrames(1);
  EXPECT_TRUE(input->GetKeyUp("w"));
}

TEST_F(InputScriptTest, QuitEndsTheRunOnTimeWhateverTheTimeScale) {
  Play("9.0 quit\n");
  // Scaled time stands still at 0, so a script that followed it would never reach its quit.
  engine.Time().timeScale = 0.0;  // the script runs on real time
  int frames = 0;
  // The upper bound ends the loop when the quit never comes; on time it takes 9 * 60 = 540 frames.
  while (!engine.QuitRequested() && frames < 10000) {
    RunFrames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 540);
  EXPECT_TRUE(script->Finished());
}

// The handler hears each screenshot at the platform-events step of the frame the action is due
// in, so the window can picture that frame once it is drawn.
TEST_F(InputScriptTest, ScreenshotsGoToTheHandlerInTheFrameTheyAreDue) {
  struct Shot {
    std::string file;
    int64_t frame;
  };
  std::vector<Shot> shots;
  // The first file name holds a space, and a key is due in the same frame as that screenshot, so
  // neither may disturb the other.
  Play("0.5 screenshot count down.png\n0.5 key space\n1 screenshot shots/green.png\n1.5 quit\n");
  // Known from the script's actions alone, before any frame has run.
  EXPECT_TRUE(script->TakesScreenshots());
  script->SetScreenshotHandler([&](const std::filesystem::path& file) {
    shots.push_back({file.string(), engine.Time().frameCount});
  });
  int frames = 0;
  while (!engine.QuitRequested() && frames < 200) {
    RunFrames(1);
    ++frames;
  }
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].file, "count down.png");
  EXPECT_EQ(shots[1].file, "shots/green.png");
  EXPECT_EQ(shots[0].frame, 30);
  EXPECT_EQ(shots[1].frame, 60);
  EXPECT_EQ(frames, 90);
  EXPECT_TRUE(script->Finished());
  // The handler refers to the local list of shots, which ends with this test while the script
  // lives on in the engine, so it has to be removed here.
  script->SetScreenshotHandler(nullptr);
}

TEST_F(InputScriptTest, WithoutAWindowEachScreenshotIsSkippedWithOneLine) {
  // Both screenshots are due in the same frame, and no handler is set.
  Play("0.1 screenshot a.png\n0.1 screenshot b.png\n0.2 key space\n");
  RunFrames(30);
  const std::string skippedA = "input script: line 1: no window to picture; screenshot a.png skipped";
  const std::string skippedB = "input script: line 2: no window to picture; screenshot b.png skipped";
  int linesA = 0, linesB = 0;
  // Counts exact matches instead of asking whether the text occurs, so a line repeated in a later
  // frame would be noticed.
  for (const auto& entry : log.Entries()) {
    linesA += entry.text == skippedA ? 1 : 0;
    linesB += entry.text == skippedB ? 1 : 0;
  }
  EXPECT_EQ(linesA, 1);
  EXPECT_EQ(linesB, 1);
  EXPECT_TRUE(script->Finished());
  // A script built directly, without being installed, can answer this too.
  EXPECT_FALSE(InputScript(InputScriptParser::Parse("1 key w\n2 quit\n", "test"), clock).TakesScreenshots());
}

TEST_F(InputScriptTest, AddedAfterInputItWarnsAndPlaysAFrameLate) {
  // Puts Input ahead of the script, the reverse of what Play does.
  input = &engine.AddSystem<Input>();
  InputScript::Install(engine, InputScriptParser::Parse("0.1 key space\n", "test"), clock);
  EXPECT_TRUE(
      log.Has(LogLevel::Warning,
              "input script: added after Input; every action reaches the game one frame after its time"));
  // 0.1 s is frame 6; Input has already run in that frame when the script acts, so the key shows
  // in frame 7.
  EXPECT_EQ(FramesUntil([&] { return input->GetKeyDown("space"); }, 100), 7);
}

}  // namespace
}  // namespace engine
