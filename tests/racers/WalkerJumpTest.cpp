#include <vector>

#include "src/racers/AdvancedWalkerController.h"
#include "src/racers/CeilingDetector.h"
#include "tests/racers/RacerFixture.h"

namespace {

using testing_support::RacerFixture;

// The jumps a walker starts, and the states it went through, step by step.
struct JumpLog {
  int jumps = 0;
  int landings = 0;
  std::vector<ControllerState> states;
};

class Watcher : public engine::MonoBehaviour {
public:
  explicit Watcher(JumpLog& log) : log_(log) {}
  void Awake() override {
    auto* walker = GetComponent<AdvancedWalkerController>();
    walker->OnJump.AddListener(this, [this](const glm::vec3&) { ++log_.jumps; });
    walker->OnLand.AddListener(this, [this](const glm::vec3&) { ++log_.landings; });
  }
  void LateUpdate() override {
    log_.states.push_back(GetComponent<AdvancedWalkerController>()->currentControllerState);
  }

private:
  JumpLog& log_;
};

struct LogHolder {
  JumpLog log;
};

class WalkerJumpTest : public LogHolder, public RacerFixture {
protected:
  AdvancedWalkerController& Jumper(const glm::vec3& at = glm::vec3(0.0f)) {
    auto& walker = Walker(at);
    walker.gameObject().AddComponent<Watcher>(log);
    return walker;
  }
  // Holds the jump key for the given time, then lets it go.
  void Press(AdvancedWalkerController& walker, double seconds) {
    InputOf(walker).isJump = true;
    Seconds(seconds);
    InputOf(walker).isJump = false;
  }
  int Count(ControllerState state) const {
    int n = 0;
    for (auto s : log.states) n += s == state ? 1 : 0;
    return n;
  }
};

TEST_F(WalkerJumpTest, APulseOfATenthOfASecondStartsOneJumpThatEndsAtTheRelease) {
  auto& walker = Jumper();
  Seconds(0.3);
  log.states.clear();
  log.landings = 0;
  Press(walker, 0.1);
  EXPECT_EQ(log.jumps, 1);
  // The key came up before the jump's 0.2 s: the frame's update sees it after that frame's step,
  // and the push ends at the step after.
  Steps(2);
  EXPECT_EQ(walker.currentControllerState, ControllerState::Rising);
  EXPECT_GE(Count(ControllerState::Jumping), 4);
  EXPECT_LE(Count(ControllerState::Jumping), 6);
  ASSERT_GT(FramesUntil([&] { return walker.IsGrounded(); }, 200, kStep), 0);
  EXPECT_EQ(log.jumps, 1);
  EXPECT_EQ(log.landings, 1);
  EXPECT_EQ(walker.currentControllerState, ControllerState::Grounded);
}

TEST_F(WalkerJumpTest, HoldingTheKeyJumpsOnceAndTheJumpStateLastsAtMostItsDuration) {
  auto& walker = Jumper();
  Seconds(0.3);
  log.states.clear();
  Press(walker, 2.0);
  EXPECT_EQ(log.jumps, 1);
  EXPECT_LE(Count(ControllerState::Jumping), 11);  // 0.2 s of 0.02 s steps, and the one it began in
  EXPECT_EQ(walker.currentControllerState, ControllerState::Grounded);
  // After the release a new press jumps again.
  Steps(2);
  Press(walker, 0.1);
  EXPECT_EQ(log.jumps, 2);
}

TEST_F(WalkerJumpTest, APulseWhileFallingStartsNoJump) {
  auto& walker = Jumper({0.0f, 3.0f, 0.0f});
  Steps(2);
  ASSERT_EQ(walker.currentControllerState, ControllerState::Falling);
  Press(walker, 0.1);
  ASSERT_GT(FramesUntil([&] { return walker.IsGrounded(); }, 200, kStep), 0);
  Seconds(0.5);
  EXPECT_EQ(log.jumps, 0);
  EXPECT_EQ(walker.currentControllerState, ControllerState::Grounded);
}

TEST_F(WalkerJumpTest, AJumpReachesTheHeightOfItsPushAndFall) {
  auto& walker = Jumper();
  Seconds(0.3);
  InputOf(walker).isJump = true;
  float top = 0.0f;
  for (int i = 0; i < 5; ++i) {
    Steps(1);
    top = std::max(top, walker.transform().position().y);
  }
  InputOf(walker).isJump = false;
  for (int i = 0; i < 60; ++i) {
    Steps(1);
    top = std::max(top, walker.transform().position().y);
  }
  // 0.1 s at 10 m/s, then 10 m/s against 30 m/s^2: 1 + 100/60 = 2.67 m, give or take a step.
  EXPECT_NEAR(top, 2.67f, 0.25f);
}

TEST_F(WalkerJumpTest, AHeadAgainstACeilingEndsTheRiseAtOnce) {
  Box("ceiling", {0.0f, 2.6f, 0.0f}, {4.0f, 0.2f, 4.0f});
  auto& walker = Jumper();
  walker.gameObject().AddComponent<CeilingDetector>();
  walker.ceilingDetector = walker.GetComponent<CeilingDetector>();
  Seconds(0.3);
  log.states.clear();
  InputOf(walker).isJump = true;
  Seconds(0.2);
  InputOf(walker).isJump = false;
  ASSERT_GT(FramesUntil([&] { return walker.IsGrounded(); }, 200, kStep), 0);
  EXPECT_EQ(log.jumps, 1);
  EXPECT_GT(Count(ControllerState::Falling), 0);
  EXPECT_EQ(Count(ControllerState::Rising), 0);
}

}  // namespace
