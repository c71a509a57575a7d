/*
 * Exercises a queue of delayed callbacks that belongs to one SDK. Post stores a callback with a
 * delay, frames advance the engine's real time, and Deliver runs the callbacks that have come due.
 * Deliver is called by hand here, because the queue is not an engine system. The tests append to a
 * shared trace to check order, pausing, reposting and exceptions.
 */
#include "sdk/CallbackQueue.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

namespace sdk {
namespace {

struct TraceHolder {
  std::vector<std::string> trace;
};

class CallbackQueueTest : public TraceHolder, public testing_support::EngineFixture {
protected:
  CallbackQueue queue{engine, "TestSdk"};
};

TEST_F(CallbackQueueTest, AnswersComeEarliestFirstAndTiesInPostingOrder) {
  queue.Post(0.5, [this] { trace.push_back("late"); });
  queue.Post(0.1, [this] { trace.push_back("early"); });
  queue.Post(0.1, [this] { trace.push_back("early, posted second"); });
  queue.Post(0.0, [this] { trace.push_back("now"); });
  EXPECT_TRUE(trace.empty()) << "nothing is answered inside the call that asked";
  // One large step makes the four callbacks due together, so their order comes from the queue and
  // not from separate deliveries.
  clock.Advance(1.0);
  engine.Frame();
  queue.Deliver();
  EXPECT_EQ(trace, (std::vector<std::string>{"now", "early", "early, posted second", "late"}));
}

TEST_F(CallbackQueueTest, AnswersFollowRealTimeEvenWhenTheGameIsPaused) {
  engine.Time().timeScale = 0;
  queue.Post(1.0, [this] { trace.push_back("due"); });
  for (int frame = 1; frame <= 60; ++frame) {
    RunFrames(1);
    queue.Deliver();
    // 60 frames of 1/60 s reach the 1.0 s delay, so the callback is due in frame 60 and not
    // before.
    EXPECT_EQ(trace.size(), frame < 60 ? 0u : 1u) << "frame " << frame;
  }
}

TEST_F(CallbackQueueTest, AnAnswerPostedDuringDeliveryWaitsForTheNextOne) {
  queue.Post(0, [this] {
    trace.push_back("first");
    queue.Post(0, [this] { trace.push_back("second"); });
  });
  queue.Deliver();
  EXPECT_EQ(trace, (std::vector<std::string>{"first"}));
  queue.Deliver();
  EXPECT_EQ(trace, (std::vector<std::string>{"first", "second"}));
}

TEST_F(CallbackQueueTest, AThrowingAnswerIsLoggedAndTheOthersStillRun) {
  engine::LogCapture log(engine.Logger());
  queue.Post(0, [] { throw std::runtime_error("boom"); });
  queue.Post(0, [this] { trace.push_back("after"); });
  queue.Deliver();
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "TestSdk: a callback failed: boom"));
  EXPECT_EQ(trace, (std::vector<std::string>{"after"}));
  EXPECT_EQ(queue.Pending(), 0u);
}

}  // namespace
}  // namespace sdk
