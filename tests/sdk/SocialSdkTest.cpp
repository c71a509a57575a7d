/*
 * Checks the social SDK's start-up, app activation and dialog handling. Init takes two callbacks:
 * one runs when initialisation ends, whether or not it worked, and the other is told when the game
 * is hidden or shown. Both append to the trace that the tests compare. Frames of 1/60 s carry real
 * time towards the configured delays.
 */
#include "sdk/SocialSdk.h"

#include <string>
#include <vector>

#include "tests/sdk/ScratchEngine.h"
#include "tests/support/EngineFixture.h"

namespace sdk {
namespace {

struct TraceHolder {
  std::vector<std::string> trace;
};

class SocialSdkTest : public TraceHolder, public testing_support::EngineFixture {
protected:
  SocialSdk& Make(bool failInit) {
    SocialSdk::Options options;
    options.failInit = failInit;
    options.initSeconds = 0.5;
    return engine.AddSystem<SocialSdk>(engine, options);
  }
  void Init(SocialSdk& sdk) {
    // The first callback carries no result, so it asks the SDK; the captured reference must stay
    // valid until the answer arrives.
    sdk.Init([this, &sdk] { trace.push_back(sdk.IsInitialized() ? "init ok" : "init failed"); },
             [this](bool shown) { trace.push_back(shown ? "shown" : "hidden"); });
  }
};

TEST_F(SocialSdkTest, InitAnswersLaterInRealTimeEitherWay) {
  for (bool fail : {false, true}) {
    SCOPED_TRACE(fail);
    trace.clear();
    tests::ScratchEngine scratch;
    engine::Engine& own = scratch.engine;
    SocialSdk::Options options;
    options.failInit = fail;
    options.initSeconds = 0.5;
    auto& sdk = own.AddSystem<SocialSdk>(own, options);
    own.Time().timeScale = 0;
    Init(sdk);
    // 29 frames are 0.483 s, just short of the 0.5 s delay; the next frame completes it even with
    // the game's time stopped.
    scratch.RunFrames(29);
    EXPECT_TRUE(trace.empty());
    scratch.RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{fail ? "init failed" : "init ok"}));
    EXPECT_EQ(sdk.IsInitialized(), !fail);
  }
}

TEST_F(SocialSdkTest, ActivationCountsOnlyOnceInitialised) {
  engine::LogCapture log(engine.Logger());
  auto& sdk = Make(false);
  sdk.ActivateApp();
  EXPECT_EQ(sdk.ActivationCount(), 0);
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "SocialSdk: ActivateApp before initialisation; ignored"));
  Init(sdk);
  RunFrames(30);
  // The earlier call was dropped rather than held back, so this is the first activation counted.
  sdk.ActivateApp();
  EXPECT_EQ(sdk.ActivationCount(), 1);
}

TEST_F(SocialSdkTest, ADialogHidesTheGameUntilItCloses) {
  auto& sdk = Make(false);
  Init(sdk);
  RunFrames(30);
  trace.clear();
  sdk.ShowDialog(1.0);
  RunFrames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"hidden"}));
  // These 60 frames cover the dialog's 1.0 s, after which the game is reported as shown again.
  RunFrames(60);
  EXPECT_EQ(trace, (std::vector<std::string>{"hidden", "shown"}));
}

TEST_F(SocialSdkTest, ASecondInitIsIgnored) {
  engine::LogCapture log(engine.Logger());
  auto& sdk = Make(false);
  Init(sdk);
  Init(sdk);
  RunFrames(30);
  EXPECT_EQ(trace, (std::vector<std::string>{"init ok"}));
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "SocialSdk: Init called again; ignored"));
}

}  // namespace
}  // namespace sdk
