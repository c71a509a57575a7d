/*
 * Checks that a GlobalTimer reaches its subscribers once per real second, by stepping a test
 * engine frame by frame. The fixture creates the timer and spends its first pass before a
 * subscriber exists; the tests then subscribe counting components, run frames and compare the
 * counts. Sixty default frames make one second, so a multiple of 60 gives the number of passes to
 * expect.
 */
#include "src/race/GlobalTimer.h"

#include "tests/support/EngineFixture.h"

namespace {

class CountingTimer : public engine::MonoBehaviour, public ITimer {
public:
  void OnTick() override { ++ticks; }
  void OnAddTime(int value) override { added += value; }
  int ticks = 0;
  int added = 0;
};

class GlobalTimerTest : public testing_support::EngineFixture {
protected:
  void SetUp() override {
    auto& boot = engine.CreateGameObject("Services");
    timer = &boot.AddComponent<GlobalTimer>();
    RunFrames(1);  // Start runs the first pass at once
  }
  CountingTimer& MakeSubscriber() {
    auto& sub = engine.CreateGameObject("sub").AddComponent<CountingTimer>();
    timer->SubcribeITimer(&sub);
    return sub;
  }
  GlobalTimer* timer = nullptr;
};

TEST_F(GlobalTimerTest, TicksEveryRealSecondWhateverTheTimeScale) {
  auto& sub = MakeSubscriber();
  engine.Time().timeScale = 0.5;
  RunFrames(60 * 3);
  EXPECT_EQ(sub.ticks, 3);
  engine.Time().timeScale = 0.0;
  RunFrames(60 * 2);
  EXPECT_EQ(sub.ticks, 5);
}

TEST_F(GlobalTimerTest, SubscribingTwiceKeepsOneEntry) {
  auto& sub = MakeSubscriber();
  timer->SubcribeITimer(&sub);
  EXPECT_EQ(timer->SubscriberCount(), 1u);
  RunFrames(60);
  EXPECT_EQ(sub.ticks, 1);
  timer->UnSubcribeITimer(&sub);
  RunFrames(120);
  EXPECT_EQ(sub.ticks, 1);
}

TEST_F(GlobalTimerTest, ADestroyedSubscriberIsDroppedAtTheNextPass) {
  auto& gone = MakeSubscriber();
  auto& kept = MakeSubscriber();
  // From here on the reference gone must not be read; the test looks at the timer's count and at
  // the surviving subscriber instead.
  engine.Destroy(&gone.gameObject());
  RunFrames(60);
  EXPECT_EQ(timer->SubscriberCount(), 1u);
  EXPECT_EQ(kept.ticks, 1);
}

TEST_F(GlobalTimerTest, PausedTimeIsNotCaughtUp) {
  auto& sub = MakeSubscriber();
  RunFrames(30);
  engine.QueueApplicationPause(true);
  // One frame of 30 s stands for the time away. Catching up would give about 30 ticks on resuming;
  // a single one is expected, and the next comes a normal second later.
  RunFrames(1, 30.0);  // thirty seconds in the background, then the app resumes
  engine.QueueApplicationPause(false);
  RunFrames(1);
  EXPECT_EQ(sub.ticks, 1);
  RunFrames(60);
  EXPECT_EQ(sub.ticks, 2);
}

TEST_F(GlobalTimerTest, OnlyTheFirstCopyIsRegisteredAndSurvivesSceneLoads) {
  auto& second = engine.CreateGameObject("Services again").AddComponent<GlobalTimer>();
  EXPECT_EQ(GlobalTimer::Instance(), timer);
  EXPECT_NE(GlobalTimer::Instance(), &second);
  engine.RegisterScene(1, "Home", nullptr);
  engine.LoadSceneNow(1);
  EXPECT_EQ(GlobalTimer::Instance(), timer);
}

TEST_F(GlobalTimerTest, AddTimeReachesEverySubscriberAndClearForgetsThem) {
  auto& a = MakeSubscriber();
  auto& b = MakeSubscriber();
  timer->OnAddTime(7);
  EXPECT_EQ(a.added + b.added, 14);
  timer->ClearTimers();
  RunFrames(60);
  EXPECT_EQ(a.ticks + b.ticks, 0);
}

TEST_F(GlobalTimerTest, TimeStampGrowsByOneEachPass) {
  const double before = timer->UnixTimeStampNow;
  // 120 frames are two passes, and the stamp grows by 1 in each, hence + 2.
  RunFrames(120);
  EXPECT_DOUBLE_EQ(timer->UnixTimeStampNow, before + 2);
}

}  // namespace
