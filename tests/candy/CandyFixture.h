#pragma once

#include <string>
#include <vector>

#include "content/CandyScene.h"
#include "engine/haptics/Haptics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlatformServices.h"
#include "engine/tween/TweenSystem.h"
#include "src/candy/GameCandyController.h"
#include "src/candy/UIGameCandyController.h"
#include "src/state/DataController.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/TestPlatform.h"

namespace candy_tests {

/// Vibrations asked for, by strength.
class RecordingHaptics final : public engine::Haptics {
public:
  void Vibrate(float strength, float) override { strengths.push_back(strength); }
  int Requests() const override { return static_cast<int>(strengths.size()); }
  std::vector<float> strengths;
};

/// What the candy's callbacks reach; it outlives the engine.
struct CandyHolder {
  engine::tests::TempFolder data;
  RecordingHaptics haptics;
};

/// The candy scene (3) over the real systems: platform services in a temporary folder, tweens,
/// physics, the data owner and, when asked, the ad front over fast SDK stand-ins. Scene 1 is an
/// empty stand-in for home.
class CandyFixture : public CandyHolder, public services_tests::ServicesFixture {
protected:
  /// Frame length that keeps every clock value exact in binary, so hold times add up exactly.
  static constexpr double kExactFrame = 0.25;

  void SetUp() override {
    testing_support::AddPlatformServices(engine, data.Path());
    engine.AddSystem<engine::TweenSystem>();
    engine.AddSystem<engine::PhysicsWorld>(engine);
    engine.RegisterScene(1, "Home", [](engine::Engine& e) { e.CreateGameObject("Home"); });
    engine.RegisterScene(3, "Candy", BuildCandyScene);
    dataController = &engine.CreateGameObject("Data").AddComponent<DataController>();
  }

  /// Opens the candy scene with a shape and runs its first frame.
  void OpenCandy(int shape, double dt = kExactFrame) {
    dataController->RandomCandy = shape;
    engine.LoadSceneNow(3);
    RunFrames(1, dt);
    screen = UIGameCandyController::Instance();
    candy = GameCandyController::Instance();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(candy, nullptr);
    candy->Haptics = &haptics;
  }

  /// Presses play and runs one frame.
  void Play(double dt = kExactFrame) {
    screen->OnBtnPlayClick();
    RunFrames(1, dt);
  }

  int BrokenLines(const engine::LogCapture& log) const {
    int n = 0;
    for (const auto& e : log.Entries()) n += e.text == "Broken" ? 1 : 0;
    return n;
  }

  DataController* dataController = nullptr;
  UIGameCandyController* screen = nullptr;
  GameCandyController* candy = nullptr;
};

}  // namespace candy_tests
